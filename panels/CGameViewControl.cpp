/*
 * Paints and lays out the side panel beside a game table on top of CGameFrameControl.
 * LoadSkinImages loads the frame pictures and button strips first. RectifyControl then places the
 * lists, chat and tools, and in a match room five info bands stored in m_Bands. The paint path
 * draws the skin edges and, in a match room, fills each band from CMatchInfo, using digit-strip
 * pictures for the numbers. The Update methods repaint only the band whose data changed.
 * ShowMatchPage keeps one web dialog per page, created on first use.
 */
#include "panels/CGameViewControl.h"

#include "app/CGameFrameDlg.h"
#include "app/CGlobalOption.h"
#include "cl/CL_FontSubstitutes.h"
#include "core/CMatchGameTeam.h"
#include "core/CMatchInfo.h"
#include "core/MatchTeamMap.h"
#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"
#include "interfaces/ServerAttribute.h"
#include "panels/CUserListView.h"
#include "panels/MatchPanelDigits.h"
#include "panels/CPropertyDlg.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinComboBox.h"
#include "skin/CSkinPicture.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinColor.h"

#include <QComboBox>
#include <QDialog>
#include <QUrl>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr const char* GameScrollBarPicture = "Images/Frame/Scrollbar.bmp";
// Colour of ordinary labels; emphasised labels and value texts use ValueColor.
constexpr std::uint32_t LabelColor = 0xBEB9AE;
constexpr std::uint32_t ValueColor = 0xE3DDD0;
// Compared with CMatchInfo::GetKind: in this kind the second band shows the own team's score and
// the ranking band shows team ranks.
constexpr std::uint8_t TeamMatchKind = 2;
// Every label and value text is drawn as a single line clipped to a TextWidth by LineHeight box at
// its top-left point.
constexpr int LineHeight = 20;
constexpr int TextWidth = 240;
// The panel's texts leave gaps of spaces, sized for this face, for the digits drawn into them.
constexpr const char* PanelTypeface = "宋体";
// Client size of the detail and reward dialogs opened by ShowMatchPage.
constexpr int MatchPageWidth = 345;
constexpr int MatchPageHeight = 230;
// Heights used in the non-match layout: with a 40 px top picture, the side page runs from 40 to
// 175 and the list from 175 to 285.
constexpr int WebHeight = 135;
constexpr int ListHeight = 110;
// The player list in the panel's own colours, in place of the list's.
constexpr CUserListView::RowColors PanelListColors{.evenRow = 0xFFFFFF,
                                                   .oddRow = 0xEFEFCE,
                                                   .selectedRow = 0xBDBD92,
                                                   .ownRow = 0xD1D1A6,
                                                   .text = 0x000000,
                                                   .memberText = 0x0000FF,
                                                   .sameTable = 0xE8E9C5};

QString Clock(std::int64_t seconds)
{
    return QString::fromStdString(CMatchInfo::ClockText(seconds));
}

// The rectangle from (left, top) up to, not including, (right, bottom).
QRect Between(int left, int top, int right, int bottom)
{
    // Example: Between(10, 65, 300, 95) is QRect(10, 65, 290, 30), whose inclusive right() and
    // bottom() are 299 and 94.
    return QRect(left, top, right - left, bottom - top);
}

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

bool CGameViewControl::IsMatchRoom() const
{
    return GetServerType() == SERVER_TYPE_MATCH;
}

