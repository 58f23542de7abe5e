// The main dialog's match events and the frame messages that carry match records: they keep
// the match information, the match tables and teams up to date and hand them to the side
// panel and the remaining-tables dialog.
#include "app/CGameFrameDlg.h"

#include "core/CArchive.h"
#include "app/CGlobalOption.h"
#include "core/CMatchInfo.h"
#include "core/MatchRecordReader.h"
#include "core/MatchTableMap.h"
#include "core/MatchTeamMap.h"
#include "interfaces/IMatchUserItem.h"
#include "panels/CGameFrameControl.h"

#include <array>
#include <span>

namespace {

// OnMatchInfo shows the side panel's team list only when the kind it is given equals this value.
constexpr std::uint8_t TeamMatchKind = 2;

// Indexed by the round result code. Codes 0, 1 and 2 each pick a text, and OnMatchResult uses an
// empty text for any other code, including negative ones.
constexpr std::array<const char*, 3> RoundResultTexts{"恭喜您取得了比赛胜利!", "您没有赢得本轮比赛,望再接再厉!",
                                                      "恭喜您成功晋级!"};
// Indexed by the sign-up result code. Code 0 is success and has no text, because
// OnMatchSignUpResult resets the tables for it instead. Codes 1 to 9 pick a prompt, and some codes
// share a text.
constexpr std::array<const char*, 10> SignUpTexts{
    nullptr,
    "比赛还未开始报名,请稍候.",
    "比赛已经开始,无法报名.",
    "您没有权限报名该比赛.如有疑问,请联系官方客服.",
    "您的金蛋被锁.无法报名该比赛.",
    "您的金蛋不足以报名该比赛.",
    "您不具备报名该比赛所需的所有道具.",
    "您不具备报名该比赛所需的所有道具.",
    "您所要报名的比赛不存在或者已结束.",
    "您所要报名的比赛不存在或者已结束.",
};

// A null pointer gives an empty span whatever the size, so the reader sees no bytes at all.
std::span<const std::uint8_t> Bytes(const void* data, std::size_t size)
{
    return {static_cast<const std::uint8_t*>(data), data != nullptr ? size : 0};
}

// Returns null for a null user or when QueryInterface reports a negative result; the caller then
// keeps the match info's own values.
IMatchUserItem* MatchInterfaceOf(IClientUserItem* user)
{
    void* match = nullptr;
    if (user == nullptr || user->QueryInterface(IID_IMatchUserItem, &match) < 0)
        return nullptr;
    return static_cast<IMatchUserItem*>(match);
}

} // namespace

// The shared match info changes only when the configuration parses. A value of 0 keeps the round
// count already stored. The team list is shown for the team kind and hidden for any other kind.
void CGameFrameDlg::OnMatchInfo(const std::uint8_t* record, std::uint32_t size, std::uint8_t kind,
                                std::uint16_t value)
{
    const std::optional<MatchConfig> config = MatchRecordReader::ReadConfig(Bytes(record, size));
    if (!config)
        return;
    CMatchInfo& info = GetMatchInfo();
    info.SetGameId(GetGameId());
    info.SetPlatformFolder(g_GlobalOption.GetPlatformFolder());
    info.SetMatchConfig(*config);
    info.SetKind(kind);
    if (value != 0)
        info.SetRoundCount(value);
    if (m_pFacePanel != nullptr)
        m_pFacePanel->ShowTeamList(kind == TeamMatchKind);
}

// Nothing happens when the status does not parse, when it is paused, or when its state word equals
// that of the last unpaused status. So a repeated state, or a resume into the same state, is not
// acted on again.
void CGameFrameDlg::OnMatchStatus(const std::uint8_t* block, std::uint32_t size)
{
    MatchStatusBlock old;
    const MatchStatusBlock* status = StoreMatchStatus(block, size, old);
    if (status == nullptr || status->StateWord() == old.StateWord())
        return;
    if (status->StateByte() == MatchStatusBlock::StateRunning)
        OnMatchRunning(GetMatchInfo());
    else
        ShowMatchSignUpOrRoundOver(GetMatchInfo());
}

// old receives the previous unpaused status before the new one is stored. A paused status is still
// stored and shows the pause prompt, but null is returned so the caller does nothing more.
const MatchStatusBlock* CGameFrameDlg::StoreMatchStatus(const std::uint8_t* block, std::uint32_t size,
                                                        MatchStatusBlock& old)
{
    const std::optional<MatchStatusBlock> status = MatchRecordReader::ReadStatus(Bytes(block, size));
    if (!status)
        return nullptr;
    CMatchInfo& info = GetMatchInfo();
    old = info.GetUnpausedStatus();
    info.SetMatchStatus(*status);
    if (status->IsPaused()) {
        ShowTablePrompt("比赛暂停中", -1);
        return nullptr;
    }
    return &info.GetMatchStatus();
}

// Only two states act. Sign-up refreshes the count unless in mode 2. Round-over writes a chat line
// in mode 2, and in mode 1 also shows it as a table prompt.
void CGameFrameDlg::ShowMatchSignUpOrRoundOver(const CMatchInfo& info)
{
    switch (info.GetMatchStatus().StateByte()) {
    case MatchStatusBlock::StateSignUp:
        if (!info.IsMatchMode2())
            OnMatchSignupCount();
        break;
    case MatchStatusBlock::StateRoundOver:
        if (info.IsMatchMode2()) {
            InsertSystemString("本轮比赛已经结束");
        } else if (info.IsMatchMode1()) {
            ShowTablePrompt("本轮比赛已结束", -1);
            InsertSystemString("本轮比赛已结束");
        }
        break;
    default:
        break;
    }
}

