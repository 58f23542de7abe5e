// The game dialog in a match room: the match events on the table, the side panel's bands, the
// match buttons, the match countdown and the continuation after each hand.
#include "game/CGameClientDlg.h"

#include "app/CGlobalOption.h"
#include "core/CMatchInfo.h"
#include "core/MatchTableMap.h"
#include "game/CGameClientDlg_Shared.h"
#include "interfaces/IClientKernelUserList.h"
#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"
#include "platform/OpenUrlInBrowser.h"
#include "platform/WindowMessageCodes.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/CLE_MatchRewardDlg.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_TimerEx.h"

#include <algorithm>
#include <array>
#include <cstdio>

using namespace game_dialog;

namespace {

// OnMatchClockTick adds one second to the elapsed count on each tick, so this period must stay one
// second for that count and the last-minute warnings to be in seconds.
constexpr int MatchClockMs = 1000;
// OnMatchWaitContinue starts the match clock from this many seconds while the continue button is
// offered.
constexpr std::int32_t WaitContinueSeconds = 600;
// How long a band message is shown: the staged start text, a round result in a round-robin match,
// and the hands-played summary after a hand.
constexpr std::int32_t MatchMessageMs = 10000;
// The reward certificate stays up this long in a round-robin match (IsMatchMode2); RewardSeconds
// is used for every other match kind.
constexpr std::int32_t RewardSecondsRoundRobin = 10;
constexpr std::int32_t RewardSeconds = 9;
// A table id of this value means the user sits at no table, so CollectMatchTables skips it. It is
// also passed to SetBankerUser to clear the banker marker, and it caps the user enumeration index.
constexpr std::uint16_t NoSeat = 0xFFFF;
// Centred across and down the band.
constexpr int MatchMessageTextFlags = 5;

// Property ids whose change the match side panel shows in a match room.
constexpr std::array<std::uint32_t, 3> MatchPanelProperties{118, 104, 14};

// Change kinds of the user-update event in a match room.
constexpr std::int32_t KindMyScore = 104;
// The team-change kinds form an inclusive range, so 105, 106, 107, 108 and 109 all refresh the
// team info.
constexpr std::int32_t KindTeamFirst = 105;
constexpr std::int32_t KindTeamLast = 109;
constexpr std::int32_t KindRank = 118;
constexpr std::int32_t KindTeam = 121;
constexpr std::int32_t KindMatchStatus = 125;

// Indexed by the result value of OnMatchResult: 0, 1 and 2 pick these texts, and any other value
// shows an empty message.
constexpr std::array<const char*, 3> RoundResultTexts{"恭喜您取得了比赛胜利!", "您没有赢得本轮比赛.\n望再接再厉!",
                                                      "恭喜您成功晋级!"};

// A team match changes several handlers: round results and rewards are not shown, and the table
// count comes from the match table map.
bool IsTeamMatch(const CMatchInfo& info)
{
    return info.GetMatchConfig().mode == MatchConfig::ModeTeam;
}

// A null user, or a negative QueryInterface result, gives nullptr, so every caller must check the
// result before using it.
IMatchUserStatus* MatchStatusOf(IClientUserItem* user)
{
    void* status = nullptr;
    if (user == nullptr || user->QueryInterface(IID_IMatchUserStatus, &status) < 0)
        return nullptr;
    return static_cast<IMatchUserStatus*>(status);
}

// Same lookup as MatchStatusOf but for the match record interface; a null user or a failed query
// gives nullptr.
IMatchUserItem* MatchRecordOf(IClientUserItem* user)
{
    void* record = nullptr;
    if (user == nullptr || user->QueryInterface(IID_IMatchUserItem, &record) < 0)
        return nullptr;
    return static_cast<IMatchUserItem*>(record);
}

// The start text of a staged match: its stage's own text when it has one.
std::string StagedStartText(const CMatchInfo& info)
{
    // A stage text is used only when it exists and is not empty.
    if (const std::string* show = info.GetStageShowString(); show != nullptr && !show->empty())
        return *show;
    // Otherwise the text is built line by line: the header with the stage type name, then the
    // promotion rule, then the rule line.
    return "比赛开始\n当前阶段: " + info.GetStageTypeName() + "\n赛制: " + info.GetPromotionRuleName() + "\n" +
           info.GetRuleLine();
}

} // namespace

