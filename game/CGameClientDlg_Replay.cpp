// The game dialog: recording the hand's replay, and the replay mode.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "app/FileDialog.h"
#include "app/MessageBoxStyles.h"
#include "core/ReplayRecordWriter.h"
#include "core/ReplaySummary.h"
#include "game/CGameClientDlg_Shared.h"
#include "panels/CGameFrameControl.h"
#include "view/CTableModeFlags.h"
#include "view/ViewMessageCodes.h"

#include <QDateTime>
#include <QProcess>

#include <algorithm>
#include <utility>

using namespace game_dialog;

namespace {

constexpr const char* ReplayFileFilter = "存盘文件 (*.mdsv);;所有文件 (*)";

} // namespace

// A new recording: the table's room and players as the hand starts, then the start record.
void CGameClientDlg::StartReplayRecording(std::uint16_t firstBidder)
{
    if (m_GameClientView.IsReplayLoaded())
        return;
    m_GameSave.Reset();
    ReplayInfo& info = m_GameSave.GetInfo();
    info.startTime = QDateTime::currentSecsSinceEpoch();
    const ServerAttribute& room = GetServerAttribute();
    info.roomName = RoomText(room.szRoomName);
    info.ownChair = OwnChair();
    info.players.resize(kGameChairCount);
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair) {
        if (IClientUserItem* user = GetUserItemByChair(chair)) {
            info.players[chair].text = user->GetNickName();
            if (const UserScoreRecord* score = user->GetUserScore())
                info.players[chair].number = score->lScore;
        }
    }
    const auto handsPlayed = static_cast<std::uint16_t>(m_GameClientView.GetHandsPlayed());
    AppendReplayRecord(ReplayRecordWriter::Start(firstBidder, handsPlayed, m_GameLogic.GetPackCount()));
}

// A record too long for its length field is left out by the replay object.
void CGameClientDlg::AppendReplayRecord(std::span<const std::uint8_t> record)
{
    if (!m_GameClientView.IsReplayLoaded())
        m_GameSave.AppendRecord(record);
}

// The settlement completes the recorded hand and keeps it as the default replay. A replay
// that was loaded into this client is neither rewritten nor saved over the last hand's, and
// a hand joined in its middle (no start record) does not replace the last whole one.
void CGameClientDlg::FinishReplay(const ServerGameEnd& end, std::span<const std::uint8_t> body)
{
    if (m_GameClientView.IsReplayLoaded())
        return;
    CompleteReplayRecords(end);
    AppendReplayRecord(ReplayRecordWriter::GameEnd(body));
    ReplayInfo& info = m_GameSave.GetInfo();
    info.summary = SettlementSummary(end);
    info.endTime = QDateTime::currentSecsSinceEpoch();
    if (!m_GameSave.StartsWithHandStart())
        return;
    if (!m_GameSave.WriteFile(DefaultReplayPath()))
        ReportFailedWrite(DefaultReplayPath(), m_GameSave.GetLastError());
}

// The settlement reveals every hand as dealt and the buried bottom: the deal, banker and
// bury records are rewritten with them, each the first of its kind.
void CGameClientDlg::CompleteReplayRecords(const ServerGameEnd& end)
{
    if (m_GameSave.GetInfo().players.empty() || m_State.bankerUser >= kGameChairCount)
        return;
    ReplayRecordWriter::Deal deal{};
    deal.bottom = end.dealtBottom;
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        deal.hands[chair] = end.dealtHands[chair];
    if (!ReplaceFirstRecord(SUB_S_SEND_CARD, ReplayRecordWriter::SendCard(deal)) ||
        !ReplaceFirstRecord(SUB_S_BANKER_BOTTOM, ReplayRecordWriter::BankerBottom(m_State.bankerUser, end.dealtBottom)))
        return;
    ReplaceFirstRecord(SUB_S_GAME_PLAY, ReplayRecordWriter::Bury(SettledBottom(end)));
}

// False when there is no such record, or a record before it is empty: the rewrite stops.
bool CGameClientDlg::ReplaceFirstRecord(std::uint16_t subCommand, const std::vector<std::uint8_t>& record)
{
    for (std::size_t index = 0; index < m_GameSave.GetRecordCount(); ++index) {
        const std::vector<std::uint8_t>& each = *m_GameSave.GetRecord(index);
        if (each.size() < sizeof subCommand)
            return false;
        if (CGameSave::SubCommandOf(each) == subCommand)
            return m_GameSave.ReplaceRecord(index, record);
    }
    return false;
}

// The hand's result as the table shows it; the bottom as the settlement revealed it.
std::vector<std::uint8_t> CGameClientDlg::SettlementSummary(const ServerGameEnd& end)
{
    ReplaySummary summary;
    summary.banker = m_State.bankerUser;
    summary.bid = m_State.bestBid == GameDialogState::kNoBid ? 0 : m_State.bestBid;
    summary.trump = m_State.trumpColor;
    summary.caughtTotal = m_GameClientView.GetCatchTotal();
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        summary.caught[chair] = m_GameClientView.GetUserCatchScore(ChairToViewSeat(chair));
    const std::span<const CardByte> bottom = SettledBottom(end);
    summary.bottomCount = static_cast<std::uint16_t>(bottom.size());
    std::copy(bottom.begin(), bottom.end(), summary.bottom);
    return ReplaySummary::ToBytes(summary);
}

