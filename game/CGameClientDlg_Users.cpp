// The game dialog: the users at the table, their seats and chat lines.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "game/CGameClientDlg_Shared.h"
#include "core/CMatchInfo.h"
#include "game/SeatAvatar.h"
#include "platform/IniFile.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/CLE_SndDlg.h"
#include "view/GbkTextCut.h"
#include "view/ViewMessageCodes.h"

#include <algorithm>
#include <string_view>

using namespace game_dialog;

void CGameClientDlg::FireDeferredSeatClears()
{
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        if (std::exchange(m_DeferredSeatClears[chair], false))
            ClearSeat(chair);
    }
}

bool CGameClientDlg::IsTableMate(IClientUserItem* user)
{
    IClientUserItem* me = LocalUser();
    return me != nullptr && me->GetTableID() != INVALID_TABLE && user->GetTableID() == me->GetTableID();
}

void CGameClientDlg::InsertUserLine(IClientUserItem* user, const char* what)
{
    const std::uint32_t color = g_GlobalOption.GetChatTextColor();
    const std::int32_t member = user->GetMemberOrder();
    if (member >= 1 && member <= 6)
        InsertColorText("VIP", ChatRed, 0);
    InsertColorText("用户 [", color, 0);
    InsertColorText(user->GetNickName(), color, 0);
    InsertColorText(what, color, 1);
}

// A quick phrase said at the table is heard as well as read, while the table is in front.
bool CGameClientDlg::OnUserChat(IClientUserItem* sender, IClientUserItem* receiver, const char* text,
                                std::uint32_t color, std::int32_t value)
{
    CLE_SndDlg* phrases = m_GameClientView.GetPhraseDialog();
    if (text != nullptr && phrases != nullptr && IsSoundOn() && isVisible() && isActiveWindow())
        phrases->PlayPhraseSound(text);
    return CGameFrameDlg::OnUserChat(sender, receiver, text, color, value);
}

// The own signal cards kept in the user's settings: a comma-separated list of card bytes;
// a value outside 1..255 is no card.
std::vector<CardByte> CGameClientDlg::ReadOwnSignalCards() const
{
    constexpr std::size_t ListChars = 64;
    const std::string list =
        platform::IniFile::GetString(m_State.gameFolder + "UserConfig.ini", "SignalCard", "MySignalCard", "");
    const std::string_view kept = std::string_view(list).substr(0, GbkTextCut::PrefixBytes(list, ListChars));
    std::vector<CardByte> cards;
    std::size_t from = 0;
    while (from <= kept.size() && cards.size() < CGameClientView::MaxSignalCards) {
        const std::size_t comma = std::min(kept.find(',', from), kept.size());
        const std::int32_t value = platform::IniFile::ParseInt(kept.substr(from, comma - from));
        if (value >= 1 && value <= 0xFF)
            cards.push_back(static_cast<CardByte>(value));
        from = comma + 1;
    }
    return cards;
}

// While the match signs up, paused or not, every arrival and departure counts again.
void CGameClientDlg::PostSignupCount()
{
    if (GetMatchInfo().GetMatchStatus().StateWord() == MatchStatusBlock::StateSignUp)
        PostMessage(WM_MATCH_SIGNUP_COUNT);
}

// A player takes a seat: the seat's name and flags follow the user; the local seat reads
// the own signal cards and whether the others' values may be shown.
void CGameClientDlg::OnEventUserEnter(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    if (user == nullptr)
        return;
    IClientUserItem* me = LocalUser();
    const bool isMe = me != nullptr && user->GetUserID() == me->GetUserID();
    if (isMe) {
        ResumeGameMessages(false);
        if (CLE_MatchInfoPrompt* matchInfo = m_GameClientView.GetMatchInfoPrompt())
            matchInfo->SetMatchUser(user);
        // The match side panel reads the own team from the user item itself.
    }
    if (lookon != 0 && user->GetMemberOrder() == MEMBER_ORDER_PRIVILEGED)
        return;
    if (!isMe)
        InsertUserLine(user, "] 进入游戏");
    if (GetServerType() == MatchServerType) {
        if (isMe)
            GetMatchInfo().SetOwnName(user->GetNickName());
        PostSignupCount();
    }
    // Only seats 0..3 exist: a chair beyond them (or none) gets the frame's part only.
    const std::uint16_t seat = chair < kGameChairCount ? ChairToViewSeat(chair) : kNoChair;
    const bool frameOnly = (!IsTableMate(user) && GetServerType() == MatchServerType) || lookon != 0 ||
                           seat >= kGameChairCount;
    if (!frameOnly) {
        // A player back in a kept seat keeps it: the clearing waiting for the settlement is off.
        m_DeferredSeatClears[chair] = false;
        const bool hidden = (GetServerAttribute().dwServerRule & SERVER_RULE_HIDE_USER_VALUES) != 0 &&
                            user->GetMemberOrder() != MEMBER_ORDER_PRIVILEGED;
        if (seat == OwnViewSeat) {
            const std::vector<CardByte> signalCards = ReadOwnSignalCards();
            m_GameClientView.SetSignalCards(OwnViewSeat, signalCards);
            m_GameClientView.SetSeatLinesShown(hidden ? 0 : 1);
        }
        if (IsTableMate(user)) {
            m_State.handsPlayed = 0;
            // A hidden player's own picture would tell him apart: his face value alone counts.
            const std::string avatar =
                SeatAvatarPath(g_GlobalOption.GetGameAvatarRes(), hidden ? 0 : user->GetUserID(), user->GetFaceID());
            m_GameClientView.SetUserAvatar(seat, avatar.empty() ? nullptr : avatar.c_str());
        }
        m_GameClientView.SetKeptName(seat, user->GetNickName());
        m_GameClientView.SetUserStatus(seat, user);
        m_GameClientView.RefreshView();
    }
    CGameFrameDlg::OnEventUserEnter(user, chair, lookon);
}

