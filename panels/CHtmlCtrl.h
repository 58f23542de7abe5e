#pragma once

#include "panels/HtmlCtrlNotify.h"
#include "panels/IWebDialog.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CHtmlPage;
class QWebEngineNewWindowRequest;
class QWebEngineView;

namespace platform {
class MessagePort;
}

// The browser control of the web dialogs and panels, on Qt WebEngine with a page and
// profile of the program's own. Every address is offered to the program's address hook
// before it loads and must then pass the address policy; a page's new windows go to the
// hook or, when the user asked for them, to the user's browser. It tells its owner what
// the page asks (size, closing) and shows a loading picture while a page loads. When the
// engine's page process cannot run (it did not start, or it ended), the control says that
// the page cannot be shown, and the program goes on.
class CHtmlCtrl : public QWidget, public IWebView {
public:
    // Host flags of the owners: no 3-D border, no scroll bars.
    static constexpr std::uint32_t HostNoBorder = 4;
    static constexpr std::uint32_t HostNoScrollBars = 8;
    static constexpr int DefaultFrameDelayMs = 150;
    static constexpr const char* PageFailureText = "无法显示该网页";

    using NotifyHandler = std::function<void(const HtmlCtrlNotify& notify)>;

    explicit CHtmlCtrl(QWidget* parent);
    ~CHtmlCtrl() override;

    // The factory the program installs for web views inside other windows.
    static std::unique_ptr<IWebView> MakeView(QWidget* parent, platform::MessagePort* hookWindow);
    QWidget& Widget() override { return *this; }

    void SetNotifyHandler(NotifyHandler handler) { notify_ = std::move(handler); }
    // The window the address hook acts on ("close myself").
    void SetHookWindow(platform::MessagePort* window) { hookWindow_ = window; }
    void SetHostFlags(std::uint32_t flags);
    // A picture file with one or more frames (a GIF); a missing file leaves none.
    void SetLoadingPicture(const std::string& file);
    bool HasLoadingPicture() const { return !frames_.empty(); }
    void SetLoadingAni(bool wanted);
    void SetBrowserVisible(bool visible);
    // The control shows only a page that has loaded: hidden until then, and again when a page
    // fails or its page process ends, so that its owner's own background shows in its place.
    void SetShownOnlyLoaded(bool on);
    void Navigate(const std::string& address) override;

    QWebEngineView& View() { return *view_; }
    bool IsLoadingRunning() const { return loadingRunning_; }
    bool IsShowingFailure() const { return showingFailure_; }
    int CurrentFrame() const { return currentFrame_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool BeforeNavigate(const QUrl& address, bool isMainFrame);
    bool OfferToHook(const std::string& address, platform::MessagePort* window) const;
    void OnNewWindow(QWebEngineNewWindowRequest& request);
    void OnLoadFinished(bool ok);
    void OnDocumentComplete(const QString& windowCustom);
    void OnTitleChanged(const QString& title);
    void OnPageProcessEnded();
    void DenyEveryPermission();
    void InstallExternalObject();
    void Notify(int code);
    void StartLoadingAni();
    void StopLoadingAni();
    void NextFrame();

    QWebEngineView* view_;
    CHtmlPage* page_;
    NotifyHandler notify_;
    QPointer<platform::MessagePort> hookWindow_;
    std::uint32_t hostFlags_ = 0;
    bool loadingWanted_ = false;
    bool loadingRunning_ = false;
    bool showingFailure_ = false;
    bool shownOnlyLoaded_ = false;
    QColor loadingBackground_{0xD2, 0xEA, 0xF6};
    std::vector<QImage> frames_;
    int frameDelayMs_ = DefaultFrameDelayMs;
    int currentFrame_ = 0;
    QTimer frameTimer_;
};
