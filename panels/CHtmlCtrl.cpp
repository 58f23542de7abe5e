/*
 * Builds the browser control on a CHtmlPage whose navigations are first offered to the address
 * hook and then checked by the address policy. The page's permission, full-screen and
 * protocol-handler requests are denied, and two closing calls are published through a web channel
 * kept in the application script world. A finished load goes from the page's signal to
 * OnLoadFinished. That reads the page's window-custom meta in the application world before
 * OnDocumentComplete reports a size and completion through notify_. While a page loads,
 * frameTimer_ cycles the loading picture's frames over the hidden view. An abnormal end of the
 * page process hides the view and paints a failure text until the next Navigate.
 */
#include "panels/CHtmlCtrl.h"

#include "app/CGlobalOption.h"
#include "cl/CL_PictureFile.h"
#include "panels/CHtmlExternal.h"
#include "panels/CHtmlPage.h"
#include "panels/UrlCommandSignal.h"
#include "panels/WebAddressPolicy.h"
#include "panels/WebBrowserProfile.h"
#include "platform/MessagePort.h"
#include "platform/OpenUrlInBrowser.h"
#include "platform/PathLookup.h"

#include <QFile>
#include <QPainter>
#include <QWebChannel>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// BeforeNavigate refuses addresses beginning with this text once the hook has declined them; the
// test is case-sensitive, a rfind at position 0.
constexpr const char* ScriptCancelledPrefix = "javascript:void(0);";

// Reads the first meta element named exactly "window-custom"; runs in a world of its own,
// out of the page's reach.
constexpr const char* ReadWindowCustom = R"(
(function () {
  var metas = document.getElementsByTagName('meta');
  for (var i = 0; i < metas.length; ++i)
    if (metas[i].getAttribute('name') === 'window-custom')
      return metas[i].getAttribute('content') || '';
  return '';
})())";

// The channel to the program and the object on it, with every member a Qt object has,
// live in a world of their own: the page sees only its external object with the two
// closing calls, which reach that world as events on the document (shared by the worlds).
constexpr const char* ExternalObject = R"(
(function () {
  function call(name) { document.dispatchEvent(new Event('mardle-external-' + name)); }
  var external = { closeWindow: function () { call('closeWindow'); }, endDialog: function () { call('endDialog'); } };
  Object.defineProperty(window, 'external', { value: external, configurable: false, writable: false });
})();)";

// In the program's world: each call is passed on to the program, queued until the channel
// is up.
constexpr const char* ExternalChannel = R"(
(function () {
  var target = null, pending = [];
  function call(name) { if (target) target[name](); else pending.push(name); }
  ['closeWindow', 'endDialog'].forEach(function (name) {
    document.addEventListener('mardle-external-' + name, function () { call(name); });
  });
  new QWebChannel(qt.webChannelTransport, function (channel) {
    target = channel.objects.external;
    pending.splice(0).forEach(function (name) { target[name](); });
  });
})();)";

// Builds a script that runs as soon as each main-frame document is created, so the external object
// and its channel exist before the page's own scripts run; subframes get neither.
QWebEngineScript DocumentScript(const QString& name, QWebEngineScript::ScriptWorldId world, const QString& source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    return script;
}

// Reads the web channel's script library from Qt's resources, or yields an empty string when the
// resource cannot be opened.
QString WebChannelLibrary()
{
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return library.open(QIODevice::ReadOnly) ? QString::fromUtf8(library.readAll()) : QString();
}

} // namespace

