#include "panels/CHtmlDlg.h"

#include "app/CGlobalOption.h"
#include "app/CenterWindow.h"
#include "panels/CHtmlCtrl.h"
#include "panels/CWebDlg.h"
#include "panels/HtmlCtrlNotify.h"
#include "panels/WebDialogFrame.h"

#include <QWebEngineView>

CHtmlDlg::CHtmlDlg(QWidget* parent) : CSkinDialog(parent)
{
    // The frame's corner pictures give the window its rounded shape.
    SetUseRegion(true);
}

// The control outlives this part of the dialog (it goes with the widget's children), so
// whatever it tells from now on must not reach the dialog.
CHtmlDlg::~CHtmlDlg()
{
    if (control_ != nullptr)
        control_->SetNotifyHandler({});
}

// Once the control exists a new page shows at once: the dialog is reused for each page.
void CHtmlDlg::SetPageInfo(const std::string& address, int width, int height, const std::string& title)
{
    const bool newAddress = !address.empty() && address != address_;
    if (!address.empty())
        address_ = address;
    if (!title.empty())
        title_ = title;
    page_ = QSize(width, height);
    if (control_ == nullptr)
        return;
    setWindowTitle(QString::fromStdString(title_));
    ResizeToPage(width, height);
    if (newAddress)
        control_->Navigate(address_);
}

bool CHtmlDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    if (!title_.empty())
        setWindowTitle(QString::fromStdString(title_));
    control_ = new CHtmlCtrl(this);
    control_->SetNotifyHandler([this](const HtmlCtrlNotify& notify) { OnNotify(notify); });
    control_->SetHostFlags(CWebDlg::DefaultHostFlags);
    control_->SetLoadingPicture(g_GlobalOption.GetPlatformFolder() + LoadingPicture);
    control_->SetLoadingAni(control_->HasLoadingPicture());
    control_->show();
    ResizeToPage(page_.width(), page_.height());
    if (!address_.empty())
        control_->Navigate(address_);
    return true;
}

void CHtmlDlg::SetFrameless(bool frameless)
{
    if (frameless == frameless_)
        return;
    frameless_ = frameless;
    web_dialog_frame::SetCaptionShown(*this, !frameless);
    PlaceControl();
}

// The page's size within the screen, the frame around it, and the dialog centred.
void CHtmlDlg::ResizeToPage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const QMargins frame = frameless_ ? QMargins()
                                      : QMargins(FrameLeft, FrameTop, FrameWidth - FrameLeft, FrameHeight - FrameTop);
    resize(web_dialog_frame::ClampPageSize(*this, QSize(width, height), frame).grownBy(frame));
    PlaceControl();
    CenterWindowOver(*this, parentWidget());
}

void CHtmlDlg::PlaceControl()
{
    if (control_ == nullptr)
        return;
    control_->setGeometry(frameless_ ? rect()
                                     : QRect(FrameLeft, FrameTop, width() - FrameWidth, height() - FrameHeight));
}

void CHtmlDlg::resizeEvent(QResizeEvent* event)
{
    PlaceControl();
    CSkinDialog::resizeEvent(event);
}

// Only the page's size request is answered: the title, the border and the size.
void CHtmlDlg::OnNotify(const HtmlCtrlNotify& notify)
{
    if (notify.code != HtmlCtrlNotify::PageSize)
        return;
    const QString title = control_->View().title();
    if (!title.isEmpty())
        setWindowTitle(title);
    page_ = QSize(notify.width, notify.height);
    SetFrameless(notify.removeStyle == HtmlCtrlNotify::BorderStyle);
    ResizeToPage(page_.width(), page_.height());
}
