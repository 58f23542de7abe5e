/*
 * A skinned dialog that hosts one browser control. SetPageInfo and Navigate only store the
 * address, title and page rectangle until Create builds the control. Create wires the control's
 * notifications to OnNotify and its hook window to the dialog's own port, sizes the dialog to the
 * page and loads the address. PageSize notifications from the page resize the dialog around its
 * centre through ResizeToPage, and resizeEvent keeps the control filling the area inside the
 * margins. Close requests go out through the port and come back as window messages.
 */
#include "panels/CWebDlg.h"

#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "app/CenterWindow.h"
#include "panels/CHtmlCtrl.h"
#include "panels/HtmlCtrlNotify.h"
#include "panels/WebDialogFrame.h"
#include "platform/WindowMessageCodes.h"

#include <QWebEngineView>

namespace {

constexpr int IdOk = 1;

} // namespace

CWebDlg::CWebDlg(QWidget* parent, platform::MessagePort* parentPort, bool noFrame)
    : CSkinDialog(parent), port_(*this), noFrame_(noFrame)
{
    port_.SetParentPort(parentPort);
    // The frame's corner pictures give the window its rounded shape.
    SetUseRegion(true);
    const CGameFrameApp* app = CGameFrameApp::GetApp();
    // Without an application object the title falls back to a fixed name.
    title_ = QString::fromStdString(app != nullptr ? app->GetAppName() : std::string("Mardle"));
    // Without a frame the margins are zero, so the control fills the whole window.
    if (noFrame_)
        margins_ = QMargins();
}

// The control outlives this part of the dialog (it goes with the widget's children), so
// whatever it tells from now on must not reach the dialog.
CWebDlg::~CWebDlg()
{
    if (control_ != nullptr)
        control_->SetNotifyHandler({});
}

std::unique_ptr<IWebDialog> CWebDlg::Make(QWidget* parent, platform::MessagePort* parentPort)
{
    return std::make_unique<CWebDlg>(parent, parentPort);
}

void CWebDlg::SetPageInfo(const std::string& address, const std::string& title, const QRect& page)
{
    address_ = address;
    if (!title.empty())
        title_ = QString::fromStdString(title);
    page_ = page;
}

void CWebDlg::Navigate(const std::string& address)
{
    address_ = address;
    // Before Create the address is only kept, and Create loads it.
    if (control_ != nullptr)
        control_->Navigate(address);
}

void CWebDlg::Create()
{
    // Create runs once; a second call keeps the existing control and its page.
    if (control_ != nullptr)
        return;
    setWindowTitle(title_);
    control_ = new CHtmlCtrl(this);
    control_->SetHookWindow(&port_);
    control_->SetNotifyHandler([this](const HtmlCtrlNotify& notify) { OnNotify(notify); });
    control_->SetHostFlags(DefaultHostFlags);
    control_->SetLoadingPicture(g_GlobalOption.GetPlatformFolder() + LoadingPicture);
    // The loading animation is turned on only when its picture was found.
    if (control_->HasLoadingPicture())
        control_->SetLoadingAni(true);
    // With the default 500x500 page and margins of 3, 25, 3, 3, the control sits at (3,25) and the
    // window becomes 506x528, unless the clamp to the screen shrinks it.
    ResizeToPage(page_.width(), page_.height());
    if (!address_.empty())
        control_->Navigate(address_);
}

int CWebDlg::DoModal()
{
    Create();
    CenterWindowOver(*this, parentWidget());
    return exec();
}

// Sizes from a page are kept within the screen.
void CWebDlg::ResizeToPage(int width, int height)
{
    if (width <= 0 || height <= 0 || control_ == nullptr)
        return;
    const QSize page = web_dialog_frame::ClampPageSize(*this, QSize(width, height), margins_);
    control_->setGeometry(QRect(QPoint(margins_.left(), margins_.top()), page));
    resize(page.grownBy(margins_));
}

void CWebDlg::resizeEvent(QResizeEvent* event)
{
    CSkinDialog::resizeEvent(event);
    // Keeps the control at the window's rectangle minus the margins, whoever resized the window.
    if (control_ != nullptr)
        control_->setGeometry(rect().marginsRemoved(margins_));
}

void CWebDlg::OnNotify(const HtmlCtrlNotify& notify)
{
    switch (notify.code) {
    case HtmlCtrlNotify::PageSize: {
        web_dialog_frame::ApplyPageBorder(*this, notify);
        const QString title = control_->View().title();
        if (!title.isEmpty())
            setWindowTitle(title);
        // The dialog is resized only when the page asks for a size other than the control's
        // current one.
        if (QSize(notify.width, notify.height) != control_->size()) {
            const QPoint centre = frameGeometry().center();
            ResizeToPage(notify.width, notify.height);
            // Moves the window so that its centre before the resize is its centre again.
            move(centre - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        }
        break;
    }
    case HtmlCtrlNotify::CloseWindow:
        // The message goes to the dialog's own port and comes back through OnWindowMessage, which
        // closes the dialog.
        port_.PostMessage(platform::WM_CLOSE);
        break;
    case HtmlCtrlNotify::EndDialog:
        // Ends the modal run with 1, the value DoModal returns for OK.
        done(IdOk);
        break;
    default:
        break;
    }
}

std::intptr_t CWebDlg::OnWindowMessage(std::uint32_t code, std::uintptr_t, std::intptr_t)
{
    // Other message codes are ignored and every code answers 0.
    if (code == platform::WM_CLOSE)
        close();
    return 0;
}

void CWebDlg::OnTimer(std::uint32_t) {}