// The page takes the shared profile and the view as parent. The navigation filter is set before
// any load, since CHtmlPage refuses every navigation while it has none.
CHtmlCtrl::CHtmlCtrl(QWidget* parent)
    : QWidget(parent), view_(new QWebEngineView(this)), page_(new CHtmlPage(&WebBrowserProfile::Get(), view_))
{
    view_->setPage(page_);
    page_->SetNavigationFilter([this](const QUrl& address, bool isMainFrame) { return BeforeNavigate(address, isMainFrame); });
    QWebEngineSettings* settings = page_->settings();
    // Turns off what a page could use to reach past the control: remote access from local content,
    // script-opened windows, the clipboard, insecure content, full screen, plugins and screen
    // capture.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    // Addresses of schemes the engine does not know ("Velmor://" among them) then reach the
    // page's navigation check like any other, which hands them to the hook and refuses
    // them; the engine would give an accepted one to the desktop, and none is accepted.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    DenyEveryPermission();
    InstallExternalObject();
    connect(page_, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { OnNewWindow(request); });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) { OnLoadFinished(ok); });
    connect(page_, &QWebEnginePage::titleChanged, this, [this](const QString& title) { OnTitleChanged(title); });
    // Only an abnormal end (a crash, a kill or a failed start) counts as a failure; a normal
    // termination changes nothing.
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    OnPageProcessEnded();
            });
    // A precise timer keeps each loading frame close to frameDelayMs_.
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { NextFrame(); });
}

// The page goes before the view and the control, as the engine wants.
CHtmlCtrl::~CHtmlCtrl()
{
    delete page_;
}

