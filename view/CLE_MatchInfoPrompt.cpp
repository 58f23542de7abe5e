/*
 * Draws and drives the match band over the table. ShowRoundInfo switches it to the progress panel
 * and ShowMessage to a sliding message; OnRender picks between the two by panelShown_. A message's
 * rectangle starts one band away (StartRect), and each Update call moves it slideStep_ pixels
 * until it reaches the origin. Only then does Update count timeLeft_ down, hiding the band or
 * restarting the slide when it runs out. The progress panel reads the shared match info and, in
 * team mode, the match user kept by SetMatchUser, whose status flags UpdateMatchState turns into
 * state_ and button visibility.
 */
#include "view/CLE_MatchInfoPrompt.h"

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "cl/CL_FontDescription.h"
#include "cl/CL_GraphicContext.h"
#include "core/CMatchInfo.h"
#include "core/MatchTeamMap.h"
#include "interfaces/IClientUserItem.h"
#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"
#include "view/DialogParts.h"
#include "view/TableFiles.h"
#include "view/TableTextDrawing.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageLoader.h"

namespace {

constexpr const char* Typeface = "黑体";
constexpr int TitleHeight = 30;
constexpr int TitleWeight = 800;
constexpr int TextHeight = 26;
constexpr int TextWeight = 400;
constexpr float BackdropOpacity = 0.3f;
constexpr int ShadowOffset = 2;
constexpr int TopLineY = 50;
constexpr int BottomLineY = 220;

// The team match's panel.
const CL_Colorf TeamLabel(CL_Color(255, 255, 50, 255));
const CL_Colorf TeamValue(CL_Color(190, 255, 237, 255));
// Every other match mode's panel.
const CL_Colorf Label(CL_Color(190, 255, 237, 255));
const CL_Colorf Value(CL_Color(255, 255, 0, 255));
const CL_Colorf Black(CL_Color(0, 0, 0, 255));

// Both fonts share the typeface and differ only in height and weight; they are made from the
// band's own graphic context in the constructor.
CL_Font PanelFont(CL_GraphicContext& gc, int height, int weight)
{
    CL_FontDescription description;
    description.set_typeface_name(Typeface);
    description.set_height(height);
    description.set_weight(weight);
    return CL_Font(gc, description);
}

// Returns the interface only when QueryInterface reports success with a non-negative result; on
// failure the caller gets null and must check for it.
template <typename Interface>
Interface* Query(IUnknownEx& object, const GUID& id)
{
    void* out = nullptr;
    return object.QueryInterface(id, &out) >= 0 ? static_cast<Interface*>(out) : nullptr;
}

// A label followed at once by its value, each in its own colour.
void DrawLabelledValue(CL_GraphicContext& gc, const CL_Font& font, const CL_Point& at, const std::string& label,
                       const std::string& value, const CL_Colorf& labelColour, const CL_Colorf& valueColour)
{
    DrawAlignedText(gc, font, at, label, labelColour, 0);
    // The value starts where the label ends, measured with the same font. For example, a label 80
    // pixels wide drawn at x 300 puts the value at x 380.
    DrawAlignedText(gc, font, CL_Point(at.x + font.get_text_size(gc, label).width, at.y), value, valueColour, 0);
}

// Splits on every newline and keeps empty pieces, so "a\nb" gives {"a", "b"}, "a\n" gives {"a",
// ""}, and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

CLE_MatchInfoPrompt::CLE_MatchInfoPrompt(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("CLE_MatchInfoPrompt");
    set_id_name("CLE_MatchInfoPrompt");
    // The band lies over the hands: only its buttons take the pointer.
    set_accept_input_msg(false);
    // Both buttons start hidden at ButtonAt. UpdateMatchState and SetUnfinishedTables decide when
    // they show, and PlaceButtons moves them.
    details_ = dialog_parts::MakeButton(this, table_files::MatchInfoButtonStrip, ButtonAt, "CLE_MatchInfoPrompt.details");
    details_->SetText("比赛详情");
    details_->set_visible(false, false);
    details_->FuncClicked().set(this, &CLE_MatchInfoPrompt::OnMatchDetails);
    rank_ = dialog_parts::MakeButton(this, table_files::MatchInfoButtonStrip, ButtonAt, "CLE_MatchInfoPrompt.rank");
    rank_->SetText("排名查询");
    rank_->set_visible(false, false);
    rank_->FuncClicked().set(this, &CLE_MatchInfoPrompt::OnRankQuery);
    CLE_ImageLoader::Load(*this, table_files::MatchInfoTop, top_);
    CLE_ImageLoader::Load(*this, table_files::MatchInfoLine, line_);
    // The title font is also the one RenderMessage uses for messages; the text font serves the
    // progress panel.
    titleFont_ = PanelFont(get_gc(), TitleHeight, TitleWeight);
    textFont_ = PanelFont(get_gc(), TextHeight, TextWeight);
    func_render().set(this, &CLE_MatchInfoPrompt::OnRender);
    func_resized().set(this, &CLE_MatchInfoPrompt::OnResized);
    // The band stays hidden until ShowRoundInfo or ShowMessage makes it visible.
    set_visible(false, false);
}

CLE_MatchInfoPrompt::~CLE_MatchInfoPrompt() = default;

void CLE_MatchInfoPrompt::SetMatchUser(IClientUserItem* user)
{
    void* match = nullptr;
    // Any failure of the interface query, or a null user, leaves matchUser_ null, which silences
    // UpdateMatchState and the team panel.
    matchUser_ = user != nullptr && user->QueryInterface(IID_IMatchUserItem, &match) >= 0
                     ? static_cast<IMatchUserItem*>(match)
                     : nullptr;
}

void CLE_MatchInfoPrompt::ShowRoundInfo(std::int32_t ownMatchValue, std::int32_t unfinishedTables)
{
    // Selects the panel in OnRender. Clearing both times stops Update's count-down from hiding the
    // panel the way it hides a timed message.
    panelShown_ = 1;
    ownMatchValue_ = ownMatchValue;
    unfinishedTables_ = unfinishedTables;
    timeLeft_ = 0;
    duration_ = 0;
    UpdateMatchState();
    set_visible(true, false);
    request_repaint();
}

void CLE_MatchInfoPrompt::UpdateMatchState()
{
    if (matchUser_ == nullptr)
        return;
    // Without the status interface the flags count as 0, so state_ keeps its previous value.
    auto* status = Query<IMatchUserStatus>(*matchUser_, IID_IMatchUserStatus);
    const std::uint32_t flags = status != nullptr ? status->GetMatchStatusFlags() : 0;
    // The out flag wins over the other two. The rank button replaces the details button for a
    // finished user.
    if ((flags & MATCH_USER_OUT) != 0) {
        state_ = StateFinished;
        details_->set_visible(false, false);
        rank_->set_visible(true, false);
    } else {
        if ((flags & MATCH_USER_WAITING) != 0)
            state_ = StateRounds;
        else if ((flags & MATCH_USER_PLAYING) != 0)
            state_ = StateHands;
        // A user with neither flag keeps the old state. Buttons are set only once a hands or
        // rounds state exists, so from StateNone they stay as they were.
        if (state_ == StateHands || state_ == StateRounds) {
            details_->set_visible(unfinishedTables_ > 0, false);
            rank_->set_visible(false, false);
        }
    }
    request_repaint();
}

void CLE_MatchInfoPrompt::SetUnfinishedTables(std::int32_t count)
{
    unfinishedTables_ = count;
    // A positive count shows the details button unless the match is finished, and a zero count
    // hides it. A negative count, or a positive one when finished, leaves the button as it is.
    if (state_ != StateFinished && count > 0)
        details_->set_visible(true, false);
    else if (count == 0)
        details_->set_visible(false, false);
    request_repaint();
}

void CLE_MatchInfoPrompt::ShowMessage(const std::string& text, std::int32_t durationMs, int direction,
                                      std::uint8_t repeat, int textFlags)
{
    panelShown_ = 0;
    message_ = text;
    // timeLeft_ is the countdown and duration_ its restart value for a repeating message. A
    // duration of 0 means Update never starts counting, so the message stays until Hide or another
    // call.
    timeLeft_ = durationMs;
    duration_ = durationMs;
    direction_ = direction;
    repeat_ = repeat;
    // Computed after direction_ is stored, since StartRect reads it.
    messageRect_ = StartRect();
    textFlags_ = textFlags;
    set_visible(true, false);
    request_repaint();
}

// The band's own rectangle moved out by one band to the side the message comes from.
CL_Rect CLE_MatchInfoPrompt::StartRect() const
{
    CL_Rect rect(CL_Point(0, 0), get_size());
    const int width = get_width();
    const int height = get_height();
    // For example, an 800 by 100 band with FromLeft gives a rectangle whose left edge is -800.
    // NoMessage or any other value gives the band's own rectangle, so there is no slide.
    switch (direction_) {
    case FromTop:
        rect.translate(CL_Point(0, -height));
        break;
    case FromLeft:
        rect.translate(CL_Point(-width, 0));
        break;
    case FromBottom:
        rect.translate(CL_Point(0, height));
        break;
    case FromRight:
        rect.translate(CL_Point(width, 0));
        break;
    default:
        break;
    }
    return rect;
}

void CLE_MatchInfoPrompt::PlaceButtons(const CL_Point& centre)
{
    for (CLE_ImageButton* button : {details_, rank_}) {
        const CL_Size size = button->get_size();
        // Centres the button, then clamps it into the band. With a band 600 wide, a button 100
        // wide and centre x 590, left is 540, clamped to 500. The max with 0 keeps the clamp's
        // upper bound from falling below its lower bound when a button is wider than the band, so
        // the button then sits at 0.
        const int left = std::clamp(centre.x - size.width / 2, 0, std::max(get_width() - size.width, 0));
        const int top = std::clamp(centre.y - size.height / 2, 0, std::max(get_height() - size.height, 0));
        button->set_geometry(CL_Rect(CL_Point(left, top), size));
    }
}

// A message keeps how far it still has to slide and takes the band's new size, so that one
// already slid in is centred on the band as it now stands.
void CLE_MatchInfoPrompt::OnResized()
{
    // Without a message the rectangle is never read, so only a live message's rectangle is
    // resized.
    if (direction_ != NoMessage)
        messageRect_ = CL_Rect(messageRect_.get_top_left(), get_size());
    request_repaint();
}

void CLE_MatchInfoPrompt::Hide()
{
    // direction_ and the times are left as they are; the band is simply hidden and the panel flag
    // and text cleared.
    panelShown_ = 0;
    message_.clear();
    set_visible(false, false);
}

void CLE_MatchInfoPrompt::SetMessageColor(const CL_Color& colour)
{
    messageColour_ = colour;
    request_repaint();
}

void CLE_MatchInfoPrompt::Update(unsigned int elapsedMs)
{
    const CL_Point origin(0, 0);
    // Sliding ignores elapsedMs: each call moves the rectangle a fixed slideStep_ pixels, and the
    // message's time starts counting only once the slide has finished.
    if (direction_ != NoMessage && messageRect_.get_top_left() != origin) {
        int dx = 0;
        int dy = 0;
        switch (direction_) {
        case FromTop:
            dy = slideStep_;
            break;
        case FromLeft:
            dx = slideStep_;
            break;
        case FromBottom:
            dy = -slideStep_;
            break;
        case FromRight:
            dx = -slideStep_;
            break;
        default:
            break;
        }
        messageRect_.translate(CL_Point(dx, dy));
        const CL_Point at = messageRect_.get_top_left();
        // A step that crosses the origin leaves the position with the same sign as the step, and
        // the rectangle is then snapped onto the band. With a width of 100 sliding from the left
        // in steps of 6, the rectangle goes -100, -94, …, -4, then 2, and 2 × 6 > 0 snaps it to 0.
        if (at.x * dx > 0 || at.y * dy > 0)
            messageRect_ = CL_Rect(origin, get_size());
        request_repaint();
        return;
    }
    if (timeLeft_ <= 0)
        return;
    // Subtracts at most what is left, so timeLeft_ never goes negative. With 500 ms left and 700
    // ms elapsed it becomes 0.
    timeLeft_ -= static_cast<std::int32_t>(std::min<unsigned int>(elapsedMs, static_cast<unsigned int>(timeLeft_)));
    if (timeLeft_ > 0)
        return;
    if (message_.empty() || repeat_ == 0) {
        Hide();
        return;
    }
    // A repeating message restarts its full time and slides in again from its starting side.
    timeLeft_ = duration_;
    messageRect_ = StartRect();
    request_repaint();
}

unsigned int CLE_MatchInfoPrompt::MsUntilNextStep() const
{
    // 0 asks for an immediate tick while a message is still sliding, since each tick moves it one
    // step.
    if (direction_ != NoMessage && messageRect_.get_top_left() != CL_Point(0, 0))
        return 0;
    if (timeLeft_ > 0)
        return static_cast<unsigned int>(timeLeft_);
    return NoStepDue;
}

void CLE_MatchInfoPrompt::OnMatchDetails()
{
    command_(WM_MATCH_DETAILS);
}

void CLE_MatchInfoPrompt::OnRankQuery()
{
    command_(WM_RANK_QUERY);
}

// A black picture of the band's size, drawn faded behind the progress panel; made when the
// panel is first drawn at a size, as a table outside a match never shows it.
const CL_Image& CLE_MatchInfoPrompt::Backdrop()
{
    // The picture is rebuilt only when the band's size has changed and is non-zero. Before then
    // the returned image may be null, which RenderPanel checks before drawing.
    const CL_Size size = get_size();
    if (backdrop_.get_size() != size && size.width > 0 && size.height > 0) {
        QImage black(size.width, size.height, QImage::Format_RGB32);
        black.fill(Qt::black);
        backdrop_ = CL_Image(black);
        backdrop_.set_alpha(BackdropOpacity);
    }
    return backdrop_;
}

void CLE_MatchInfoPrompt::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    // panelShown_ picks which content is drawn; the state held for the other mode is kept but not
    // drawn.
    if (panelShown_ == 0)
        RenderMessage(gc);
    else
        RenderPanel(gc);
}

