// The main dialog: the caption buttons of the top band and their commands.
#include "app/CGameFrameDlg.h"

#include "app/CClientKernelSink.h"
#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "platform/OpenUrlInBrowser.h"
#include "panels/CGameFrameControl.h"
#include "platform/WindowMessageCodes.h"
#include "skin/CSkinButton.h"
#include "skin/CUtilitFun.h"

// The reserved and the rule button have no picture and stay hidden; the restore button
// shows only while the window is maximised.
void CGameFrameDlg::CreateCaptionButtons()
{
    for (int index = 0; index < CaptionButtonCount; ++index) {
        const int id = IdMaximize + index;
        auto* button = new CSkinButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        button->setVisible(id != IdRestore && id != IdReserved && id != IdRule);
        connect(button, &CSkinButton::clicked, this, [this, id] { OnCaptionCommand(id); });
        m_CaptionButtons[index] = button;
    }
}

CSkinButton* CGameFrameDlg::GetCaptionButton(int id) const
{
    return id >= IdMaximize && id < IdMaximize + CaptionButtonCount ? m_CaptionButtons[id - IdMaximize] : nullptr;
}

void CGameFrameDlg::ShowCaptionButton(int id, bool show)
{
    if (CSkinButton* button = GetCaptionButton(id))
        button->setVisible(show);
}

void CGameFrameDlg::OnCaptionCommand(int id)
{
    switch (id) {
    case IdMaximize:
        OnMaximizeCommand();
        break;
    case IdMinimize:
        OnMinimizeCommand();
        break;
    case IdClose:
        OnCloseCommand();
        break;
    case IdRestore:
        OnRestoreCommand();
        break;
    case IdReserved:
        OnReservedCommand();
        break;
    case IdRule:
        OnRuleCommand();
        break;
    case IdOption:
        OnOptionCommand();
        break;
    default:
        OnHelpCommand();
        break;
    }
}

void CGameFrameDlg::SetMaximizeDisabled(bool disabled)
{
    m_bMaximizeDisabled = disabled;
    LayoutControls();
}

void CGameFrameDlg::OnOptionCommand()
{
    OnGameOptionSet();
}

void CGameFrameDlg::OnRuleCommand()
{
    platform::OpenUrlInBrowser(ExpandUrlTemplate(g_GlobalOption.GetRuleUrl()));
}

void CGameFrameDlg::OnHelpCommand()
{
    platform::OpenUrlInBrowser(ExpandUrlTemplate(g_GlobalOption.GetHelpUrl()));
}

void CGameFrameDlg::OnReservedCommand() {}

// Maximised by the frame's own geometry: the work area with its top-left, so a panel at
// the top or left of the screen stays free.
void CGameFrameDlg::OnMaximizeCommand()
{
    m_WindowTracker.Maximize();
    ShowMaximizeState();
}

void CGameFrameDlg::OnMinimizeCommand()
{
    showMinimized();
}

void CGameFrameDlg::OnCloseCommand()
{
    PostMessage(platform::WM_CLOSE);
}

void CGameFrameDlg::OnRestoreCommand()
{
    m_WindowTracker.Restore();
    ShowMaximizeState();
}

void CGameFrameDlg::ShowMaximizeState()
{
    const bool maximized = m_WindowTracker.IsMaximized();
    ShowCaptionButton(IdMaximize, !maximized);
    ShowCaptionButton(IdRestore, maximized);
}

void CGameFrameDlg::RestoreIfMinimized()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
}