void CHtmlCtrl::DenyEveryPermission()
{
    // Each feature request is answered at once with a denial, so no prompt waits on the user.
    connect(page_, &QWebEnginePage::featurePermissionRequested, page_,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                page_->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    connect(page_, &QWebEnginePage::fullScreenRequested, page_,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(page_, &QWebEnginePage::registerProtocolHandlerRequested, page_,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
}

void CHtmlCtrl::InstallExternalObject()
{
    // The channel is parented to the page and CHtmlExternal to the channel, so both go with the
    // page. The two callbacks turn the page's calls into CloseWindow and EndDialog notifications.
    auto* channel = new QWebChannel(page_);
    channel->registerObject(QStringLiteral("external"),
                            new CHtmlExternal([this] { Notify(HtmlCtrlNotify::CloseWindow); },
                                              [this] { Notify(HtmlCtrlNotify::EndDialog); }, channel));
    // Publishing in the application world keeps the channel transport and the registered object
    // out of the page's main world.
    page_->setWebChannel(channel, QWebEngineScript::ApplicationWorld);
    // The main-world script defines window.external, whose calls dispatch document events. The
    // application-world script listens for those events and forwards them to the channel, queuing
    // any made before the channel connects.
    page_->scripts().insert(DocumentScript(QStringLiteral("external"), QWebEngineScript::MainWorld,
                                           QString::fromUtf8(ExternalObject)));
    page_->scripts().insert(DocumentScript(QStringLiteral("external channel"), QWebEngineScript::ApplicationWorld,
                                           WebChannelLibrary() + QString::fromUtf8(ExternalChannel)));
}

void CHtmlCtrl::SetHostFlags(std::uint32_t flags)
{
    hostFlags_ = flags;
    // The flags are stored and the scroll bars set at once: flags 12 (HostNoBorder |
    // HostNoScrollBars) turn them off, while 4 alone keeps them.
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, (flags & HostNoScrollBars) == 0);
}

void CHtmlCtrl::SetLoadingPicture(const std::string& file)
{
    // Earlier frames are dropped first, so a missing file leaves no picture. Frames are read until
    // the reader yields a null image; the first frame's delay serves for all, 150 ms when the file
    // gives none, and a still picture stops after one frame.
    frames_.clear();
    CL_PictureFile reader(QString::fromStdString(platform::PathLookup::Resolve(file).string()));
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        if (frames_.empty())
            frameDelayMs_ = reader.next_delay_ms() > 0 ? reader.next_delay_ms() : DefaultFrameDelayMs;
        frames_.push_back(frame);
        if (!reader.is_animation())
            break;
    }
}

void CHtmlCtrl::SetLoadingAni(bool wanted)
{
    // A repeated value does nothing. Turning the animation on starts it at once, which itself does
    // nothing without frames.
    if (wanted == loadingWanted_)
        return;
    loadingWanted_ = wanted;
    if (wanted)
        StartLoadingAni();
    else
        StopLoadingAni();
}

void CHtmlCtrl::SetBrowserVisible(bool visible)
{
    view_->setVisible(visible);
}

void CHtmlCtrl::SetShownOnlyLoaded(bool on)
{
    shownOnlyLoaded_ = on;
    // When on, the control is hidden from now on: OnDocumentComplete shows it, and a failed load
    // or an ended page process hides it again. When off, it is shown.
    setVisible(!on);
}

std::unique_ptr<IWebView> CHtmlCtrl::MakeView(QWidget* parent, platform::MessagePort* hookWindow)
{
    // Returns the view already set up for embedding: no border, no scroll bars, and hidden until
    // its first page completes.
    auto view = std::make_unique<CHtmlCtrl>(parent);
    view->SetHookWindow(hookWindow);
    view->SetHostFlags(HostNoBorder | HostNoScrollBars);
    view->SetShownOnlyLoaded(true);
    return view;
}

void CHtmlCtrl::Navigate(const std::string& address)
{
    const QUrl url(QString::fromStdString(address));
    // The engine would run a script address in the page without asking: those never load.
    if (url.scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0) {
        // The hook still sees a script address, but its answer is ignored here and the address
        // never loads.
        OfferToHook(address, hookWindow_.data());
        return;
    }
    // The engine starts a new page process for the new page.
    if (showingFailure_) {
        // Clearing the failure state shows the view again and repaints over the failure text; if
        // the new process fails too, OnPageProcessEnded sets the state back.
        showingFailure_ = false;
        view_->show();
        update();
    }
    view_->load(url);
}

bool CHtmlCtrl::OfferToHook(const std::string& address, platform::MessagePort* window) const
{
    return GetUrlCommandSignal().Emit(address, window);
}

// Refuses any address the hook takes or that starts with the cancelled-script prefix, then applies
// the address policy; whether the current page is local decides what it may open. Only an accepted
// main-frame load starts the loading picture, and only while the picture is wanted and not
// running, so subframe loads never hide the view.
bool CHtmlCtrl::BeforeNavigate(const QUrl& address, bool isMainFrame)
{
    const std::string text = address.toString().toStdString();
    if (OfferToHook(text, hookWindow_.data()) || text.rfind(ScriptCancelledPrefix, 0) == 0)
        return false;
    const bool fromLocalPage = WebAddressPolicy::IsLocalPage(page_->url());
    if (!WebAddressPolicy::MayNavigate(address, g_GlobalOption.GetPlatformFolder(), fromLocalPage))
        return false;
    if (isMainFrame && loadingWanted_ && !loadingRunning_)
        StartLoadingAni();
    return true;
}

// Each request carries its own address; a page never gets a window of its own.
void CHtmlCtrl::OnNewWindow(QWebEngineNewWindowRequest& request)
{
    // The hook gets the address without a hook window. When the hook declines, only a
    // user-initiated request is opened in the user's browser; any other request is left
    // unanswered, so no new page is made.
    const std::string address = request.requestedUrl().toString().toStdString();
    if (OfferToHook(address, nullptr))
        return;
    if (request.isUserInitiated())
        platform::OpenUrlInBrowser(address);
}

void CHtmlCtrl::OnLoadFinished(bool ok)
{
    // A failed load hides a control that is shown only when loaded, reports NavigateError and ends
    // the loading picture. Ending it also clears loadingWanted_, so later loads run without the
    // picture.
    if (!ok) {
        if (shownOnlyLoaded_)
            hide();
        Notify(HtmlCtrlNotify::NavigateError);
        if (loadingWanted_)
            StopLoadingAni();
        return;
    }
    // The script's result arrives later; the QPointer drops it if the control is gone by then, so
    // OnDocumentComplete runs only on a live control.
    const QPointer<CHtmlCtrl> alive(this);
    page_->runJavaScript(QString::fromUtf8(ReadWindowCustom), QWebEngineScript::ApplicationWorld,
                         [alive](const QVariant& content) {
                             if (alive != nullptr)
                                 alive->OnDocumentComplete(content.toString());
                         });
}

void CHtmlCtrl::OnDocumentComplete(const QString& windowCustom)
{
    // A window-custom value that FromWindowCustom turns into a size reaches the handler before
    // DocumentComplete, so the owner resizes before it learns that the page is done; a value with
    // no size sends nothing.
    if (const auto size = HtmlCtrlNotify::FromWindowCustom(windowCustom.toStdString()); size && notify_)
        notify_(*size);
    if (shownOnlyLoaded_)
        show();
    Notify(HtmlCtrlNotify::DocumentComplete);
    if (loadingWanted_)
        StopLoadingAni();
}

void CHtmlCtrl::OnTitleChanged(const QString& title)
{
    // Sizing titles are read only while the control has a parent widget and a handler; a title
    // that FromSizingTitle cannot use is ignored.
    if (parentWidget() == nullptr || !notify_)
        return;
    if (const auto size = HtmlCtrlNotify::FromSizingTitle(title.toStdString()))
        notify_(*size);
}

void CHtmlCtrl::OnPageProcessEnded()
{
    // The picture is stopped first, because StopLoadingAni shows the view, which must then be
    // hidden here.
    if (loadingRunning_)
        StopLoadingAni();
    showingFailure_ = true;
    view_->hide();
    if (shownOnlyLoaded_)
        hide();
    update();
    Notify(HtmlCtrlNotify::NavigateError);
}

void CHtmlCtrl::Notify(int code)
{
    // Sends a notification that carries only its code, its other fields left at their defaults;
    // without a handler it does nothing.
    if (!notify_)
        return;
    HtmlCtrlNotify notify;
    notify.code = code;
    notify_(notify);
}

void CHtmlCtrl::StartLoadingAni()
{
    // Without frames nothing happens and the view stays shown. Otherwise the view is hidden, the
    // widget paints frame 0 itself, and each timer tick advances one frame.
    if (frames_.empty())
        return;
    loadingRunning_ = true;
    currentFrame_ = 0;
    view_->hide();
    frameTimer_.start(frameDelayMs_);
    update();
}

// Once a page has loaded, later pages of the same control load without the picture.
void CHtmlCtrl::StopLoadingAni()
{
    view_->show();
    frameTimer_.stop();
    loadingRunning_ = false;
    // Clearing loadingWanted_, and not only loadingRunning_, keeps later navigations from starting
    // the picture again; SetLoadingAni(true) sets it once more.
    loadingWanted_ = false;
    update();
}

void CHtmlCtrl::NextFrame()
{
    // Wraps past the last frame: with 4 frames, frame 3 is followed by frame 0. The timer is
    // started only when frames exist.
    currentFrame_ = (currentFrame_ + 1) % static_cast<int>(frames_.size());
    update();
}

void CHtmlCtrl::paintEvent(QPaintEvent*)
{
    // The failure text comes before the loading picture. With neither one, nothing is painted and
    // the view over the control shows the page.
    if (showingFailure_) {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(PageFailureText));
        return;
    }
    if (!loadingRunning_ || frames_.empty())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), loadingBackground_);
    const QImage& frame = frames_[static_cast<std::size_t>(currentFrame_)];
    // Centres the frame on loadingBackground_: a 32×32 frame in a 400×300 control goes at (184,
    // 134).
    painter.drawImage(QPoint((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
}

void CHtmlCtrl::resizeEvent(QResizeEvent*)
{
    // The view always fills the control, so an owner sizes the page by sizing the control.
    view_->setGeometry(rect());
}