// A shadow in black, the text itself two pixels up and to the left; each line of the message
// placed in the rectangle by the message's flags.
void CLE_MatchInfoPrompt::RenderMessage(CL_GraphicContext& gc)
{
    if (message_.empty())
        return;
    const std::vector<std::string> lines = Lines(message_);
    // Lines stack at the title font's height and the block is aligned as a whole. For example, in
    // a rectangle 100 high with two 30-pixel lines, middle alignment starts 20 down and bottom
    // alignment 40 down.
    const int lineHeight = titleFont_.get_font_metrics().get_height();
    const int blockHeight = lineHeight * static_cast<int>(lines.size());
    int top = messageRect_.top;
    if ((textFlags_ & TextAlignMiddle) != 0)
        top += (messageRect_.get_height() - blockHeight) / 2;
    else if ((textFlags_ & TextAlignBottom) != 0)
        top += messageRect_.get_height() - blockHeight;
    // Only the horizontal flags are passed per line, because each line's box is exactly one line
    // high and the vertical placement is already done.
    const int lineFlags = textFlags_ & (TextAlignCenter | TextAlignRight);
    for (const std::string& line : lines) {
        const CL_Rect box(messageRect_.left, top, messageRect_.right, top + lineHeight);
        DrawTextInRect(gc, titleFont_, box, line, Black, lineFlags);
        // Drawn after the black copy so that the coloured text lies over its shadow.
        DrawTextInRect(gc, titleFont_, box.translated(CL_Point(-ShadowOffset, -ShadowOffset)), line,
                       CL_Colorf(messageColour_), lineFlags);
        top += lineHeight;
    }
}

