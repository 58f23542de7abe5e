// The game dialog: the score history, and the report of a data file that could not be written.
#include "game/CGameClientDlg.h"

#include "app/CGameFrameApp.h"
#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_HistoryScoreDlg.h"

#include <QDateTime>

#include <filesystem>

using namespace game_dialog;

// The user's file keeps every settled hand, from this run and the earlier ones.
void CGameClientDlg::AppendScoreHistory(std::int32_t score, bool banker, std::uint16_t bid)
{
    IClientUserItem* me = LocalUser();
    if (me == nullptr)
        return;
    const std::uint32_t userId = me->GetUserID();
    LoadScoreHistoryOf(userId);
    m_ScoreHistory.Add({score, banker, bid, QDateTime::currentSecsSinceEpoch()});
    if (!m_ScoreHistory.SaveForUser(m_State.gameFolder, userId))
        ReportFailedWrite(m_ScoreHistory.GetLastError());
}

// A missing file is an empty history; a damaged one is reported and starts a new history.
void CGameClientDlg::LoadScoreHistoryOf(std::uint32_t userId)
{
    if (m_HistoryLoaded && m_HistoryUserId == userId)
        return;
    m_HistoryLoaded = true;
    m_HistoryUserId = userId;
    m_ScoreHistory = ScoreHistoryStore{};
    const std::filesystem::path path = ScoreHistoryStore::PathFor(m_State.gameFolder, userId);
    std::error_code missing;
    if (std::filesystem::exists(path, missing) && !m_ScoreHistory.Load(path))
        ReportFailedWrite(m_ScoreHistory.GetLastError());
}

void CGameClientDlg::ReportFailedWrite(const std::string& reason)
{
    if (CGameFrameApp* app = CGameFrameApp::GetApp())
        app->LogText(reason);
    InsertSystemString((FailedWriteText + reason).c_str());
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