// These counts are what OnCancel compares to decide whether leaving between hands still needs the
// other players' consent. The first and last parameters are ignored.
bool CGameClientDlg::OnRoundInfo(std::uint8_t, std::uint16_t required, std::uint16_t played, std::uint16_t)
{
    m_State.handsRequired = required;
    m_State.handsPlayed = played;
    return true;
}

// The state keeps only the low 16 bits of the value, while the view is given the full value.
void CGameClientDlg::OnRoundPlayed(std::int32_t value)
{
    m_State.handsPlayed = static_cast<std::uint16_t>(value);
    m_GameClientView.SetHandsPlayed(value);
    m_GameClientView.RefreshView();
}

// A status that only leaves a pause repeats nothing, and the pause's prompt goes; a state
// that changed during the pause is compared with the one before it and acted on now.
void CGameClientDlg::OnMatchStatus(const std::uint8_t* block, std::uint32_t size)
{
    // Read before StoreMatchStatus replaces the stored block, so it tells whether the match was
    // paused before this message.
    const bool wasPaused = GetMatchInfo().GetMatchStatus().IsPaused();
    MatchStatusBlock old;
    // StoreMatchStatus also copies the previous block into old. A null result stores nothing and
    // leaves the dialog as it was.
    const MatchStatusBlock* status = StoreMatchStatus(block, size, old);
    if (status == nullptr)
        return;
    // The pause prompt goes whenever the previous status was paused, even when the new one turns
    // out to repeat the old state.
    if (wasPaused)
        HideScreen(Screen::Prompt);
    // The state word and the stage type must both be unchanged for nothing to happen; a new stage
    // with the same state word still goes on below.
    if (status->StateWord() == old.StateWord() && status->stageType == old.stageType)
        return;
    m_FacePanel.UpdateMatchTitle();
    CMatchInfo& info = GetMatchInfo();
    // Running is handled entirely by OnMatchStarted; every other state shows the sign-up or
    // round-over display.
    if (status->StateByte() == MatchStatusBlock::StateRunning) {
        OnMatchStarted(info);
        return;
    }
    ShowMatchSignUpOrRoundOver(info);
    // Clearing this flag makes HandlerOf switch back to the before-scene handlers. It also makes
    // OnMatchStarted show the seating prompt again until a new scene arrives.
    if (status->StateByte() == MatchStatusBlock::StateRoundOver)
        m_State.sceneReceived = false;
}

// Starts the one-second match clock and records the start time, then announces the start. A
// round-robin match announces it only at stage type 0, a staged match shows its start text, and
// any other kind gets only the clock.
void CGameClientDlg::OnMatchStarted(CMatchInfo& info)
{
    m_FacePanel.UpdateRoundInfo();
    SetTimer(TimerMatchClock, MatchClockMs);
    // In a room that seats its players, a match that starts before the scene arrives shows a
    // waiting prompt with a -1 duration.
    if (!m_State.sceneReceived && (IsAutoTableRoom() || IsAutoTableRoomEx()))
        ShowTablePrompt("系统配桌中，请等待……", -1);
    info.SetElapsedSinceStart();
    if (info.IsMatchMode2()) {
        if (info.GetMatchStatus().stageType == 0) {
            ShowPrompt("比赛开始", 3);
            InsertSystemString("比赛开始");
        }
        return;
    }
    if (!info.IsMatchMode1())
        return;
    const std::string text = StagedStartText(info);
    ShowMatchMessage(text, MatchMessageMs);
    InsertSystemString(text.c_str());
}