// Auto-table rooms get the waiting prompt in every mode. Mode 2 writes a line only for stage type
// 0. Mode 1 prefers the stage's own non-empty show text over the built block.
void CGameFrameDlg::OnMatchRunning(CMatchInfo& info)
{
    if (IsAutoTableRoom() || IsAutoTableRoomEx())
        ShowTablePrompt("系统配桌中，请等待……", -1);
    info.SetElapsedSinceStart();
    if (info.IsMatchMode2()) {
        if (info.GetMatchStatus().stageType == 0)
            InsertSystemString("比赛开始");
        return;
    }
    if (!info.IsMatchMode1())
        return;
    if (const std::string* show = info.GetStageShowString(); show != nullptr && !show->empty()) {
        InsertSystemString(show->c_str());
        return;
    }
    const std::string text = "==========\r\n比赛开始\r\n当前阶段: " + info.GetStageTypeName() +
                             "\r\n赛制: " + info.GetPromotionRuleName() + "\r\n" + info.GetRuleLine() +
                             "\r\n==============";
    InsertSystemString(text.c_str());
}

// The result is stored whatever its value. For example, 1 shows the second text, while 5 or -1
// shows an empty text.
void CGameFrameDlg::OnMatchResult(std::int32_t result)
{
    GetMatchInfo().SetRoundResult(result);
    const char* text =
        result >= 0 && static_cast<std::size_t>(result) < RoundResultTexts.size() ? RoundResultTexts[result] : "";
    ShowTablePrompt(text, 3);
    InsertSystemString(text);
}

// Nothing is stored while the status is 0 or 1.
void CGameFrameDlg::OnMatchScore(std::int32_t playerCount)
{
    CMatchInfo& info = GetMatchInfo();
    if (info.IsStatus(0) || info.IsStatus(1))
        return;
    info.SetPlayerCount(playerCount);
    RefreshMatchPanel();
    if (info.IsStatus(MatchStatusBlock::StateSignUp))
        OnMatchSignupCount();
}

void CGameFrameDlg::OnMatchOver()
{
    InsertSystemString("比赛已经结束");
    GetMatchInfo().ResetProgress();
}

// The local user's match interface, when present, overrides the name and rank kept in the match
// info; a null match name becomes empty.
void CGameFrameDlg::OnMatchRankInfo(const std::uint8_t* record, std::uint32_t size)
{
    const std::optional<MatchUserRecord> user = MatchRecordReader::ReadUserRecord(Bytes(record, size));
    if (!user)
        return;
    CMatchInfo& info = GetMatchInfo();
    info.SetMatchUserInfo(*user);
    std::string name = info.GetOwnName();
    std::int32_t rank = info.GetOwnRank();
    if (IMatchUserItem* match = MatchInterfaceOf(LocalUser())) {
        name = match->GetMatchName() != nullptr ? match->GetMatchName() : "";
        rank = static_cast<std::int32_t>(match->GetMatchRank());
    }
    OnMatchReward(name.c_str(), rank);
}

void CGameFrameDlg::OnMatchSignUpResult(std::int32_t code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= SignUpTexts.size())
        return;
    if (code == 0) {
        OnMatchTableReset();
        OnMatchSignupCount();
        return;
    }
    ShowTablePrompt(SignUpTexts[code], -1);
}

void CGameFrameDlg::OnMatchEliminateScore(std::int32_t value)
{
    GetMatchInfo().SetEliminateScore(static_cast<std::uint32_t>(value));
}

// OnMatchInfo parses the configuration from the same whole bytes; only the kind and value come
// from the frame record.
void CGameFrameDlg::OnMatchRecord(const void* data, std::uint16_t size)
{
    const std::optional<MatchRecordReader::FrameRecord> record = MatchRecordReader::ReadFrameRecord(Bytes(data, size));
    if (record)
        OnMatchInfo(static_cast<const std::uint8_t*>(data), size, record->kind, record->value);
}

// A list cut short or a refused record ends the message; the items before it stay. The
// teams go to the side panel together, which sorts its list once for the whole message.
void CGameFrameDlg::OnMatchTeams(const void* data, std::uint16_t size)
{
    CSafeMemFile file(data, data != nullptr ? size : 0);
    CArchive archive(file, CArchive::load);
    // The panel gets these pointers only after ReadMatchTeams returns, so the teams must outlive
    // the reading.
    std::vector<const CMatchGameTeam*> teams;
    try {
        ReadMatchTeams(archive, [&teams](const CMatchGameTeam& team) { teams.push_back(&team); });
    } catch (const CArchiveException&) {
    }
    if (m_pFacePanel != nullptr && !teams.empty())
        m_pFacePanel->InsertTeamItems(teams);
}

void CGameFrameDlg::OnMatchTeamRemoved(const void* data, std::uint16_t size)
{
    CSafeMemFile file(data, data != nullptr ? size : 0);
    CArchive archive(file, CArchive::load);
    std::uint32_t teamId = 0;
    try {
        archive >> teamId;
    } catch (const CArchiveException&) {
        return;
    }
    // An unknown id changes nothing. A found team leaves the panel while it still exists, and only
    // then is it removed.
    if (CMatchGameTeam* team = FindMatchGameTeam(teamId)) {
        if (m_pFacePanel != nullptr)
            m_pFacePanel->DeleteTeamItem(team);
        RemoveMatchGameTeam(teamId);
    }
}

void CGameFrameDlg::OnMatchTables(const void* data, std::uint16_t size)
{
    CSafeMemFile file(data, data != nullptr ? size : 0);
    CArchive archive(file, CArchive::load);
    try {
        // Each table read is refreshed in the remaining-tables dialog by its id.
        ReadMatchTables(archive, [this](CGameTable& table) { m_MatchRemainTableDlg.UpdateTable(table.GetTableId()); });
    } catch (const CArchiveException&) {
    }
}
