// The game dialog: the score history.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "core/DataFile.h"
#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_HistoryScoreDlg.h"

#include <QDateTime>

#include <filesystem>

using namespace game_dialog;

void game_dialog::Log(const std::string& text)
{
    if (CGameFrameApp* app = CGameFrameApp::GetApp())
        app->LogText(text);
}

// The user's file keeps every settled hand, from this run and the earlier ones, and from
// every client of the user that shares the game folder: the hand is added to the file as it
// is now, not to this client's copy of it.
void CGameClientDlg::AppendScoreHistory(std::int32_t score, bool banker, std::uint16_t bid)
{
    IClientUserItem* me = LocalUser();
    if (me == nullptr)
        return;
    const std::uint32_t userId = me->GetUserID();
    LoadScoreHistoryOf(userId);
    const ScoreHistoryRecord record{score, banker, bid, QDateTime::currentSecsSinceEpoch()};
    if (!m_HistorySavable)
        m_ScoreHistory.Add(record);
    else if (!m_ScoreHistory.AddForUser(record, m_State.gameFolder, userId))
        ReportFailedWrite(ScoreHistoryStore::PathFor(m_State.gameFolder, userId), m_ScoreHistory.GetLastError());
}

// A missing file is an empty history. A file that cannot be read is never saved over: one
// whose permissions forbid reading it was made so on purpose and is left as it is, and this
// run saves no history for the user; any other (damaged, too long, no regular file) is moved
// aside under a name that keeps it and a new history starts, or, when it cannot be moved,
// this run saves no history either.
void CGameClientDlg::LoadScoreHistoryOf(std::uint32_t userId)
{
    if (m_HistoryLoaded && m_HistoryUserId == userId)
        return;
    m_HistoryLoaded = true;
    m_HistoryUserId = userId;
    m_HistorySavable = true;
    m_ScoreHistory = ScoreHistoryStore{};
    const std::filesystem::path path = ScoreHistoryStore::PathFor(m_State.gameFolder, userId);
    if (m_ScoreHistory.Load(path) || m_ScoreHistory.GetLastReadFailure() == DataFile::ReadFailure::Missing)
        return;
    Log(m_ScoreHistory.GetLastError());
    if (m_ScoreHistory.GetLastReadFailure() == DataFile::ReadFailure::NotPermitted) {
        m_HistorySavable = false;
        InsertSystemString(
            ("积分记录文件 " + path.string() + " 没有读取权限，已原样保留；为免覆盖，本次不保存积分记录").c_str());
        return;
    }
    std::filesystem::path kept;
    std::string failure;
    if (DataFile::SetAside(path, QDateTime::currentSecsSinceEpoch(), kept, failure)) {
        InsertSystemString(("积分记录文件 " + path.string() + " 无法读取，已原样保留为 " + kept.filename().string()
                            + "，积分记录重新开始")
                               .c_str());
        return;
    }
    Log(failure);
    m_HistorySavable = false;
    InsertSystemString(
        ("积分记录文件 " + path.string() + " 无法读取，也无法改名保留；为免覆盖，本次不保存积分记录").c_str());
}

// The screen shows this user's earlier runs too: the history is read from the user's file
// on first use.
std::intptr_t CGameClientDlg::OnHistoryScore()
{
    IClientUserItem* me = LocalUser();
    CLE_HistoryScoreDlg* screen = me != nullptr ? HistoryDialog() : nullptr;
    if (screen == nullptr)
        return 1;
    LoadScoreHistoryOf(me->GetUserID());
    screen->SetHistory(&m_ScoreHistory);
    screen->SetHeader(me->GetUserID(), me->GetNickName(), me->GetHistoryHeading());
    screen->set_visible(true);
    m_GameClientView.RefreshView();
    return 0;
}

// Made by the view on first use.
CLE_HistoryScoreDlg* CGameClientDlg::HistoryDialog()
{
    return m_GameClientView.CreateHistoryScoreDlg() ? m_GameClientView.GetHistoryScoreDlg() : nullptr;
}
