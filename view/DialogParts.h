#pragma once

#include <string>

#include "cl/CL_Point.h"

class CL_GUIComponent;
class CL_Image;
class CLE_ImageButton;

// What the table's dialogs share: a background picture that gives the dialog its size, and
// image buttons with a four-cell strip.
namespace dialog_parts {

// Loads the picture; when it loads the dialog takes its size, keeping its top-left corner.
bool LoadBackground(CL_GUIComponent& dialog, const std::string& file, CL_Image& background);
// A button of the dialog at `at`, its strip loaded from `file` when that loads.
CLE_ImageButton* MakeButton(CL_GUIComponent* dialog, const std::string& file, const CL_Point& at,
                            const std::string& id);

} // namespace dialog_parts