// The skin's seven pictures are the panel's own: without one the panel does not start. The
// match pictures only take away what they would draw.
bool CGameViewControl::LoadSkinImages()
{
    const std::string frame = g_GlobalOption.GetGameFolder() + "Images/Frame/";
    bool loaded = true;
    // Load is called before the && so that every picture is attempted even after an earlier one
    // failed.
    for (auto [picture, file] : {std::pair{&m_Left, "control_L.bmp"}, std::pair{&m_Right, "control_R.bmp"},
                                 std::pair{&m_Top, "control_Top.bmp"}, std::pair{&m_Bottom, "control_Bottom.bmp"},
                                 std::pair{&m_PropBack, "control_PropBack.bmp"}, std::pair{&m_ChatLeft, "chat_L.bmp"},
                                 std::pair{&m_ChatRight, "chat_R.bmp"}})
        loaded = picture->Load(frame + file) && loaded;
    if (!loaded)
        return false;
    LoadScrollBarPicture(g_GlobalOption.GetGameFolder() + GameScrollBarPicture);
    if (IsMatchRoom()) {
        // Match pictures come from the sibling match folder and their failures are ignored; the
        // clock and value digits are separate objects loaded from the same file.
        for (auto [picture, file] :
             {std::pair{&m_InfoLeft, "Match_InfoL.png"}, std::pair{&m_InfoMiddle, "Match_InfoM.png"},
              std::pair{&m_InfoRight, "Match_InfoR.png"}, std::pair{&m_ClockBack, "MatchTimeBack.png"},
              std::pair{&m_Separator, "decollator.png"}, std::pair{&m_ClockDigits, "Match_NumberYellow.png"},
              std::pair{&m_ValueDigits, "Match_NumberYellow.png"}, std::pair{&m_GrayDigits, "Match_NumberGray.png"}})
            picture->Load(frame + "../match/" + file);
    }
    // A strip that fails to load leaves its button at its starting size and letter (see
    // LoadButtonStrip).
    for (auto [id, file] :
         {std::pair{IdColor, "control_bt_SetFont.bmp"}, std::pair{IdEmotion, "control_bt_Expression.bmp"},
          std::pair{IdClear, "control_bt_CleanScreen.bmp"}, std::pair{IdScreenshot, "control_bt_PrintScreen.bmp"},
          std::pair{IdSend, "control_bt_SendChat.bmp"}, std::pair{IdTask, "control_bt_Task.bmp"},
          std::pair{IdMatchDetail, "../match/bt_matchinfo.png"}, std::pair{IdMatchReward, "../match/bt_matchreward.png"}})
        LoadButtonStrip(id, frame + file);
    // The arrow is applied only when loaded; the static_cast requires both chat combo boxes to be
    // CSkinComboBox instances.
    if (CSkinPicture* arrow = CUtilitFun::GetCachedImage(frame + "arrow.png", CUtilitFun::FormatPng); IsPictureLoaded(arrow)) {
        for (QComboBox* combo : {GetChatInput(), GetChatTarget()})
            static_cast<CSkinComboBox*>(combo)->SetDropButtonImage(arrow);
    }
    GetButton(IdTask)->hide();
    return true;
}

// The panel's buttons start at a fixed tool size with a letter of their tip: a strip gives
// them its cell and its picture in place of the letter.
void CGameViewControl::LoadButtonStrip(int id, const std::string& strip)
{
    auto* button = static_cast<CSkinButton*>(GetButton(id));
    if (!CUtilitFun::LoadButtonImage(*button, strip, CSkinButton::LayoutThreeCells))
        return;
    const CSkinPicture* picture = button->ButtonImage();
    // A strip holds three cells side by side, so an 84 by 21 strip gives a 28 by 21 button.
    button->setFixedSize(picture->Width() / 3, picture->Height());
    button->setText(QString());
}

void CGameViewControl::AfterInitControls()
{
    GetUserList()->SetRowColors(PanelListColors);
    // The fonts are built once here; DrawLabel and DrawValueText only select them. Labels use 12
    // px and values 16 px bold.
    m_LabelFont = QFont(QString::fromUtf8(PanelTypeface));
    m_LabelFont.setPixelSize(12);
    m_ValueFont = QFont(QString::fromUtf8(PanelTypeface));
    m_ValueFont.setPixelSize(16);
    m_ValueFont.setBold(true);
    // A match room hides the chat tools, side page and prop bar. Other rooms hide the match
    // buttons, which UpdateMatchTitle later shows only when a page exists.
    if (IsMatchRoom()) {
        for (int id : {IdColor, IdEmotion, IdClear, IdSend})
            GetButton(id)->hide();
        GetChatInput()->hide();
        GetChatTarget()->hide();
        if (GetWebView() != nullptr)
            GetWebView()->Widget().hide();
        if (GetPropBar() != nullptr)
            GetPropBar()->hide();
    } else {
        GetButton(IdMatchDetail)->hide();
        GetButton(IdMatchReward)->hide();
    }
    GetButton(IdTask)->hide();
}

// The side page loads the browser engine: it waits for the table's first frame (the game
// dialog asks then), and without a side page there is nothing to load.
void CGameViewControl::CreateWebView()
{
    // With no side-page address the web view is never created, so GetWebView can return null, as
    // AfterInitControls checks.
    if (!g_GlobalOption.GetAdvUrl().empty())
        CGameFrameControl::CreateWebView();
}

