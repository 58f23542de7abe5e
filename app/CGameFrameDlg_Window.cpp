// The main dialog as a window: window messages, timers and Qt's events.
#include "app/CGameFrameDlg.h"

#include "app/CClientKernelSink.h"
#include "app/CGameFrameApp.h"
#include "app/CGameFrameView.h"
#include "cl/CL_GUIManager.h"
#include "panels/CGameFrameControl.h"
#include "platform/WindowMessageCodes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <limits>

std::intptr_t CGameFrameDlg::OnUserMessage(std::uint32_t, std::uintptr_t, std::intptr_t)
{
    return 0;
}

void CGameFrameDlg::PostMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    m_port.PostMessage(code, wParam, lParam);
}

std::intptr_t CGameFrameDlg::SendMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    return m_port.SendMessage(code, wParam, lParam);
}

void CGameFrameDlg::SetTimer(std::uint32_t timerId, int periodMs)
{
    m_port.SetTimer(timerId, periodMs);
}

bool CGameFrameDlg::KillTimer(std::uint32_t timerId)
{
    return m_port.KillTimer(timerId);
}

std::intptr_t CGameFrameDlg::OnWindowMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!m_bWindowAlive)
        return 0;
    if (code == platform::WM_CLOSE) {
        OnCancel();
        return 0;
    }
    return code >= platform::WM_USER ? OnUserMessage(code, wParam, lParam) : 0;
}

void CGameFrameDlg::OnTimer(std::uint32_t timerId)
{
    if (timerId == FrameTimerId && m_pGameView != nullptr) {
        m_pGameView->OnFrameTick();
        ScheduleFrameTick();
    }
}

void CGameFrameDlg::StartFrameTick()
{
    SetFrameTickPeriod(FrameTimerPeriodMs);
    if (CL_GUIManager* gui = m_pGameView->GetGuiManager())
        gui->func_changed().set([this] { WakeFrameTick(); });
}

// A sleeping tick is started again at the moment the view has something due, as a clock's
// second counts from its own last second.
void CGameFrameDlg::ScheduleFrameTick()
{
    if (m_nFrameTickPeriodMs == 0)
        return;
    const unsigned int sleepMs = m_pGameView->TickSleepMs();
    if (sleepMs <= static_cast<unsigned int>(FrameTimerPeriodMs)) {
        if (m_nFrameTickPeriodMs != FrameTimerPeriodMs)
            SetFrameTickPeriod(FrameTimerPeriodMs);
        return;
    }
    SetFrameTickPeriod(static_cast<int>(std::min(sleepMs, static_cast<unsigned int>(std::numeric_limits<int>::max()))));
}

void CGameFrameDlg::WakeFrameTick()
{
    if (m_nFrameTickPeriodMs <= FrameTimerPeriodMs)
        return;
    m_pGameView->RestartTickClock();
    SetFrameTickPeriod(FrameTimerPeriodMs);
}

void CGameFrameDlg::SetFrameTickPeriod(int periodMs)
{
    m_nFrameTickPeriodMs = periodMs;
    SetTimer(FrameTimerId, periodMs);
}

// A key reaches the window when the control with the focus (in the side panel, in the top
// band) does not take it: it is the table's, as if the table had the focus, so the table's
// keys (Alt+Q among them) work wherever the focus is. Escape and Enter never close the
// window. A release goes to the table only after its press did: a key typed into the chat
// input does not act on the table when it is let go.
void CGameFrameDlg::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnOK();
    if (PassKeyToTable(*event))
        m_KeysPassedToTable.insert(event->key());
}

void CGameFrameDlg::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (!event->isAutoRepeat() && m_KeysPassedToTable.erase(event->key()) != 0)
        PassKeyToTable(*event);
}

bool CGameFrameDlg::PassKeyToTable(QKeyEvent& event)
{
    QWidget* table = m_pGameView != nullptr ? m_pGameView->GetHwnd() : nullptr;
    if (table == nullptr || m_bPassingKey)
        return false;
    // The view's window hands its focus on to the widget that draws the table.
    while (table->focusProxy() != nullptr)
        table = table->focusProxy();
    m_bPassingKey = true;
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(), event.count());
    QCoreApplication::sendEvent(table, &copy);
    m_bPassingKey = false;
    return true;
}

// The window manager's close button is a close request like any other.
void CGameFrameDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_bWindowAlive)
        PostMessage(platform::WM_CLOSE);
}

void CGameFrameDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized() || event->size() == m_LastSize)
        return;
    FollowSize(event->size());
}

void CGameFrameDlg::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (m_WindowTracker.IsMaximized()) {
        m_WindowTracker.FollowGeometry();
        ShowMaximizeState();
    }
}

// A press on the top band moves the window once the pointer moves (not while maximised).
void CGameFrameDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsInDragBand(event->position().toPoint().y())
        && !m_WindowTracker.IsMaximized()) {
        m_WindowTracker.Arm(event->globalPosition().toPoint());
        return;
    }
    QDialog::mousePressEvent(event);
}

void CGameFrameDlg::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_WindowTracker.Track(event->globalPosition().toPoint()))
        return;
    QDialog::mouseMoveEvent(event);
}

void CGameFrameDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_WindowTracker.Release();
    QDialog::mouseReleaseEvent(event);
}

void CGameFrameDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_WindowTracker.Release();
    if (event->button() != Qt::LeftButton || !IsInDragBand(event->position().toPoint().y()) || m_bMaximizeDisabled)
        return;
    if (m_WindowTracker.IsMaximized())
        OnRestoreCommand();
    else
        OnMaximizeCommand();
}

void CGameFrameDlg::focusInEvent(QFocusEvent* event)
{
    QDialog::focusInEvent(event);
    if (m_pGameView != nullptr && m_pGameView->GetHwnd() != nullptr)
        m_pGameView->GetHwnd()->setFocus();
}
