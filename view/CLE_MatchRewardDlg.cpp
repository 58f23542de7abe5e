/*
 * Shows a match award certificate. SetReward stores the text fields, and ShowReward makes the
 * certificate visible and starts a one-second timer; OnTimer repaints the remaining seconds on
 * each tick and hides the certificate when they reach zero. The close button ends the count-down
 * early. The share button copies the certificate's area of the window's back buffer and passes it
 * to FuncShare's callback.
 */
#include "view/CLE_MatchRewardDlg.h"

#include <QDate>

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_FontDescription.h"
#include "cl/CL_GUIManager.h"
#include "core/CMatchInfo.h"
#include "view/DialogParts.h"
#include "view/GameDirectory.h"
#include "view/TableTextDrawing.h"
#include "widgets/CLE_ImageButton.h"

namespace {

constexpr CL_Point CloseAt(405, 75);
constexpr CL_Point ShareAt(360, 75);
constexpr int FontHeight = 14;
constexpr int BoldWeight = 800;

const CL_Colorf DarkRed(CL_Color(88, 0, 0, 255));
const CL_Colorf Red(CL_Color(170, 0, 0, 255));
const CL_Colorf Black(CL_Color(0, 0, 0, 255));

constexpr CL_Point GreetingAt(50, 135);
constexpr CL_Point ConsolationAt(75, 175);
constexpr CL_Point CongratulationAt(80, 160);
constexpr CL_Point MatchNameAt(150, 160);
constexpr CL_Point RankLineAt(135, 185);
const CL_Rect RankBox(195, 170, 245, 208);
constexpr CL_Point RewardLabelAt(75, 235);
constexpr CL_Point RewardAt(123, 235);
constexpr CL_Point DateAt(300, 315);
constexpr CL_Point SecondsAt(25, 340);

CL_Font SongFont(CL_GraphicContext& gc)
{
    CL_FontDescription description;
    description.set_typeface_name("宋体");
    description.set_height(FontHeight);
    description.set_weight(BoldWeight);
    return CL_Font(gc, description);
}

// Year, month and day are printed with std::to_string, so months and days have no leading zero.
// The date is read anew on each paint.
std::string TodayText()
{
    const QDate today = QDate::currentDate();
    return std::to_string(today.year()) + "年" + std::to_string(today.month()) + "月" + std::to_string(today.day()) +
           "日";
}

} // namespace

CLE_MatchRewardDlg::CLE_MatchRewardDlg(CL_GUIComponent* parent)
    : CLE_DragComponent(parent)
{
    set_type_name("CLE_MatchRewardDlg");
    set_id_name("CLE_MatchRewardDlg");
    const std::string folder = GetGameImagesDirectory() + "match/";
    // Only a loaded background makes the whole certificate height a drag area.
    if (dialog_parts::LoadBackground(*this, folder + "rewarddlg_back.png", background_))
        SetDragAreaHeight(get_height());
    boldFont_ = SongFont(get_gc());
    close_ = dialog_parts::MakeButton(this, folder + "rewarddlg_btn_close.png", CloseAt, "CLE_MatchRewardDlg.close");
    // Closed by hand, the count-down ends with it rather than ticking on behind a hidden certificate.
    close_->FuncClicked().set([this] {
        timer_.stop();
        secondsLeft_ = 0;
        set_visible(false, false);
    });
    share_ = dialog_parts::MakeButton(this, folder + "rewarddlg_btn_share.png", ShareAt, "CLE_MatchRewardDlg.share");
    share_->FuncClicked().set(this, &CLE_MatchRewardDlg::SaveAsBitmap);
    timer_.func_expired().set(this, &CLE_MatchRewardDlg::OnTimer);
}

void CLE_MatchRewardDlg::SetReward(const std::string& playerName, std::uint8_t consolation, std::uint16_t rank,
                                   const std::string& reward)
{
    playerName_ = playerName;
    consolation_ = consolation;
    rank_ = rank;
    reward_ = reward;
    request_repaint();
}

void CLE_MatchRewardDlg::ShowReward(std::int32_t seconds)
{
    // A certificate shown again without a count-down keeps no number of an earlier one.
    secondsLeft_ = seconds;
    // A count of 0 stops any earlier timer, so no stale tick can hide the newly shown certificate.
    if (seconds != 0)
        timer_.start(TickMs, true);
    else
        timer_.stop();
    set_visible(true, false);
}

void CLE_MatchRewardDlg::OnTimer()
{
    // Ticks arriving while the certificate is hidden leave the count untouched.
    if (!is_visible())
        return;
    // With 3 seconds, the first two ticks leave 2 and 1 and repaint; the third reaches 0 and hides
    // the certificate. With a start of 1 or less, the first tick hides it.
    if (--secondsLeft_ > 0) {
        request_repaint();
        return;
    }
    set_visible(false, false);
    timer_.stop();
}

// The certificate as the table last drew it, whatever covers the program's window.
void CLE_MatchRewardDlg::SaveAsBitmap()
{
    CL_GUIManager* manager = get_gui_manager();
    if (manager == nullptr)
        return;
    const CL_Rect box = get_window_geometry();
    // The copy comes from the display window's back buffer at the certificate's window rectangle.
    // A null picture, or no GUI manager, leaves the callback uncalled.
    const QImage picture = manager->get_display_window().get_back_buffer().copy(
        box.left, box.top, box.get_width(), box.get_height());
    if (!picture.isNull())
        sharePicture_(picture);
}

void CLE_MatchRewardDlg::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    // Without a background nothing at all is drawn, not even the text.
    if (background_.is_null())
        return;
    background_.draw(gc, 0, 0);
    DrawAlignedText(gc, boldFont_, GreetingAt, "亲爱的玩家: " + playerName_, DarkRed, 0);
    // A consolation prize replaces the congratulation, match name and rank lines; the reward and
    // date are drawn in both cases.
    if (consolation_ != 0) {
        DrawAlignedText(gc, boldFont_, ConsolationAt, "本次比赛中,您获得鼓励奖一份", DarkRed, 0);
    } else {
        DrawAlignedText(gc, boldFont_, CongratulationAt, "恭喜您在", DarkRed, 0);
        DrawAlignedText(gc, boldFont_, MatchNameAt, GetMatchInfo().GetMatchConfig().Name(), Red, 0);
        DrawAlignedText(gc, boldFont_, RankLineAt, "中获得第      名 特此表彰,以资鼓励!", DarkRed, 0);
        DrawTextInRect(gc, boldFont_, RankBox, std::to_string(rank_), Red, TextAlignCenter | TextAlignMiddle);
    }
    DrawAlignedText(gc, boldFont_, RewardLabelAt, "奖励:", DarkRed, 0);
    DrawAlignedText(gc, boldFont_, RewardAt, reward_, Red, 0);
    DrawAlignedText(gc, boldFont_, DateAt, TodayText(), Black, 0);
    // The seconds are drawn only while the count-down has time left, so a certificate shown with 0
    // has no number.
    if (secondsLeft_ > 0)
        DrawAlignedText(gc, boldFont_, SecondsAt, std::to_string(secondsLeft_), Black, 0);
}