// One more second of a running match; in a round-robin match with a time limit the last
// minute is announced. The clock stops once the match no longer runs.
void CGameClientDlg::OnMatchClockTick()
{
    CMatchInfo& info = GetMatchInfo();
    if (!info.IsStatus(MatchStatusBlock::StateRunning)) {
        KillTimer(TimerMatchClock);
        return;
    }
    // AddElapsed returns the new total. With a limit of 600 and 540 elapsed, left is 60 and the
    // first warning is written.
    const std::int32_t elapsed = info.AddElapsed(1);
    const MatchStatusBlock& status = info.GetMatchStatus();
    if (info.IsMatchMode2() && status.ruleKind == 0) {
        // Worked in 64 bits, so subtracting the elapsed count from the rule value gives a plain
        // signed difference.
        const std::int64_t left = static_cast<std::int64_t>(status.ruleValue) - elapsed;
        // Exact matches only: since the count grows by one per tick, each warning is written at
        // most once.
        if (left == 60 || left == 30 || left == 10)
            InsertSystemString(("注意:离比赛结束还有 " + std::to_string(left) + " 秒").c_str());
    }
    m_FacePanel.UpdateRoundInfo();
}

void CGameClientDlg::OnMatchResult(std::int32_t result)
{
    CMatchInfo& info = GetMatchInfo();
    if (IsTeamMatch(info))
        return;
    // The result is stored before the index check, so a value with no text is still recorded.
    info.SetRoundResult(result);
    const char* text =
        result >= 0 && static_cast<std::size_t>(result) < RoundResultTexts.size() ? RoundResultTexts[result] : "";
    HideScreen(Screen::Prompt);
    // A round-robin match shows the message for MatchMessageMs; every other kind passes 0.
    ShowMatchMessage(text, info.IsMatchMode2() ? MatchMessageMs : 0);
    InsertSystemString(text);
}

// Outside a match room every command is allowed. In a match room a command is allowed only on a
// non-null user other than the local one, and never in IsMatchMode1. When the local user is
// unknown, any non-null user counts as another.
bool CGameClientDlg::AllowUserCommand(IClientUserItem* user)
{
    if (GetServerType() != MatchServerType)
        return true;
    IClientUserItem* me = LocalUser();
    const bool other = user != nullptr && (me == nullptr || user->GetUserID() != me->GetUserID());
    return other && !GetMatchInfo().IsMatchMode1();
}

// Refusals that mean the match cannot be joined from here close the window.
void CGameClientDlg::OnMatchSignUpResult(std::int32_t code)
{
    // The frame's handling runs first. A code of 0 then hides the sign-next button, and codes from
    // 2 to 9 post a close message to the window.
    CGameFrameDlg::OnMatchSignUpResult(code);
    if (code == 0)
        m_GameClientView.ShowSignNextMatchButton(0);
    else if (code >= 2 && code <= 9)
        PostMessage(platform::WM_CLOSE);
}

void CGameClientDlg::OnMatchSignupCount()
{
    const CMatchInfo& info = GetMatchInfo();
    // Only a match room in its sign-up state shows the count; at any other time the call does
    // nothing.
    if (GetServerType() != MatchServerType || !info.IsStatus(MatchStatusBlock::StateSignUp))
        return;
    std::string text;
    // A limited sign-up shows the count against the limit and refreshes the panel's sign-up info;
    // otherwise only the count is shown.
    if (info.IsSignUpKind(MatchConfig::SignUpLimited)) {
        text = "报名人数: " + std::to_string(info.GetPlayerCount()) + " / " +
               std::to_string(info.GetMatchConfig().signUpLimit);
        m_FacePanel.UpdateSignUpInfo();
    } else {
        text = "已报名人数: " + std::to_string(info.GetPlayerCount());
    }
    ShowTablePrompt(text.c_str(), -1);
}

void CGameClientDlg::OnMatchEliminateScore(std::int32_t value)
{
    CGameFrameDlg::OnMatchEliminateScore(value);
    m_FacePanel.UpdateEliminateScore();
    InsertGameInfoString(("注意:当前淘汰分为 " + std::to_string(value)).c_str());
}