// The buried bottom as a settlement with rows reveals it; else the one the hand had.
std::span<const CardByte> CGameClientDlg::SettledBottom(const ServerGameEnd& end) const
{
    if (end.endKind == GameEndKind::Normal || end.endKind == GameEndKind::Escape)
        return end.bottomCards;
    return {m_State.bottomCards.data(), m_State.bottomCount};
}

// The start clock stops with StartBtn: a replay watched between hands does not close the
// window, and the clock starts again with StartBtn when it ends.
void CGameClientDlg::BeginInGameReplay()
{
    if (CTableModeFlags::Instance().IsReviewMode() || m_bInGameReplay)
        return;
    m_bInGameReplay = true;
    m_bStartShownBeforeReplay = IsShown(Button::Start);
    m_cbPackCountBeforeReplay = m_GameLogic.GetPackCount();
    m_GameClientView.SetReplayLayout(true);
    ShowStartButton(false);
    if (CGameFrameControl* panel = GetFacePanel())
        panel->hide();
    LayoutControls();
}

void CGameClientDlg::EndInGameReplay()
{
    if (!m_bInGameReplay)
        return;
    ClearHandData();
    m_GameClientView.ClearTable(1, 0);
    m_GameClientView.SetBankerUser(kNoChair);
    LeaveReplayLayout();
    for (std::uint16_t chair = 0; chair < kGameChairCount; ++chair)
        m_GameClientView.SetUserStatus(ChairToViewSeat(chair), GetUserItemByChair(chair));
    if (m_bStartShownBeforeReplay)
        ShowStartButton(true);
    m_GameClientView.RefreshView();
}

void CGameClientDlg::LeaveReplayLayout()
{
    if (!std::exchange(m_bInGameReplay, false))
        return;
    m_GameClientView.SetReplayLoaded(0);
    m_GameClientView.SetReplayLayout(false);
    m_GameLogic.SetPackCount(m_cbPackCountBeforeReplay);
    if (CGameFrameControl* panel = GetFacePanel())
        panel->show();
    LayoutControls();
}

std::intptr_t CGameClientDlg::OnReplayControl(std::uintptr_t code)
{
    if (!CTableModeFlags::Instance().IsReviewMode())
        return 1;
    switch (code) {
    case ReplayControlLoad:
        m_ReplayPlayer.OpenFile();
        m_ReplayPlayer.UpdateButtons();
        break;
    case ReplayControlLoadDefault:
        m_ReplayPlayer.LoadDefault();
        m_ReplayPlayer.UpdateButtons();
        break;
    case ReplayControlPrev:
        m_ReplayPlayer.StepBack();
        break;
    case ReplayControlNext:
        m_ReplayPlayer.StepForward();
        break;
    case ReplayControlFirst:
        m_ReplayPlayer.ToFirst();
        break;
    case ReplayControlLast:
        m_ReplayPlayer.ToLast();
        break;
    case ReplayControlAutoNext:
        m_ReplayPlayer.ToggleAutoPlay();
        break;
    case ReplayControlConcealCard:
        m_ReplayPlayer.ToggleBottom();
        break;
    default:
        break;
    }
    return 0;
}

// A second copy of the program in replay mode, in the game folder.
void CGameClientDlg::OnReplay()
{
    const QString folder = QString::fromStdString(m_State.gameFolder);
    if (!QProcess::startDetached(folder + "Mardle", {"-review"}, folder))
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox("启动复盘程序失败", MB_OK, 0);
}

// The last hand's replay under a name of the user's choice; only between hands.
void CGameClientDlg::OnSaveRecord()
{
    CGameFrameApp* app = CGameFrameApp::GetApp();
    if (app == nullptr)
        return;
    if (GetGameStatus() != StatusFree) {
        app->DoMessageBox("请在游戏结束后保存记录.", MB_OK, 0);
        return;
    }
    if (m_GameSave.GetRecordCount() == 0 || m_GameSave.GetInfo().players.empty()) {
        app->DoMessageBox("请在游戏结束后保存记录", MB_OK, 0);
        return;
    }
    const std::string name = "Tovu_" + QDateTime::currentDateTime().toString("MMddHHmm").toStdString();
    const std::string path = AskReplayPath(true, name);
    if (!path.empty() && !m_GameSave.WriteFile(path)) {
        Log(m_GameSave.GetLastError());
        app->DoMessageBox(FailedWriteText(path), MB_OK, 0);
    }
}

std::string CGameClientDlg::AskReplayPath(bool saving, const std::string& defaultName)
{
    const QString start = QString::fromStdString(m_State.gameFolder + defaultName);
    const QString chosen =
        FileDialog(this, start, ReplayFileFilter, saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen).Ask();
    if (chosen.isEmpty() || !saving || chosen.endsWith(".mdsv", Qt::CaseInsensitive))
        return chosen.toStdString();
    return (chosen + ".mdsv").toStdString();
}