void CGameViewControl::RectifyControl(int width, int height)
{
    const bool skinned = m_Top.IsLoaded() && m_Left.IsLoaded() && m_Bottom.IsLoaded() && m_PropBack.IsLoaded();
    // Without these pictures the base layout is used alone and m_Bands stays empty, so the match
    // painting and band repaints do nothing.
    if (!skinned || (IsMatchRoom() && !m_InfoLeft.IsLoaded())) {
        CGameFrameControl::RectifyControl(width, height);
        return;
    }
    const int left = m_Left.Width();
    const int right = width - m_Right.Width();
    if (IsMatchRoom()) {
        const int infoHeight = m_InfoLeft.Height();
        GetButton(IdMatchDetail)->move(170, 48);
        GetButton(IdMatchReward)->move(170, 197);
        // The title band covers the whole info picture, so repainting it redraws every band; the
        // other bands are fixed rows inside it at 65–95, 95–127, 127–192 and 192 down to the
        // picture's bottom.
        m_Bands[BandTitle] = Between(left - 1, 1, right, infoHeight);
        m_Bands[BandMyScore] = Between(left, 65, right, 95);
        m_Bands[BandSecondValue] = Between(left, 95, right, 127);
        m_Bands[BandRounds] = Between(left, 127, right, 192);
        m_Bands[BandRanking] = Between(left, 192, right, infoHeight);
        // In a match the player lists get a 30 px strip, and the chat runs from there to the
        // panel's bottom.
        m_rcLists = Between(left, infoHeight, right, infoHeight + 30);
        m_rcChat = Between(left, infoHeight + 30, right, height);
    } else {
        // The side page on top, the players below it, the prop bar's place, then the chat
        // down to the bottom picture, which holds the chat tools.
        const int top = m_Top.Height();
        m_rcWeb = Between(left - 1, top, right + 1, top + WebHeight);
        m_rcLists = Between(left, top + WebHeight, right, top + WebHeight + ListHeight);
        // QRect::bottom() is inclusive, so bottom() + 1 is the first free row: a list from 175 to
        // 285 has bottom() 284, and the prop bar starts at 285.
        m_rcPropBar = Between(left, m_rcLists.bottom() + 1, right, m_rcLists.bottom() + 1 + m_PropBack.Height());
        m_rcChat = Between(left, m_rcPropBar.bottom() + 1, right, height - m_Bottom.Height());
    }
    // The chat is widened by 4 px on each side before the base layout runs; PlaceChatTools reads
    // m_rcChat, so it must come last.
    m_rcChat.adjust(-4, 0, 4, 0);
    CGameFrameControl::RectifyControl(width, height);
    PlaceChatTools();
}

// The chat tools just below the chat: in the bottom picture in other rooms; in a match room
// the chat runs down to the panel's bottom, so the row (the screenshot button the only one
// shown) goes below it, out of sight, never over the chat.
void CGameViewControl::PlaceChatTools()
{
    // Tools are spaced by the colour button's width, which is the strip cell after LoadButtonStrip
    // or the starting tool size without a strip.
    const QSize tool = GetButton(IdColor)->size();
    const int y = m_rcChat.bottom() + 1 + 3;
    const int toolIds[] = {IdColor, IdEmotion, IdClear, IdScreenshot};
    // With 24 px tools the four buttons sit at x = 10, 34, 58 and 82.
    for (int slot = 0; slot < 4; ++slot)
        GetButton(toolIds[slot])->move(10 + slot * tool.width(), y);
    const int secondRow = y + tool.height();
    // The second row holds the target combo, the input and the send button, 2 px lower for the
    // combos.
    GetChatTarget()->setGeometry(10, secondRow + 2, 60, 20);
    GetChatInput()->setGeometry(75, secondRow + 2, 110, 20);
    GetButton(IdSend)->move(195, secondRow);
}