void CGameClientDlg::OnUserPropertiesChanged(IClientUserItem* user, const std::vector<std::uint32_t>* propertyIds)
{
    // Outside a match room every change reaches the face panel. In a match room a change reaches
    // it only when the list holds one of the panel's properties, so a null list updates only the
    // view.
    bool shown = GetServerType() != MatchServerType;
    if (!shown && propertyIds != nullptr)
        shown = std::any_of(propertyIds->begin(), propertyIds->end(), [](std::uint32_t id) {
            return std::find(MatchPanelProperties.begin(), MatchPanelProperties.end(), id) != MatchPanelProperties.end();
        });
    if (shown)
        m_FacePanel.UpdateUserItem(user);
    m_GameClientView.RefreshUser(user);
}

void CGameClientDlg::OnMatchReady()
{
    // OnSignNextMatch and a sign-up result of 0 hide this button again.
    m_GameClientView.ShowSignNextMatchButton(1);
}

void CGameClientDlg::OnMatchTableReset()
{
    // The match progress is reset before the title is redrawn, so the title shows the cleared
    // progress.
    GetMatchInfo().ResetProgress();
    m_FacePanel.UpdateMatchTitle();
    m_GameClientView.ResetTable();
}

void CGameClientDlg::RefreshMatchPanel()
{
    m_FacePanel.UpdateSignUpInfo();
}

void CGameClientDlg::OnMatchReward(const char* name, std::int32_t rank)
{
    const CMatchInfo& info = GetMatchInfo();
    // A team match gets no certificate; only a visible match band is redrawn with the new match
    // state.
    if (IsTeamMatch(info)) {
        if (CLE_MatchInfoPrompt* prompt = VisibleMatchPrompt())
            prompt->UpdateMatchState();
        return;
    }
    CLE_MatchRewardDlg* certificate = m_GameClientView.GetMatchRewardDlg();
    if (certificate == nullptr)
        return;
    const MatchUserRecord& own = info.GetMatchUserInfo();
    // A null name becomes an empty string, and the rank is cut to 16 bits.
    certificate->SetReward(name != nullptr ? name : "", own.consolation, static_cast<std::uint16_t>(rank),
                           own.RewardText());
    certificate->ShowReward(info.IsMatchMode2() ? RewardSecondsRoundRobin : RewardSeconds);
}

void CGameClientDlg::OnMatchWaitContinue()
{
    ShowPrompt("按下继续按钮开始配桌", -1);
    m_GameClientView.ShowChangeTableButton(1);
    if (CLE_TimerEx* clock = m_GameClientView.GetMatchClock()) {
        clock->ShowTimer(WaitContinueSeconds);
        clock->set_visible(true);
    }
    // Passing NoSeat takes the banker marker off while the player waits to be seated.
    m_GameClientView.SetBankerUser(NoSeat);
}

void CGameClientDlg::OnMatchTeams(const void* data, std::uint16_t size)
{
    CGameFrameDlg::OnMatchTeams(data, size);
    if (CLE_MatchInfoPrompt* prompt = VisibleMatchPrompt())
        prompt->request_repaint();
}

void CGameClientDlg::OnMatchTables(const void* data, std::uint16_t size)
{
    CGameFrameDlg::OnMatchTables(data, size);
    // The count is taken after the frame has stored the new tables. With no playing table left,
    // the remaining-tables list is hidden.
    const std::size_t playing = CountPlayingTables();
    if (playing == 0)
        GetMatchRemainTableDlg().hide();
    if (CLE_MatchInfoPrompt* prompt = m_GameClientView.GetMatchInfoPrompt())
        prompt->SetUnfinishedTables(static_cast<std::int32_t>(playing));
}

