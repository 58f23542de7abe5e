/*
 * Shows a draggable chart of a player's score history with a heading line. The constructor builds
 * a group of range push buttons, with the first pushed, and a close button whose click also goes
 * through OnRangeButton. Load sizes the widget to its background and places the buttons. SetHeader
 * and SetHistory store the heading data and a pointer to the store, which is read only at render
 * time and so must stay valid while it is set. OnRender draws the background and the heading, then
 * RenderChart, which reads up to range_ records and draws what HistoryChart lays out.
 */
#include "view/CLE_HistoryScoreDlg.h"

#include "cl/CL_Color.h"
#include "cl/CL_Draw.h"
#include "core/ScoreHistoryStore.h"
#include "view/GameDirectory.h"
#include "view/HistoryChart.h"
#include "view/TableTextDrawing.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_ImagePushButton.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int FontHeight = 12;
// Load indexes these in step with Ranges and rangeButtons_, so they need at least as many entries
// as Ranges.
constexpr std::array<const char*, 3> RangePictures{"hsd_btn25.png", "hsd_btn50.png", "hsd_btn100.png"};
constexpr std::array<CL_Point, 3> RangePoints{CL_Point(416, 283), CL_Point(443, 283), CL_Point(472, 283)};
const CL_Point ClosePoint(460, 0);
const CL_Point HeadingPoint(28, 48);
// The plot inside the background's chart area (20, 44)-(480, 270): room at its left for
// the values and under it for the hand numbers.
const CL_Rect PlotRect(76, 68, 472, 250);
const CL_Colorf LabelColour(CL_Color(200, 220, 200));

} // namespace

CLE_HistoryScoreDlg::CLE_HistoryScoreDlg(CL_GUIComponent* parent) : CLE_DragComponent(parent)
{
    set_type_name("CLE_HistoryScoreDlg");
    set_id_name("CLE_HistoryScoreDlg");
    // Each button joins rangeGroup_, and its lambda captures the button itself so OnRangeButton
    // can tell which one was clicked.
    for (CLE_ImagePushButton*& button : rangeButtons_) {
        button = new CLE_ImagePushButton(this);
        rangeGroup_.AddButton(button);
        button->FuncClicked().set([this, button] { OnRangeButton(button); });
    }
    rangeButtons_[0]->SetPushed(true);
    closeButton_ = new CLE_ImageButton(this);
    // The close button shares OnRangeButton, which tells it apart by pointer.
    closeButton_->FuncClicked().set([this] { OnRangeButton(closeButton_); });
    set_visible(false, false);
}

bool CLE_HistoryScoreDlg::Load()
{
    const std::string folder = GetGameImagesDirectory();
    // Without the background there is no size to take, so Load fails; missing button pictures only
    // leave those buttons without images.
    if (!CLE_ImageLoader::Load(*this, folder + "hsd_back.png", background_))
        return false;
    const CL_Rect at = get_geometry();
    set_geometry(CL_Rect(at.left, at.top, at.left + background_.get_width(), at.top + background_.get_height()));
    for (std::size_t index = 0; index < Ranges.size(); ++index) {
        CL_Image strip;
        if (CLE_ImageLoader::Load(*this, folder + RangePictures[index], strip))
            rangeButtons_[index]->SetImage_4s(strip);
        rangeButtons_[index]->MoveTo(RangePoints[index].x, RangePoints[index].y);
    }
    CL_Image close;
    if (CLE_ImageLoader::Load(*this, folder + "bt_close.png", close))
        closeButton_->SetImage_4s(close);
    closeButton_->MoveTo(ClosePoint.x, ClosePoint.y);
    return true;
}

void CLE_HistoryScoreDlg::SetHeader(std::uint32_t userId, const std::string& nickName, std::int32_t value)
{
    userId_ = userId;
    nickName_ = nickName;
    headingValue_ = value;
    request_repaint();
}

void CLE_HistoryScoreDlg::SetHistory(const ScoreHistoryStore* history)
{
    history_ = history;
    request_repaint();
}

void CLE_HistoryScoreDlg::OnRangeButton(CLE_ImageButton* button)
{
    // Closing hides the dialog and lets the parent redraw the uncovered area; range_ is left as it
    // was.
    if (button == closeButton_) {
        set_visible(false, false);
        if (CL_GUIComponent* parent = get_parent_component())
            parent->request_repaint();
        return;
    }
    // The matching button sets range_; a pointer that matches none only causes a repaint.
    for (std::size_t index = 0; index < Ranges.size(); ++index)
        if (button == rangeButtons_[index])
            range_ = Ranges[index];
    request_repaint();
}

void CLE_HistoryScoreDlg::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    if (font_.is_null())
        font_ = CL_Font(gc, "宋体", FontHeight);
    if (!background_.is_null())
        background_.draw(gc, 0, 0);
    // For nick "Ann", id 42 and value -7 the heading reads "Ann  ID:42  -7".
    const std::string heading = nickName_ + "  ID:" + std::to_string(userId_) + "  " + std::to_string(headingValue_);
    DrawAlignedText(gc, font_, HeadingPoint, heading, CL_Colorf(CL_Color(255, 230, 160)), 0);
    RenderChart(gc);
}

// The bars of the hands in the range from the zero line, the banker's hands brighter, with
// their values and hand numbers.
void CLE_HistoryScoreDlg::RenderChart(CL_GraphicContext& gc)
{
    std::vector<ScoreHistoryRecord> records;
    // With no store, total is 0, no records are read, and the chart is laid out empty.
    const std::size_t total = history_ != nullptr ? history_->GetCount() : 0;
    ScoreHistoryRecord record;
    // Reads indices from 0 up to min(total, range_), so 30 stored records with a range of 25 reads
    // indices 0 to 24. A record that GetRecord fails to give is skipped, so fewer bars than that
    // may result.
    for (std::size_t index = 0; index < std::min<std::size_t>(total, range_); ++index)
        if (history_->GetRecord(index, record))
            records.push_back(record);
    const HistoryChart chart = HistoryChart::LayOut(PlotRect, records, total, range_, FontHeight);
    // The zero line spans the plot's full width at the height the layout chose.
    CL_Draw::line(gc, CL_Point(PlotRect.left, chart.zeroY), CL_Point(PlotRect.right, chart.zeroY),
                  CL_Colorf(CL_Color(200, 200, 200)));
    for (const HistoryChart::Bar& bar : chart.bars) {
        // Green for positive bars and red otherwise, each in a brighter shade for the banker's
        // hands.
        const CL_Color colour = bar.positive ? (bar.banker ? CL_Color(90, 230, 90) : CL_Color(40, 160, 40))
                                             : (bar.banker ? CL_Color(240, 90, 90) : CL_Color(170, 40, 40));
        CL_Draw::fill(gc, bar.rect, CL_Colorf(colour));
    }
    // Each label carries its own alignment flags from the layout.
    for (const HistoryChart::Label& label : chart.labels)
        DrawAlignedText(gc, font_, label.at, label.text, LabelColour, label.flags);
}