int CGameViewControl::DrawNumber(QPainter& painter, int x, int y, std::int32_t value, const CSkinPicture& picture,
                                 int flags, int minimumDigits, bool sign)
{
    if (!picture.IsLoaded())
        return 0;
    // NumberCells gives strip column indexes in reading order; each index selects one of CellCount
    // equal columns in the picture.
    const std::vector<int> cells = MatchPanelDigits::NumberCells(value, minimumDigits, sign);
    const int cell = picture.Width() / MatchPanelDigits::CellCount;
    const int total = cell * static_cast<int>(cells.size());
    // x becomes the left edge of the rightmost cell, and the loop draws leftwards. With 3 cells of
    // 10 px: centred, x + 5 gives the span x−15 to x+15; right-aligned, the digits end at x; by
    // default x + 20 makes the span start at x.
    if ((flags & AlignCentre) != 0)
        x += total / 2 - cell;
    else if ((flags & AlignRight) != 0)
        x -= cell;
    else
        x += total - cell;
    // Without a vertical flag, y is the top of the digits.
    if ((flags & AlignMiddle) != 0)
        y -= picture.Height() / 2;
    else if ((flags & AlignBottom) != 0)
        y -= picture.Height();
    for (auto each = cells.rbegin(); each != cells.rend(); ++each) {
        picture.Draw(painter, QRect(x, y, cell, picture.Height()), QRect(*each * cell, 0, cell, picture.Height()));
        x -= cell;
    }
    // Returns the count of cells drawn, or 0 when the strip is not loaded.
    return static_cast<int>(cells.size());
}

void CGameViewControl::DrawClock(QPainter& painter, int x, int y, std::int64_t seconds) const
{
    // The background is drawn even when the digit strip is missing.
    m_ClockBack.Draw(painter, QPoint(x, y));
    if (!m_ClockDigits.IsLoaded())
        return;
    const std::array<int, 6> cells = MatchPanelDigits::ClockCells(seconds);
    const int cell = m_ClockDigits.Width() / MatchPanelDigits::CellCount;
    const int height = m_ClockDigits.Height();
    // Six cells are drawn as three two-digit groups, each group 40 px after the last, starting 5
    // px right and 8 px below the background's corner.
    for (int pair = 0; pair < 3; ++pair) {
        for (int digit = 0; digit < 2; ++digit) {
            const int value = cells[static_cast<std::size_t>(pair * 2 + digit)];
            m_ClockDigits.Draw(painter, QRect(x + 5 + pair * 40 + digit * cell, y + 8, cell, height),
                               QRect(value * cell, 0, cell, height));
        }
    }
}

void CGameViewControl::DrawSkinEdges(QPainter& painter) const
{
    const int w = width();
    const int h = height();
    m_Top.Draw(painter, QPoint(0, 0));
    // The IsLoaded test is in each loop condition, so an unloaded picture is never stepped by its
    // own height; left and right edges tile the full height.
    for (int y = 0; m_Left.IsLoaded() && y < h; y += m_Left.Height())
        m_Left.Draw(painter, QPoint(0, y));
    for (int y = 0; m_Right.IsLoaded() && y < h; y += m_Right.Height())
        m_Right.Draw(painter, QPoint(w - m_Right.Width(), y));
    // Chat side pictures tile only down the chat rectangle, just inside the left edge and ending
    // on the chat's inclusive right column.
    for (int y = m_rcChat.top(); m_ChatLeft.IsLoaded() && y < m_rcChat.bottom(); y += m_ChatLeft.Height())
        m_ChatLeft.Draw(painter, QPoint(m_Left.Width(), y));
    for (int y = m_rcChat.top(); m_ChatRight.IsLoaded() && y < m_rcChat.bottom(); y += m_ChatRight.Height())
        m_ChatRight.Draw(painter, QPoint(m_rcChat.right() - m_ChatRight.Width() + 1, y));
}

bool CGameViewControl::DrawMatchInfo(QPainter& painter)
{
    if (!IsMatchRoom()) {
        // An empty prop bar means the skinned layout never ran, so nothing is painted here.
        if (m_rcPropBar.isEmpty())
            return true;
        // Where no side page shows, the top picture runs on down (its last row stretched).
        m_Top.Draw(painter, m_rcWeb, QRect(0, m_Top.Height() - 1, m_Top.Width(), 1));
        DrawSkinEdges(painter);
        m_PropBack.Draw(painter, m_rcPropBar, QRect(QPoint(0, 0), QSize(m_PropBack.Width(), m_PropBack.Height())));
        // The bottom picture starts on the first row below the chat, under the tools placed by
        // PlaceChatTools.
        m_Bottom.Draw(painter, QPoint(0, m_rcChat.bottom() + 1));
        return true;
    }
    // The title band is empty until RectifyControl has laid out the match bands.
    if (!m_InfoLeft.IsLoaded() || m_Bands[BandTitle].isEmpty())
        return true;
    DrawSkinEdges(painter);
    const QRect& title = m_Bands[BandTitle];
    m_InfoLeft.Draw(painter, title.topLeft());
    // The right piece ends where the right edge picture begins; the middle piece is tiled up to it
    // and drawn first, so the right piece covers any overhang of the last tile.
    const int rightPiece = width() - m_Right.Width() - m_InfoRight.Width();
    for (int x = title.left() + m_InfoLeft.Width(); m_InfoMiddle.IsLoaded() && x < rightPiece; x += m_InfoMiddle.Width())
        m_InfoMiddle.Draw(painter, QPoint(x, title.top()));
    m_InfoRight.Draw(painter, QPoint(rightPiece, title.top()));
    const CMatchInfo& info = GetMatchInfo();
    DrawTitleBand(painter, info);
    DrawMyScoreBand(painter);
    DrawSecondValueBand(painter, info);
    DrawRoundsBand(painter, info);
    DrawRankingBand(painter, info);
    return true;
}

