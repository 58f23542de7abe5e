#include "panels/CWebDlg.h"

#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "app/CenterWindow.h"
#include "panels/CHtmlCtrl.h"
#include "panels/HtmlCtrlNotify.h"
#include "platform/WindowMessageCodes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineView>
#include <algorithm>

namespace {

constexpr int IdOk = 1;

QRect AvailableScreen(const QWidget& widget)
{
    const QScreen* screen = widget.screen() != nullptr ? widget.screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

CWebDlg::CWebDlg(QWidget* parent, platform::MessagePort* parentPort, bool noFrame)
    : CSkinDialog(parent), port_(*this), noFrame_(noFrame)
{
    port_.SetParentPort(parentPort);
    const CGameFrameApp* app = CGameFrameApp::GetApp();
    title_ = QString::fromStdString(app != nullptr ? app->GetAppName() : std::string("Mardle"));
    if (noFrame_)
        margins_ = QMargins();
}

CWebDlg::~CWebDlg() = default;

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
    if (control_ != nullptr)
        control_->Navigate(address);
}

void CWebDlg::Create()
{
    if (control_ != nullptr)
        return;
    setWindowTitle(title_);
    control_ = new CHtmlCtrl(this);
    control_->SetHookWindow(&port_);
    control_->SetNotifyHandler([this](const HtmlCtrlNotify& notify) { OnNotify(notify); });
    control_->SetHostFlags(DefaultHostFlags);
    control_->SetLoadingPicture(g_GlobalOption.GetPlatformFolder() + LoadingPicture);
    if (control_->HasLoadingPicture())
        control_->SetLoadingAni(true);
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
    const QRect screen = AvailableScreen(*this);
    width = std::min(width, std::max(1, screen.width() - margins_.left() - margins_.right()));
    height = std::min(height, std::max(1, screen.height() - margins_.top() - margins_.bottom()));
    control_->setGeometry(margins_.left(), margins_.top(), width, height);
    resize(width + margins_.left() + margins_.right(), height + margins_.top() + margins_.bottom());
}

void CWebDlg::resizeEvent(QResizeEvent* event)
{
    CSkinDialog::resizeEvent(event);
    if (control_ != nullptr)
        control_->setGeometry(rect().marginsRemoved(margins_));
}

// A page may only take the border (and with it the title band) away or give it back.
void CWebDlg::ApplyPageStyle(const HtmlCtrlNotify& notify)
{
    std::uint32_t style = WindowStyle();
    if (notify.removeStyle & HtmlCtrlNotify::BorderStyle)
        style &= ~WS_CAPTION;
    if (notify.addStyle & HtmlCtrlNotify::BorderStyle)
        style |= WS_CAPTION;
    if (style == WindowStyle())
        return;
    SetWindowStyle(style);
    InitFrame(style);
    OnSizeChanged();
    update();
}

void CWebDlg::OnNotify(const HtmlCtrlNotify& notify)
{
    switch (notify.code) {
    case HtmlCtrlNotify::PageSize: {
        ApplyPageStyle(notify);
        const QString title = control_->View().title();
        if (!title.isEmpty())
            setWindowTitle(title);
        if (QSize(notify.width, notify.height) != control_->size()) {
            const QPoint centre = frameGeometry().center();
            ResizeToPage(notify.width, notify.height);
            move(centre - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        }
        break;
    }
    case HtmlCtrlNotify::CloseWindow:
        port_.PostMessage(platform::WM_CLOSE);
        break;
    case HtmlCtrlNotify::EndDialog:
        done(IdOk);
        break;
    default:
        break;
    }
}

std::intptr_t CWebDlg::OnWindowMessage(std::uint32_t code, std::uintptr_t, std::intptr_t)
{
    if (code == platform::WM_CLOSE)
        close();
    return 0;
}

void CWebDlg::OnTimer(std::uint32_t) {}