// Only the match kinds; the user's other changes come with their own events.
void CGameClientDlg::OnUserUpdate(IClientUserItem* user, std::int32_t changeKind)
{
    if (user == nullptr)
        return;
    const bool matchRoom = GetServerType() == MatchServerType;
    CMatchInfo& info = GetMatchInfo();
    if (changeKind == KindMyScore) {
        if (matchRoom)
            m_FacePanel.UpdateMyScore();
    } else if (changeKind >= KindTeamFirst && changeKind <= KindTeamLast) {
        // Team info is refreshed in a match room unless the match's rule kind is 0.
        if (matchRoom && !info.IsRuleKind(0))
            m_FacePanel.UpdateTeamInfo();
    } else if (changeKind == KindRank) {
        OnMatchRankChanged(user, info);
    } else if (changeKind == KindTeam) {
        IClientUserItem* me = LocalUser();
        // Only the local user's own record sets the face panel's team.
        if (IMatchUserItem* record = MatchRecordOf(user); record != nullptr && me != nullptr &&
                                                          user->GetUserID() == me->GetUserID())
            m_FacePanel.SetOwnTeam(record->GetTeamID());
    } else if (changeKind == KindMatchStatus) {
        OnMatchUserStatusChanged(user, info);
    }
}

// The rank of the user whose progress the room has the local user follow.
void CGameClientDlg::OnMatchRankChanged(IClientUserItem* user, CMatchInfo& info)
{
    IMatchUserStatus* status = MatchStatusOf(user);
    IClientKernelUserList* list = KernelUserList();
    // Nothing is done while the match status byte is at most 1, when the user has no status or a
    // zero value, or when the user is not the one the kernel list follows.
    if (info.GetMatchStatus().StateByte() <= 1 || status == nullptr || status->GetMatchValue() == 0 ||
        list == nullptr || list->GetMatchFocusUser() != user->GetUserID())
        return;
    // The rank is stored only when the user has status flags, but the rank display is refreshed
    // either way.
    if (status->GetMatchStatusFlags() != 0)
        info.SetOwnRank(status->GetMatchValue());
    m_FacePanel.UpdateRankInfo();
}

void CGameClientDlg::OnMatchUserStatusChanged(IClientUserItem* user, const CMatchInfo& info)
{
    IMatchUserStatus* status = MatchStatusOf(user);
    if (status == nullptr)
        return;
    const std::uint32_t flags = status->GetMatchStatusFlags();
    IClientUserItem* me = LocalUser();
    // For the local user the flags are tested in a fixed order, out then waiting then playing, and
    // only the first that is set is acted on.
    if (me != nullptr && user->GetUserID() == me->GetUserID()) {
        if ((flags & MATCH_USER_OUT) != 0) {
            CLE_MatchInfoPrompt* prompt = VisibleMatchPrompt();
            if (IsTeamMatch(info) && prompt != nullptr)
                prompt->UpdateMatchState();
            if (info.IsStatus(MatchStatusBlock::StateSignUp))
                m_FacePanel.update();
        } else if ((flags & MATCH_USER_WAITING) != 0) {
            if (VisibleMatchPrompt() != nullptr) {
                CollectMatchTables();
                ShowMatchRoundInfo();
            }
        } else if ((flags & MATCH_USER_PLAYING) != 0) {
            m_State.matchTables.clear();
        }
        return;
    }
    // During sign-up, another user with no status flags becomes the focus user whose rank
    // OnMatchRankChanged follows.
    if (flags == 0 && info.IsStatus(MatchStatusBlock::StateSignUp)) {
        if (IClientKernelUserList* list = KernelUserList())
            list->SetMatchFocusUser(user->GetUserID());
    }
    // Another user who is neither flag-free nor waiting changes nothing more.
    if (flags != 0 && (flags & MATCH_USER_WAITING) == 0)
        return;
    IMatchUserStatus* own = MatchStatusOf(me);
    // The table list is rebuilt only while the local user is waiting and the match band is on
    // screen.
    if (own != nullptr && (own->GetMatchStatusFlags() & MATCH_USER_WAITING) != 0 &&
        VisibleMatchPrompt() != nullptr) {
        CollectMatchTables();
        ShowMatchRoundInfo();
    }
}

