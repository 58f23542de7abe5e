#include "view/CLE_HistoryScoreDlg.h"

#include "cl/CL_Color.h"
#include "cl/CL_Draw.h"
#include "core/ScoreHistoryStore.h"
#include "view/GameDirectory.h"
#include "view/TableTextDrawing.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_ImagePushButton.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int FontHeight = 12;
constexpr std::array<const char*, 3> RangePictures{"hsd_btn25.png", "hsd_btn50.png", "hsd_btn100.png"};
constexpr std::array<CL_Point, 3> RangePoints{CL_Point(416, 283), CL_Point(443, 283), CL_Point(472, 283)};
const CL_Point ClosePoint(460, 0);
const CL_Point HeadingPoint(24, 40);
// The chart between the heading and the buttons.
const CL_Rect ChartRect(24, 64, 476, 270);

} // namespace

CLE_HistoryScoreDlg::CLE_HistoryScoreDlg(CL_GUIComponent* parent) : CLE_DragComponent(parent)
{
    set_type_name("CLE_HistoryScoreDlg");
    set_id_name("CLE_HistoryScoreDlg");
    for (CLE_ImagePushButton*& button : rangeButtons_) {
        button = new CLE_ImagePushButton(this);
        rangeGroup_.AddButton(button);
        button->FuncClicked().set([this, button] { OnRangeButton(button); });
    }
    rangeButtons_[0]->SetPushed(true);
    closeButton_ = new CLE_ImageButton(this);
    closeButton_->FuncClicked().set([this] { OnRangeButton(closeButton_); });
    set_visible(false, false);
}

bool CLE_HistoryScoreDlg::Load()
{
    const std::string folder = GetGameImagesDirectory();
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
    if (button == closeButton_) {
        set_visible(false, false);
        if (CL_GUIComponent* parent = get_parent_component())
            parent->request_repaint();
        return;
    }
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
    const std::string heading = nickName_ + "  ID:" + std::to_string(userId_) + "  " + std::to_string(headingValue_);
    DrawAlignedText(gc, font_, HeadingPoint, heading, CL_Colorf(CL_Color(255, 230, 160)), 0);
    RenderChart(gc);
}

// One bar per hand from the zero line, its height scaled to the largest score shown; the
// banker's hands are drawn brighter.
void CLE_HistoryScoreDlg::RenderChart(CL_GraphicContext& gc)
{
    const int zeroY = (ChartRect.top + ChartRect.bottom) / 2;
    CL_Draw::line(gc, CL_Point(ChartRect.left, zeroY), CL_Point(ChartRect.right, zeroY),
                  CL_Colorf(CL_Color(200, 200, 200)));
    const std::size_t shown = history_ != nullptr ? std::min<std::size_t>(history_->GetCount(), range_) : 0;
    int largest = 1;
    ScoreHistoryRecord record;
    for (std::size_t index = 0; index < shown; ++index)
        if (history_->GetRecord(index, record))
            largest = std::max(largest, std::abs(record.score));
    const int slot = std::max(1, (ChartRect.right - ChartRect.left) / range_);
    const int halfHeight = (ChartRect.bottom - ChartRect.top) / 2;
    for (std::size_t index = 0; index < shown; ++index) {
        if (!history_->GetRecord(index, record))
            continue;
        const int right = ChartRect.right - static_cast<int>(index) * slot;
        const int height = static_cast<int>(static_cast<long long>(record.score) * halfHeight / largest);
        const CL_Rect bar(right - slot + 1, std::min(zeroY, zeroY - height), right, std::max(zeroY, zeroY - height) + 1);
        const CL_Color colour = record.score >= 0 ? (record.banker ? CL_Color(90, 230, 90) : CL_Color(40, 160, 40))
                                                  : (record.banker ? CL_Color(240, 90, 90) : CL_Color(170, 40, 40));
        CL_Draw::fill(gc, bar, CL_Colorf(colour));
    }
}
