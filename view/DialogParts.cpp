/*
 * Sets up parts shared by the dialogs. LoadBackground loads a picture and resizes the dialog to
 * it, and MakeButton creates an image button as a child of the dialog, loads its strip and moves
 * it into place.
 */
#include "view/DialogParts.h"

#include "cl/CL_GUIComponent.h"
#include "cl/CL_Image.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageLoader.h"

namespace dialog_parts {

bool LoadBackground(CL_GUIComponent& dialog, const std::string& file, CL_Image& background)
{
    if (!CLE_ImageLoader::Load(dialog, file, background))
        return false;
    dialog.set_geometry(CL_Rect(dialog.get_geometry().get_top_left(), background.get_size()));
    return true;
}

CLE_ImageButton* MakeButton(CL_GUIComponent* dialog, const std::string& file, const CL_Point& at,
                            const std::string& id)
{
    auto* button = new CLE_ImageButton(dialog);
    button->set_id_name(id);
    CL_Image strip;
    // A failed load still leaves the button created and moved, only without images.
    if (CLE_ImageLoader::Load(*dialog, file, strip))
        button->SetImage_4s(strip);
    button->MoveTo(at.x, at.y);
    return button;
}

} // namespace dialog_parts