void CGameClientDlg::OnMatchDetails()
{
    CMatchRemainTableDlg& tables = GetMatchRemainTableDlg();
    // The button toggles the list: a visible list is hidden, and a hidden one is placed above the
    // band and shown.
    if (tables.isVisible()) {
        tables.hide();
        return;
    }
    PlaceAboveMatchBand(tables);
    tables.show();
}

// The list opens centred over the table with its foot on the match band's top edge, so that
// the band's lines and the messages sliding into it stay in sight; never above the table.
void CGameClientDlg::PlaceAboveMatchBand(QWidget& window)
{
    const QWidget* table = m_GameClientView.GetHwnd();
    const CLE_MatchInfoPrompt* band = m_GameClientView.GetMatchInfoPrompt();
    if (table == nullptr || band == nullptr)
        return;
    const CL_Rect box = band->get_window_geometry();
    // The top-centre point of the band is taken in table coordinates and mapped to the screen. For
    // a band from x 100 to 500 with its top at 400, the point is (300, 400) before mapping.
    const QPoint topCentre = table->mapToGlobal(QPoint((box.left + box.right) / 2, box.top));
    const int tableTop = table->mapToGlobal(QPoint(0, 0)).y();
    // The window's bottom edge sits on the band's top edge. If the window is taller than the space
    // above the band, the table's top edge wins and the window overlaps the band.
    window.move(topCentre.x() - window.width() / 2, std::max(tableTop, topCentre.y() - window.height()));
}

// The match's rank page, or the operator's home page when the match names none.
void CGameClientDlg::OnRankQuery()
{
    const std::string& page = GetMatchInfo().GetMatchRankUrl();
    if (!page.empty()) {
        platform::OpenUrlInBrowser(page);
        return;
    }
    const std::string& domain = g_GlobalOption.GetSubsiteDomain();
    // When neither the rank page nor the subsite domain is set, nothing is opened.
    if (!domain.empty())
        platform::OpenUrlInBrowser("http://" + domain + "/");
}

void CGameClientDlg::OnSignNextMatch()
{
    // The button is hidden even when there is no kernel user list, in which case no sign-up is
    // sent.
    if (IClientKernelUserList* list = KernelUserList())
        list->SignUpNextMatch();
    m_GameClientView.ShowSignNextMatchButton(0);
}

// The settlement dialog closed: in a room that seats its players the match goes on, once per
// hand whichever of the dialog's close and the settlement's timer comes first.
void CGameClientDlg::OnEndDlgClosed()
{
    // The match continues only after a scene has arrived and only in a room that seats its
    // players.
    if (m_State.sceneReceived && (IsAutoTableRoomEx() || IsAutoTableRoom()))
        ContinueMatchOnce();
}

void CGameClientDlg::ContinueMatchOnce()
{
    // ContinueMatchAfterHand clears this flag and stops the continuation timer. So whichever of
    // the dialog close and the timer comes second finds the flag false and does nothing.
    if (m_State.matchContinuationDue)
        ContinueMatchAfterHand();
}

void CGameClientDlg::ContinueMatchAfterHand()
{
    KillTimer(TimerMatchContinue);
    m_State.matchContinuationDue = false;
    HideScreen(Screen::EndDlg);
    IClientUserItem* me = LocalUser();
    IMatchUserStatus* status = MatchStatusOf(me);
    // A team match always clears the table and shows the round info; the local user's status is
    // not looked at.
    if (IsTeamMatch(GetMatchInfo())) {
        ClearMatchTable();
        ShowMatchRoundInfo();
        return;
    }
    // The table is cleared only once the game is free; during a running hand the cards stay.
    if (GetGameStatus() == StatusFree)
        ClearMatchTable();
    if (status == nullptr)
        return;
    const std::uint32_t flags = status->GetMatchStatusFlags();
    // This is an equality test: a user with the playing flag plus any other flag gets no summary.
    if (flags == MATCH_USER_PLAYING) {
        const UserScoreRecord* score = me->GetUserScore();
        const std::int32_t played = score != nullptr ? score->HandsPlayed() : 0;
        // The summary is shown only from the first finished hand on. A non-null score is
        // guaranteed here, because a null score gives 0 hands.
        if (played >= 1)
            ShowMatchMessage("您已打完 " + std::to_string(played) + " 局\n当前积分 " + std::to_string(score->lScore),
                             MatchMessageMs);
    } else if ((flags & MATCH_USER_WAITING) != 0) {
        CollectMatchTables();
        ShowMatchRoundInfo();
    }
}