void CLE_MatchInfoPrompt::RenderPanel(CL_GraphicContext& gc)
{
    const int width = get_width();
    const int centre = width / 2;
    if (const CL_Image& backdrop = Backdrop(); !backdrop.is_null())
        backdrop.draw(gc, (width - backdrop.get_width()) / 2, 0);
    if (!top_.is_null())
        top_.draw(gc, centre - top_.get_width() / 2, 0);
    if (!line_.is_null()) {
        line_.draw(gc, centre - line_.get_width() / 2, TopLineY);
        line_.draw(gc, centre - line_.get_width() / 2, BottomLineY);
    }
    // In team mode without a match user, only the backdrop, top picture and lines are drawn.
    const CMatchInfo& info = GetMatchInfo();
    if (info.GetMatchConfig().mode == MatchConfig::ModeTeam) {
        if (matchUser_ != nullptr)
            RenderTeamPanel(gc, centre);
        return;
    }
    const MatchStatusBlock& status = info.GetMatchStatus();
    // The labels stand 150 pixels left of the centre and the values 125 pixels further right. With
    // an 800-pixel band, labels start at x 250 and values at x 375.
    const int x0 = width / 2 - 150;
    const int x1 = x0 + 125;
    DrawTextInRect(gc, textFont_, CL_Rect(0, 10, width, 60), "本局已结束,请稍候,等待其他玩家结束后确定晋级名单!", Label,
                   TextAlignCenter | TextAlignMiddle, this);
    DrawAlignedText(gc, textFont_, CL_Point(x0, 70), "您的排名:", Label, 0);
    DrawAlignedText(gc, textFont_, CL_Point(x1, 70), std::to_string(info.GetOwnRank()), Value, 0);
    DrawAlignedText(gc, textFont_, CL_Point(x0, 102), "您的积分:", Label, 0);
    DrawAlignedText(gc, textFont_, CL_Point(x1, 102), std::to_string(ownMatchValue_), Value, 0);
    DrawAlignedText(gc, textFont_, CL_Point(x0, 134), "晋级人数:", Label, 0);
    DrawAlignedText(gc, textFont_, CL_Point(x1, 134), std::to_string(status.promotedCount), Value, 0);
    // The second count is shown only for rule kind 1, and only when it differs from the promoted
    // count.
    if (info.IsRuleKind(1) && status.cutOffCount != status.promotedCount) {
        DrawAlignedText(gc, textFont_, CL_Point(x0 + 200, 134), "截至人数:", Label, 0);
        DrawAlignedText(gc, textFont_, CL_Point(x0 + 325, 134), std::to_string(status.cutOffCount), Value, 0);
    }
    DrawAlignedText(gc, textFont_, CL_Point(x0, 166), "晋级规则:", Label, 0);
    std::string rule;
    // For kinds 0 and 1 the value is divided by 60 before printing, so 1800 prints 30. Kind 2
    // prints the value unchanged. Any other kind leaves the rule text empty.
    if (info.IsRuleKind(0))
        rule = "定时排名(" + std::to_string(status.ruleValue / 60) + " 分钟)";
    else if (info.IsRuleKind(1))
        rule = "打立出局(" + std::to_string(status.ruleDuration / 60) + " 分钟)";
    else if (info.IsRuleKind(2))
        rule = "定局积分(" + std::to_string(status.ruleValue) + " 局)";
    DrawAlignedText(gc, textFont_, CL_Point(x1, 166), rule, Value, 0);
    // The tables-still-playing line appears only for a positive count.
    if (unfinishedTables_ > 0)
        DrawTextInRect(gc, textFont_, CL_Rect(0, 240, width, 290),
                       "还有 " + std::to_string(unfinishedTables_) + " 桌在游戏中", Label,
                       TextAlignCenter | TextAlignMiddle);
}

