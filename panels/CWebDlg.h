#pragma once

#include "panels/IWebDialog.h"
#include "platform/MessagePort.h"
#include "platform/MessageReceiver.h"
#include "skin/CSkinDialog.h"

#include <QMargins>
#include <QRect>
#include <string>

class CHtmlCtrl;
struct HtmlCtrlNotify;

// A skinned dialog around one browser control: the named and modal web dialogs of the
// frame. The page may size it (within the screen), take its title band away and close it
// through its two calls or the platform's close address.
class CWebDlg : public CSkinDialog, public IWebDialog, public platform::MessageReceiver {
public:
    static constexpr const char* LoadingPicture = "Res/Common/common_html_loading.gif";
    static constexpr std::uint32_t DefaultHostFlags = 12;

    CWebDlg(QWidget* parent, platform::MessagePort* parentPort, bool noFrame = false);
    ~CWebDlg() override;

    // The factory the program installs.
    static std::unique_ptr<IWebDialog> Make(QWidget* parent, platform::MessagePort* parentPort);

    void SetPageInfo(const std::string& address, const std::string& title, const QRect& page) override;
    void Navigate(const std::string& address) override;
    bool IsCreated() const override { return control_ != nullptr; }
    void Create() override;
    int DoModal() override;
    QDialog& Window() override { return *this; }

    virtual void ResizeToPage(int width, int height);
    CHtmlCtrl* Control() const { return control_; }
    platform::MessagePort& Port() { return port_; }

    std::intptr_t OnWindowMessage(std::uint32_t code, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnTimer(std::uint32_t timerId) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnNotify(const HtmlCtrlNotify& notify);

    platform::MessagePort port_;
    CHtmlCtrl* control_ = nullptr;
    std::string address_;
    QString title_;
    QRect page_{0, 0, 500, 500};
    QMargins margins_{3, 25, 3, 3};
    bool noFrame_;
};
