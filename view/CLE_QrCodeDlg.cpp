/*
 * A hidden pop-up whose background picture sets its size and whose close button, at (150, 2),
 * hides it again; Render only draws the picture, and the dialog stays alive for the next showing.
 */
#include "view/CLE_QrCodeDlg.h"

#include "view/DialogParts.h"
#include "view/GameDirectory.h"
#include "widgets/CLE_ImageButton.h"

namespace {

constexpr CL_Point CloseAt(150, 2);

} // namespace

CLE_QrCodeDlg::CLE_QrCodeDlg(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("CLE_QrCodeDlg");
    set_id_name("CLE_QrCodeDlg");
    const std::string folder = GetGameImagesDirectory();
    dialog_parts::LoadBackground(*this, folder + "qrcode_back.png", background_);
    close_ = dialog_parts::MakeButton(this, folder + "qrcode_close.png", CloseAt, "CLE_QrCodeDlg.close");
    close_->FuncClicked().set([this] { set_visible(false, false); });
    func_render().set(this, &CLE_QrCodeDlg::Render);
    set_visible(false, false);
}

void CLE_QrCodeDlg::Render(CL_GraphicContext& gc, const CL_Rect&)
{
    if (!background_.is_null())
        background_.draw(gc, 0, 0);
}