// Painting never makes a team: one the server has not reported scores 0 and has no rank line.
void CLE_MatchInfoPrompt::RenderTeamPanel(CL_GraphicContext& gc, int centre)
{
    const CMatchGameTeam* team = FindMatchGameTeam(matchUser_->GetTeamID());
    const UserScoreRecord* score = matchUser_->GetMatchScore();
    DrawTextInRect(gc, textFont_, CL_Rect(centre - 200, 15, centre - 10, 50), "战队精英赛", TeamValue, TextAlignRight);
    // The blank spaces in the heading labels are filled by the count, which is drawn separately in
    // the value colour, centred in this box or at a fixed offset from the centre.
    const CL_Rect countBox(CL_Point(centre + 50, 15), CL_Size(40, 20));
    const auto drawUnfinished = [&] {
        if (unfinishedTables_ <= 0)
            return;
        DrawAlignedText(gc, textFont_, CL_Point(centre, 230), "还有    桌未完成比赛", TeamLabel, TextAlignCenter);
        DrawAlignedText(gc, textFont_, CL_Point(centre - 56, 230), std::to_string(unfinishedTables_), TeamValue, 0);
    };
    switch (state_) {
    case StateHands: {
        // A hands count of 0, or no score record, omits the count heading; the waiting line is
        // still drawn.
        const std::int32_t hands = score != nullptr ? score->HandsPlayed() : 0;
        if (hands != 0) {
            DrawAlignedText(gc, textFont_, CL_Point(centre + 17, 15), "第    局完成", TeamLabel, 0);
            DrawTextInRect(gc, textFont_, countBox, std::to_string(hands), TeamValue, TextAlignCenter);
        }
        DrawAlignedText(gc, textFont_, CL_Point(centre, 180), "等待其他玩家完成比赛", TeamLabel, TextAlignCenter);
        drawUnfinished();
        break;
    }
    case StateRounds:
        DrawAlignedText(gc, textFont_, CL_Point(centre + 17, 15), "第    轮完成", TeamLabel, 0);
        // The stage index counts from 0, so the first stage is shown as 1.
        DrawTextInRect(gc, textFont_, countBox, std::to_string(GetMatchInfo().GetMatchStatus().stageIndex + 1),
                       TeamValue, TextAlignCenter);
        DrawAlignedText(gc, textFont_, CL_Point(centre, 180), "等待其他玩家完成本轮比赛", TeamLabel, TextAlignCenter);
        drawUnfinished();
        break;
    case StateFinished:
        DrawAlignedText(gc, textFont_, CL_Point(centre + 17, 15), "已完成", TeamLabel, 0);
        DrawAlignedText(gc, textFont_, CL_Point(centre, 180), "所有玩家已完成比赛", TeamLabel, TextAlignCenter);
        if (team != nullptr) {
            DrawAlignedText(gc, textFont_, CL_Point(centre, 250), "您所在的战队获得第    名", TeamLabel,
                            TextAlignCenter);
            DrawAlignedText(gc, textFont_, CL_Point(centre + 100, 250), std::to_string(team->GetRank()), TeamValue, 0);
        }
        break;
    default:
        break;
    }
    // Both score lines are drawn in every state. A missing score record or team shows 0.
    DrawLabelledValue(gc, textFont_, CL_Point(centre - 100, 65), "个人积分: ",
                      std::to_string(score != nullptr ? score->lScore : 0), TeamLabel, TeamValue);
    DrawLabelledValue(gc, textFont_, CL_Point(centre - 100, 110), "战队积分: ",
                      std::to_string(team != nullptr ? team->GetScore() : 0), TeamLabel, TeamValue);
}