void CGameClientDlg::ClearMatchTable()
{
    // Both arguments are 1 here; OnSubGameStart passes (true, false) for its own clear.
    m_GameClientView.ClearTable(1, 1);
    HideSeatFlags(SeatFlag::Ready);
    if (CLE_ImageFlag* banker = m_GameClientView.GetBankerFlag())
        banker->set_visible(false);
}

void CGameClientDlg::CollectMatchTables()
{
    m_State.matchTables.clear();
    IClientKernelUserList* list = KernelUserList();
    if (list == nullptr)
        return;
    // The enumeration ends at the first null user. It also stops once index reaches NoSeat - 1, so
    // the 16-bit index never wraps.
    for (std::uint16_t index = 0;; ++index) {
        IClientUserItem* user = list->EnumUserItem(index);
        if (user == nullptr)
            break;
        const std::uint16_t table = user->GetTableID();
        // Each table id is listed once, in first-seen order, and users at no table are skipped.
        if (table != NoSeat &&
            std::find(m_State.matchTables.begin(), m_State.matchTables.end(), table) == m_State.matchTables.end())
            m_State.matchTables.push_back(table);
        if (index == NoSeat - 1)
            break;
    }
}

std::size_t CGameClientDlg::CountPlayingTables()
{
    // Without a local user the count is 0, which also hides the remaining-tables list in
    // OnMatchTables.
    if (LocalUser() == nullptr)
        return 0;
    const MatchTableMap& tables = GetMatchTableMap();
    return static_cast<std::size_t>(std::count_if(tables.begin(), tables.end(), [](const auto& entry) {
        // A table counts as playing when its entry exists and its seat 0 value is nonzero.
        return entry.second != nullptr && entry.second->GetSeatValue(0) != 0;
    }));
}

void CGameClientDlg::ShowMatchRoundInfo()
{
    IClientUserItem* me = LocalUser();
    if (me == nullptr)
        return;
    // A team match counts the playing tables in the match table map; other matches use the list
    // built by CollectMatchTables.
    const std::size_t count = IsTeamMatch(GetMatchInfo()) ? CountPlayingTables() : m_State.matchTables.size();
    const UserScoreRecord* score = me->GetUserScore();
    if (CLE_MatchInfoPrompt* prompt = m_GameClientView.GetMatchInfoPrompt())
        prompt->ShowRoundInfo(score != nullptr ? score->lScore : 0, static_cast<std::int32_t>(count));
}

// Every match message slides in from the bottom, once, centred in the band.
void CGameClientDlg::ShowMatchMessage(const std::string& text, std::int32_t milliseconds)
{
    // Does nothing when the view has no match band.
    if (CLE_MatchInfoPrompt* prompt = m_GameClientView.GetMatchInfoPrompt())
        prompt->ShowMessage(text, milliseconds, CLE_MatchInfoPrompt::FromBottom, 0, MatchMessageTextFlags);
}

CLE_MatchInfoPrompt* CGameClientDlg::VisibleMatchPrompt()
{
    CLE_MatchInfoPrompt* prompt = m_GameClientView.GetMatchInfoPrompt();
    // A band that exists but is hidden counts as no band for every caller.
    return prompt != nullptr && prompt->is_visible() ? prompt : nullptr;
}
