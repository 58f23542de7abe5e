/*
 * Shows a draggable settlement panel. Load sizes the widget to its background and places the OK
 * button, and Reset clears the rows and bottom info. AddRow and SetBottomInfo fill the panel, and
 * OnRender draws each row's three texts in columns that step 29 pixels down, then the bottom line.
 * SetAutoClose arms a countdown that Update advances by each tick's elapsed milliseconds. When the
 * countdown runs out, or OK is pressed, the dialog hides, disarms and fires the closed callback,
 * and any other hiding disarms it through OnVisibilityChange.
 */
#include "view/CLE_EndDlg.h"

#include "cl/CL_Color.h"
#include "core/SettlementText.h"
#include "view/GameDirectory.h"
#include "view/TableTextDrawing.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageLoader.h"

namespace {

constexpr int FontHeight = 14;
constexpr int RowStep = 29;
const CL_Rect NameRect(35, 96, 150, 158);
const CL_Rect ScoreRect(185, 96, 225, 128);
const CL_Rect CaughtRect(270, 96, 330, 128);
const CL_Point BottomLinePoint(35, 235);
const CL_Point OkButtonPoint(285, 235);

// Shifts a column's first-row rectangle down by RowStep per row, so row 2 of ScoreRect gives (185,
// 154, 225, 186).
CL_Rect RowRect(const CL_Rect& first, std::size_t row)
{
    const int down = static_cast<int>(row) * RowStep;
    return {first.left, first.top + down, first.right, first.bottom + down};
}

} // namespace

CLE_EndDlg::CLE_EndDlg(CL_GUIComponent* parent) : CLE_DragComponent(parent)
{
    set_type_name("CLE_EndDlg");
    set_id_name("CLE_EndDlg");
    SetDragAreaHeight(DragBandHeight);
    okButton_ = new CLE_ImageButton(this);
    okButton_->set_id_name("CLE_EndDlg.BtnOk");
    okButton_->FuncClicked().set(this, &CLE_EndDlg::OnOk);
    set_visible(false, false);
}

bool CLE_EndDlg::Load()
{
    const std::string folder = GetGameImagesDirectory();
    // Without the background there is no size to take, so Load fails; a missing button picture
    // only leaves the button without its image.
    if (!CLE_ImageLoader::Load(*this, folder + "EndDlg_Back.png", background_))
        return false;
    // Keeps the current top-left corner and takes the background's size.
    set_geometry(CL_Rect(get_geometry().left, get_geometry().top, get_geometry().left + background_.get_width(),
                         get_geometry().top + background_.get_height()));
    CL_Image button;
    if (CLE_ImageLoader::Load(*this, folder + "EndDlg_close.png", button))
        okButton_->SetImage_4s(button);
    okButton_->MoveTo(OkButtonPoint.x, OkButtonPoint.y);
    return true;
}

void CLE_EndDlg::Reset()
{
    rows_.clear();
    bottomPoints_ = 0;
    bottomKind_ = 0;
    // NoRow (0xFFFF) is never a row index here, so no row is highlighted.
    highlightedRow_ = NoRow;
    // Reset also cancels any pending auto close.
    Disarm();
    request_repaint();
}

void CLE_EndDlg::AddRow(const std::string& name, const std::string& score, const std::string& caught)
{
    rows_.push_back({name, score, caught});
    request_repaint();
}

void CLE_EndDlg::SetBottomInfo(std::uint16_t bottomPoints, std::uint8_t bottomKind, std::uint16_t highlightedRow)
{
    bottomPoints_ = bottomPoints;
    bottomKind_ = bottomKind;
    // OnRender compares this against each row index, so NoRow or any index past the last row
    // highlights nothing.
    highlightedRow_ = highlightedRow;
    request_repaint();
}

void CLE_EndDlg::SetAutoClose(std::int32_t seconds)
{
    // The count restarts from zero, so re-arming gives the full time again; zero or negative
    // seconds leave the dialog open until OK or another hide.
    elapsedMs_ = 0;
    autoCloseSeconds_ = seconds;
}

void CLE_EndDlg::Update(unsigned int elapsedMs)
{
    // When unarmed, no time is counted and nothing is repainted.
    if (autoCloseSeconds_ <= 0)
        return;
    elapsedMs_ += elapsedMs;
    // Counts whole seconds by integer division: with 5 seconds, 4999 ms still counts as 4, and the
    // dialog closes on the tick that reaches 5000 ms or more.
    if (elapsedMs_ / 1000 >= static_cast<std::uint32_t>(autoCloseSeconds_)) {
        set_visible(false, false);
        Disarm();
        request_repaint();
        // Fired after hiding and disarming, so a handler already sees the dialog closed.
        closed_.invoke();
        return;
    }
    request_repaint();
}

void CLE_EndDlg::OnOk()
{
    set_visible(false, false);
    Disarm();
    closed_.invoke();
    // The parent redraws the area the dialog covered.
    if (CL_GUIComponent* parent = get_parent_component())
        parent->request_repaint();
}

void CLE_EndDlg::OnVisibilityChange(bool visible)
{
    CLE_DragComponent::OnVisibilityChange(visible);
    if (!visible)
        Disarm();
}

void CLE_EndDlg::Disarm()
{
    autoCloseSeconds_ = 0;
    elapsedMs_ = 0;
}

std::string CLE_EndDlg::GetBottomLine() const
{
    return SettlementText::DialogBottomLine(bottomPoints_, bottomKind_);
}

void CLE_EndDlg::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    // The font needs the graphic context, so it is created on the first render and kept.
    if (font_.is_null())
        font_ = CL_Font(gc, "宋体", FontHeight);
    if (!background_.is_null())
        background_.draw(gc, 0, 0);
    const CL_Colorf highlight(CL_Color(255, 255, 0));
    const CL_Colorf plain(CL_Color(128, 224, 255));
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const CL_Colorf& colour = index == highlightedRow_ ? highlight : plain;
        DrawTextInRect(gc, font_, RowRect(NameRect, index), rows_[index][0], colour, 0, this);
        DrawTextInRect(gc, font_, RowRect(ScoreRect, index), rows_[index][1], colour, 0, this);
        DrawTextInRect(gc, font_, RowRect(CaughtRect, index), rows_[index][2], colour, 0, this);
    }
    // The bottom line's text comes from SettlementText, built from the stored points and kind.
    DrawAlignedText(gc, font_, BottomLinePoint, GetBottomLine(), CL_Colorf(CL_Color(255, 183, 0)), 0);
}