void CGameViewControl::DrawLabel(QPainter& painter, int x, int y, const QString& text, bool emphasised) const
{
    painter.setFont(m_LabelFont);
    painter.setPen(ColorFromColorRef(emphasised ? ValueColor : LabelColor));
    // with_original_spaces keeps the runs of spaces that leave room for digits drawn over the
    // text.
    painter.drawText(QRect(x, y, TextWidth, LineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     CL_FontSubstitutes::with_original_spaces(PanelTypeface, text));
}

void CGameViewControl::DrawValueText(QPainter& painter, int x, int y, const QString& text) const
{
    painter.setFont(m_ValueFont);
    painter.setPen(ColorFromColorRef(ValueColor));
    painter.drawText(QRect(x, y, TextWidth, LineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     CL_FontSubstitutes::with_original_spaces(PanelTypeface, text));
}

// Texts from the match folder are drawn as plain text.
void CGameViewControl::DrawTitleBand(QPainter& painter, const CMatchInfo& info) const
{
    const QRect& band = m_Bands[BandTitle];
    painter.setFont(m_ValueFont);
    painter.setPen(Qt::white);
    const QRect name(QPoint(band.left() + 2, band.top() + 5), QPoint(band.right() - 2, band.top() + 35));
    painter.drawText(name, Qt::AlignCenter | Qt::TextSingleLine, Utf8(info.GetMatchConfig().Name()));
    std::string subtitle;
    // Subtitle precedence: the stage mini title, then the fixed round-robin text, then stage type
    // and promotion rule joined by "-"; with none of these, no subtitle is drawn.
    if (const std::string* mini = info.GetStageMiniTitle(); mini != nullptr && !mini->empty())
        subtitle = *mini;
    else if (info.IsMatchMode2())
        subtitle = "循环赛";
    else if (const std::string stage = info.GetStageTypeName(); !stage.empty())
        subtitle = stage + "-" + info.GetPromotionRuleName();
    if (!subtitle.empty())
        painter.drawText(name.translated(0, 24), Qt::AlignCenter | Qt::TextSingleLine, Utf8(subtitle));
}

void CGameViewControl::DrawMyScoreBand(QPainter& painter) const
{
    const QRect& band = m_Bands[BandMyScore];
    DrawLabel(painter, band.left() + 10, band.top() + 10, QStringLiteral("我的积分"));
    IClientUserItem* me = GetKernel() != nullptr ? GetKernel()->GetMeUserItem() : nullptr;
    const UserScoreRecord* score = me != nullptr ? me->GetUserScore() : nullptr;
    // UnknownOwnScore is shown when there is no kernel, own user item or score record; the sign
    // cell is requested only for negative values.
    const std::int32_t value = score != nullptr ? score->lScore : UnknownOwnScore;
    DrawNumber(painter, band.left() + 125, band.top() + 7, value, m_ValueDigits, AlignCentre, 0, value < 0);
}

void CGameViewControl::DrawSecondValueBand(QPainter& painter, const CMatchInfo& info) const
{
    const QRect& band = m_Bands[BandSecondValue];
    const int labelX = band.left() + 10;
    const int labelY = band.top() + 10;
    const int digitsX = band.left() + 125;
    const int digitsY = band.top() + 7;
    const MatchStatusBlock& status = info.GetMatchStatus();
    // A team match whose own team cannot be found falls through to the rule-kind cases below.
    if (const CMatchGameTeam* team = info.GetKind() == TeamMatchKind ? OwnTeam() : nullptr) {
        DrawLabel(painter, labelX, labelY, QStringLiteral("战队积分"));
        DrawNumber(painter, digitsX, digitsY, team->GetScore(), m_ValueDigits, AlignCentre, 0, team->GetScore() < 0);
        return;
    }
    switch (status.ruleKind) {
    case 1: {
        // Rule kind 1 reads its score from ruleValue, drawn with the gray digits.
        const auto score = static_cast<std::int32_t>(status.ruleValue);
        DrawLabel(painter, labelX, labelY, QStringLiteral("淘汰积分"));
        DrawNumber(painter, digitsX, digitsY, score, m_GrayDigits, AlignCentre, 0, score < 0);
        break;
    }
    case 2: {
        DrawLabel(painter, labelX, labelY, QStringLiteral("本轮规则:"));
        QString rule = QStringLiteral("见比赛详情");
        // The rule text prefers the stage rule info, then the promoted count, and otherwise keeps
        // the fixed text.
        if (const std::string* text = info.GetStageRuleInfo(); text != nullptr && !text->empty())
            rule = Utf8(*text);
        else if (status.promotedCount != 0)
            rule = QStringLiteral("前 %1 名晋级").arg(status.promotedCount);
        DrawValueText(painter, band.left() + 70, band.top() + 9, rule);
        break;
    }
    case 0:
        DrawLabel(painter, labelX, labelY, QStringLiteral("参赛人数"));
        DrawNumber(painter, digitsX, digitsY, info.GetPlayerCount(), m_GrayDigits, AlignCentre, 0, false);
        break;
    // Any other rule kind leaves the band empty apart from the background.
    default:
        break;
    }
}

void CGameViewControl::DrawRoundsBand(QPainter& painter, const CMatchInfo& info) const
{
    const QRect& band = m_Bands[BandRounds];
    const MatchStatusBlock& status = info.GetMatchStatus();
    // The label moves down 5, 3 or 4 px for rule kinds 1, 2 and others.
    const int labelY = band.top() + (status.ruleKind == 1 ? 5 : status.ruleKind == 2 ? 3 : 4);
    // A stage round text replaces the fixed labels and is drawn emphasised.
    if (const std::string* round = info.GetStageRoundInfo(); round != nullptr && !round->empty())
        DrawLabel(painter, band.left() + 10, labelY, Utf8(*round), true);
    else if (status.ruleKind == 1 || status.ruleKind == 2)
        DrawLabel(painter, band.left() + 10, labelY, QStringLiteral("局数信息"));
    else if (status.ruleKind == 0)
        DrawLabel(painter, band.left() + 10, labelY,
                  status.StateByte() > MatchStatusBlock::StateSignUp ? QStringLiteral("颁奖时间")
                                                                     : QStringLiteral("报名时间"));
    const std::int32_t played = OwnGamesPlayed();
    const QString started = QStringLiteral("已开赛 %1").arg(Clock(info.GetElapsed()));
    switch (status.ruleKind) {
    case 1:
        // The spaces in the text leave the gap the games-played number is drawn into, left-aligned
        // at x + 120.
        DrawValueText(painter, band.left() + 60, band.top() + 25, QStringLiteral("已打      局"));
        DrawNumber(painter, band.left() + 120, band.top() + 22, played, m_ValueDigits, 0, 0, false);
        DrawLabel(painter, band.left() + 10, band.top() + 50, started);
        break;
    case 2:
        // With ruleValue 1 and more than one round, completed rounds (stageIndex) are shown
        // against the round count; otherwise games played are shown against ruleValue.
        if (status.ruleValue == 1 && info.GetRoundCount() > 1) {
            DrawLabel(painter, band.left() + 33, band.top() + 25,
                      QStringLiteral("完成 %1 轮,共     轮").arg(status.stageIndex));
            DrawNumber(painter, band.left() + 160, band.top() + 22, info.GetRoundCount(), m_ValueDigits, 0, 0, false);
            DrawLabel(painter, band.left() + 10, band.top() + 50, started);
        } else {
            DrawLabel(painter, band.left() + 33, band.top() + 25, QStringLiteral("完成 %1 局,共     局").arg(played));
            DrawNumber(painter, band.left() + 160, band.top() + 22, static_cast<std::int32_t>(status.ruleValue),
                       m_ValueDigits, 0, 0, false);
            DrawLabel(painter, band.left() + 10, band.top() + 50,
                      info.GetRoundCount() != 0
                          ? QStringLiteral("第 %1 轮, 共 %2 轮").arg(status.stageIndex + 1).arg(info.GetRoundCount())
                          : started);
        }
        break;
    case 0:
        // Rule kind 0 shows a clock counting the seconds to the stage time in place of text.
        DrawClock(painter, band.left() + 70, band.top() + 15, info.GetSecondsToStageTime());
        break;
    default:
        break;
    }
}

void CGameViewControl::DrawRankingBand(QPainter& painter, const CMatchInfo& info) const
{
    const QRect& band = m_Bands[BandRanking];
    if (info.GetKind() == TeamMatchKind) {
        DrawLabel(painter, band.left() + 10, band.top() + 4, QStringLiteral("战队排名"));
        if (const CMatchGameTeam* team = OwnTeam())
            DrawNumber(painter, band.left() + 100, band.top() + 25, team->GetRank(), m_ValueDigits, AlignRight, 0, false);
        m_Separator.Draw(painter, QPoint(band.left() + 110, band.top() + 15));
        DrawNumber(painter, band.left() + 140, band.top() + 30, static_cast<std::int32_t>(GetMatchTeamMap().size()),
                   m_GrayDigits, 0, 0, false);
        return;
    }
    DrawLabel(painter, band.left() + 10, band.top() + 4, QStringLiteral("我的排名"));
    if (info.IsMatchMode1()) {
        DrawNumber(painter, band.left() + 100, band.top() + 25, OwnRank(info), m_ValueDigits, AlignRight, 0, false);
        m_Separator.Draw(painter, QPoint(band.left() + 110, band.top() + 15));
        DrawNumber(painter, band.left() + 140, band.top() + 30, info.GetPlayerCount(), m_GrayDigits, 0, 0, false);
    } else if (info.IsMatchMode2()) {
        // In round-robin mode the rank is centred in the text's gap rather than shown against a
        // total.
        DrawValueText(painter, band.left() + 55, band.top() + 27, QStringLiteral("第      名"));
        DrawNumber(painter, band.left() + 100, band.top() + 22, OwnRank(info), m_ValueDigits, AlignCentre, 0, false);
    }
}

const CMatchGameTeam* CGameViewControl::OwnTeam() const
{
    const std::uint32_t own = OwnTeamId();
    // Team id 0 means the player has no team.
    return own != 0 ? FindMatchGameTeam(own) : nullptr;
}

std::int32_t CGameViewControl::OwnGamesPlayed() const
{
    IClientUserItem* me = GetKernel() != nullptr ? GetKernel()->GetMeUserItem() : nullptr;
    const UserScoreRecord* score = me != nullptr ? me->GetUserScore() : nullptr;
    // Without a kernel, own user item or score record, games played count as 0.
    return score != nullptr ? score->HandsPlayed() : 0;
}

std::int32_t CGameViewControl::OwnRank(const CMatchInfo& info) const
{
    IClientUserItem* me = GetKernel() != nullptr ? GetKernel()->GetMeUserItem() : nullptr;
    void* match = nullptr;
    // The match user item's rank is used when the interface query succeeds (a non-negative result
    // with an interface); otherwise the rank kept in CMatchInfo.
    if (me != nullptr && me->QueryInterface(IID_IMatchUserItem, &match) >= 0 && match != nullptr)
        return static_cast<std::int32_t>(static_cast<IMatchUserItem*>(match)->GetMatchRank());
    return info.GetOwnRank();
}

void CGameViewControl::InsertTeamItems(const std::vector<const CMatchGameTeam*>& teams)
{
    CGameFrameControl::InsertTeamItems(teams);
    const std::uint32_t own = OwnTeamId();
    // The rounds and ranking bands are repainted only when the own team is among the inserted
    // teams.
    if (std::any_of(teams.begin(), teams.end(),
                    [own](const CMatchGameTeam* team) { return team != nullptr && team->GetTeamId() == own; })) {
        RepaintBand(BandRounds);
        RepaintBand(BandRanking);
    }
}

// A match keeps its players and its chat from table to table; a round-robin match starts
// its list again with the own player alone.
void CGameViewControl::ResetUserList()
{
    if (!IsMatchRoom()) {
        CGameFrameControl::ResetUserList();
        return;
    }
    if (GetMatchInfo().IsMatchMode2()) {
        GetUserList()->DeleteAllRows();
        if (IClientUserItem* me = GetMeUserItem())
            GetUserList()->InsertUserItem(*me);
    }
    // Both match cases clear the current user, whether or not the list was rebuilt.
    SetCurrentUser(0);
}

void CGameViewControl::SaveChatColor()
{
    // A failed save is reported only when it gives a message and the frame dialog exists.
    if (std::string failure; !g_GlobalOption.SaveUserConfig(failure) && !failure.empty() && GetFrameDlg() != nullptr)
        GetFrameDlg()->ReportFailedWrite(g_GlobalOption.UserConfigFile(), failure, CGameFrameDlg::OptionsNotSaved);
}

// A staged match shows its players only while it runs; once the own player is out, only he
// is kept up to date.
bool CGameViewControl::UpdateUserItem(IClientUserItem* user)
{
    const CMatchInfo& info = GetMatchInfo();
    if (IsMatchRoom() && info.IsMatchMode1()) {
        const std::uint8_t state = info.GetMatchStatus().StateByte();
        // Returning false leaves the item un-updated: before sign-up, at round over, and for other
        // players once the own player carries MATCH_USER_OUT.
        if (state < MatchStatusBlock::StateSignUp || state == MatchStatusBlock::StateRoundOver)
            return false;
        IClientUserItem* me = GetMeUserItem();
        void* status = nullptr;
        if (user != nullptr && me != nullptr && user != me &&
            me->QueryInterface(IID_IMatchUserStatus, &status) >= 0 && status != nullptr &&
            (static_cast<IMatchUserStatus*>(status)->GetMatchStatusFlags() & MATCH_USER_OUT) != 0)
            return false;
    }
    return CGameFrameControl::UpdateUserItem(user);
}

void CGameViewControl::RepaintBand(Band band)
{
    // Before the match layout the band rectangles are empty, so nothing is repainted.
    update(m_Bands[band]);
}

void CGameViewControl::UpdateMatchTitle()
{
    RepaintBand(BandTitle);
    const CMatchInfo& info = GetMatchInfo();
    // Each match button is visible only while its page path is non-empty.
    GetButton(IdMatchDetail)->setVisible(!info.GetDetailPage().empty());
    GetButton(IdMatchReward)->setVisible(!info.GetRewardPage().empty());
}

void CGameViewControl::ShowMatchDetail()
{
    ShowMatchPage(m_pDetailDialog, GetMatchInfo().GetDetailPage(), "比赛详情");
}

void CGameViewControl::ShowMatchReward()
{
    ShowMatchPage(m_pRewardDialog, GetMatchInfo().GetRewardPage(), "颁奖方案");
}

void CGameViewControl::ShowMatchPage(std::unique_ptr<IWebDialog>& dialog, const std::string& page, const char* title)
{
    if (page.empty())
        return;
    // The dialog is created on first use and kept in the caller's member, so later calls reuse it.
    if (dialog == nullptr)
        dialog = CreateWebDialog(this, &GetMessagePort());
    // An already visible dialog is left as it is, without navigating.
    if (dialog == nullptr || (dialog->IsCreated() && dialog->Window().isVisible()))
        return;
    // The page is a local file path, turned into a file URL for the browser.
    const std::string address = QUrl::fromLocalFile(QString::fromStdString(page)).toString().toStdString();
    // The first show sets the page, title and size before Create; later shows only navigate.
    if (dialog->IsCreated()) {
        dialog->Navigate(address);
    } else {
        dialog->SetPageInfo(address, title, QRect(0, 0, MatchPageWidth, MatchPageHeight));
        dialog->Create();
    }
    dialog->Window().show();
}

void CGameViewControl::UpdateMyScore() { RepaintBand(BandMyScore); }
void CGameViewControl::UpdateEliminateScore() { RepaintBand(BandSecondValue); }
void CGameViewControl::UpdateRoundInfo() { RepaintBand(BandRounds); }
// Team changes repaint the rounds band, as rule kinds 1 and 2 draw team-dependent counts there.
void CGameViewControl::UpdateTeamInfo() { RepaintBand(BandRounds); }
void CGameViewControl::UpdateRankInfo() { RepaintBand(BandRanking); }

void CGameViewControl::UpdateSignUpInfo()
{
    // In round-robin mode sign-up changes also repaint the second band.
    if (GetMatchInfo().IsMatchMode2())
        RepaintBand(BandSecondValue);
    RepaintBand(BandRanking);
}