// A player who leaves a running hand at a table that keeps seats keeps the seat, marked,
// until the settlement.
void CGameClientDlg::OnEventUserLeave(IClientUserItem* user, std::uint16_t chair, std::uint8_t lookon)
{
    if (user == nullptr)
        return;
    IClientUserItem* me = LocalUser();
    const bool isMe = me != nullptr && user->GetUserID() == me->GetUserID();
    if (GetServerType() == MatchServerType && !isMe)
        PostSignupCount();
    if (lookon != 0 && user->GetMemberOrder() == MEMBER_ORDER_PRIVILEGED)
        return;
    if (!isMe)
        InsertUserLine(user, "] 离开了游戏");
    if (lookon == 0 && IsWatching() && !isMe && chair == OwnChair() && IsTableMate(user)) {
        // Nothing is left to watch: the client ends, the orderly way, with its own exit code.
        ShowBox("您旁观的对象已经离开");
        SetExitCode(WatchedPlayerLeftExitCode);
        CGameFrameDlg::OnEventUserLeave(user, chair, lookon);
        CloseGameFrame(0);
        return;
    }
    const std::uint16_t seat = chair < kGameChairCount ? ChairToViewSeat(chair) : kNoChair;
    if (lookon == 0 && IsTableMate(user) && seat < kGameChairCount) {
        if (m_State.keepSeat && GetGameStatus() != StatusFree) {
            const bool offline = (user->GetUserStatus() & US_OFFLINE_FLAG) != 0;
            ShowSeatFlag(offline ? SeatFlag::Offline : SeatFlag::Escape, seat, true);
            m_DeferredSeatClears[chair] = true;
        } else {
            ClearSeat(chair);
        }
    }
    // The list and the chat targets lose him whatever his seat.
    CGameFrameDlg::OnEventUserLeave(user, chair, lookon);
}

void CGameClientDlg::OnEventUserNetState(IClientUserItem* user, std::uint16_t chair, std::uint8_t previous,
                                         std::uint8_t flag)
{
    if (chair == kNoChair || user == nullptr)
        return;
    if (flag == 0 && IsTableMate(user)) {
        const std::uint8_t now = user->GetUserStatus();
        const std::string name = user->GetNickName();
        if (previous == US_PLAYING && (now & US_OFFLINE_FLAG) != 0)
            InsertSystemString(("用户 " + name + " 断线,等待回来.").c_str());
        else if ((previous & US_OFFLINE_FLAG) != 0 && now == US_PLAYING)
            InsertSystemString(("用户 " + name + " 重连成功.").c_str());
        IClientUserItem* me = LocalUser();
        if (me != nullptr && user->GetUserID() == me->GetUserID())
            OnOwnStatusChanged(previous, now);
        m_GameClientView.SetUserStatus(chair < kGameChairCount ? ChairToViewSeat(chair) : kNoChair, user);
        m_GameClientView.RefreshView();
    }
    CGameFrameDlg::OnEventUserNetState(user, chair, previous, flag);
}

// The own user stood up from a started game (the start controls return) or left the table.
void CGameClientDlg::OnOwnStatusChanged(std::uint8_t previous, std::uint8_t now)
{
    constexpr std::uint8_t StartedBits = 0x05;
    constexpr std::uint8_t StatusNibble = 0x0F;
    constexpr std::uint8_t SittingLowest = 2;
    if (!IsAutoTableRoom() && m_State.sceneReceived && (previous & StartedBits) != 0 && (now & StartedBits) == 0) {
        ShowStartButton(true);
        return;
    }
    if ((previous & StatusNibble) >= SittingLowest && (now & StatusNibble) < SittingLowest) {
        if (KernelEx() != nullptr)
            KernelEx()->NotifyLeftTable();
        HideScreen(Screen::Prompt);
        if (IsAutoTableRoom())
            OnMatchWaitContinue();
        else if (IsAutoTableRoomEx())
            ShowTablePrompt("正在为你配桌,请稍候……", -1);
    }
}

void CGameClientDlg::ClearSeat(std::uint16_t chair)
{
    if (IsAutoTableRoom()) {
        m_GameClientView.ShowChangeTableButton(true);
        ShowTablePrompt("有玩家退出,本桌游戏解散.请点击换桌重新加入速配.", -1);
    }
    m_State.handsPlayed = 0;
    const std::uint16_t seat = ChairToViewSeat(chair);
    if (seat >= kGameChairCount)
        return;
    m_GameClientView.SetKeptName(seat, {});
    m_GameClientView.SetUserAvatar(seat, nullptr);
    m_GameClientView.SetUserTrustee(seat, 0, 1);
    for (SeatFlag flag : {SeatFlag::Ready, SeatFlag::Escape, SeatFlag::Offline})
        ShowSeatFlag(flag, seat, false);
    if (m_GameClientView.GetBankerUser() == seat)
        m_GameClientView.SetBankerUser(kNoChair);
    m_GameClientView.SetUserStatus(seat, nullptr);
    m_GameClientView.RefreshView();
}
