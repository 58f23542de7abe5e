/*
 * Drives real web engine pages through the client's web classes: CWebDlg dialogs over the started
 * client, CHtmlCtrl controls on their own, CHtmlDlg match-page dialogs and the side panel's web
 * view. Each page is written as a file under the platform folder's html/test and loaded by its
 * file address. The engine works asynchronously, so the tests poll its results with WaitUntil:
 * titles set by script, notify codes, sizes and visibility. A recording launcher stands in for the
 * desktop browser throughout, so any address that leaves for it can be checked.
 */
#include "panels/CHtmlCtrl.h"
#include "panels/CHtmlDlg.h"
#include "panels/CGameFrameControl.h"
#include "panels/CWebDlg.h"
#include "panels/UrlCommandSignal.h"
#include "panels/WebEngineSandbox.h"
#include "platform/OpenUrlInBrowser.h"
#include "tests/app/ClientTestSupport.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

// Upper bound for the modal cases: after this long the guard timer ends the dialog with -1, so a
// page that never answers fails its check instead of blocking the run.
constexpr int PageTimeoutMs = 60000;

// Real web dialogs on test pages written into the staged platform folder.
class WebDialogTest : public StartedClientTest<CGameClientDlg> {
protected:
    void SetUp() override
    {
        // The launcher is set before Start and reset after the base TearDown, so it covers the
        // client's whole life.
        platform::SetBrowserLauncher([this](const std::string& address) {
            browsed.push_back(address);
            return true;
        });
        Start();
    }
    void TearDown() override
    {
        StartedClientTest::TearDown();
        platform::SetBrowserLauncher({});
    }

    // A page of the platform folder's "html/test/"; its file address.
    std::string Page(const std::string& name, const std::string& html)
    {
        // The folder is made on first use, and a page written again under the same name replaces
        // the old one.
        const fs::path folder = tree.PlatformFolder() / "html" / "test";
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << html;
        return QUrl::fromLocalFile(QString::fromStdString((folder / name).string())).toString().toStdString();
    }

    std::unique_ptr<CWebDlg> OpenDialog(const std::string& address, const QRect& page = QRect(0, 0, 300, 200))
    {
        // The dialog is parented to the client dialog and given its message port. SetPageInfo,
        // then Create, then show is the order the client itself follows for a named dialog.
        auto web = std::make_unique<CWebDlg>(dialog, &dialog->GetMessagePort());
        web->SetPageInfo(address, "测试", page);
        web->Create();
        web->show();
        return web;
    }

    std::vector<std::string> browsed;
};

// A control on its own that writes down what it tells its owner.
struct RecordingControl {
    RecordingControl()
    {
        owner.resize(300, 200);
        // The control is a Qt child of owner, so the raw pointer stays valid as long as the struct
        // does.
        control = new CHtmlCtrl(&owner);
        control->setGeometry(0, 0, 300, 200);
        // Every notify is kept in arrival order, so a test can check which codes came and how
        // often.
        control->SetNotifyHandler([this](const HtmlCtrlNotify& notify) { codes.push_back(notify.code); });
        owner.show();
    }
    bool Completed() const { return std::count(codes.begin(), codes.end(), HtmlCtrlNotify::DocumentComplete) > 0; }

    QWidget owner;
    CHtmlCtrl* control;
    std::vector<int> codes;
};

// %s receives the script. setTimeout with 0 runs it after onload returns, so the page has finished
// loading by the time the script acts.
constexpr const char* OnLoad = "<html><head><title>t</title></head><body onload=\"setTimeout(function () { %s }, 0)\">"
                               "<p>page</p></body></html>";

std::string PageCalling(const std::string& script)
{
    // The buffer fits the template plus scripts as short as these; snprintf cuts off anything
    // longer.
    char html[512];
    std::snprintf(html, sizeof html, OnLoad, script.c_str());
    return html;
}

TEST_F(WebDialogTest, APageClosesItsOwnDialogByItsCallOrThePlatformAddress)
{
    // Three ways to close: the external call, the platform address as written, and the same
    // address in lower case with a trailing slash. The third shows the address matches regardless
    // of case and that slash.
    const char* scripts[] = {"external.closeWindow();", "location.href = 'Velmor://CloseMyself';",
                             "location.href = 'velmor://closemyself/';"};
    int index = 0;
    for (const char* script : scripts) {
        const auto web = OpenDialog(Page("close" + std::to_string(index++) + ".html", PageCalling(script)));
        ASSERT_TRUE(web->isVisible());
        EXPECT_TRUE(WaitUntil([&] { return !web->isVisible(); })) << script;
    }
    // Only each web dialog closes; the client's main dialog stays shown.
    EXPECT_TRUE(dialog->isVisible());
}

// A page lists every call it can reach: its external object's and, where a channel to
// the program is open to it, every member of every object published on it.
TEST_F(WebDialogTest, APageSeesOnlyItsTwoCalls)
{
    RecordingControl page;
    page.control->Navigate(Page("listing.html", R"(<html><head><title>t</title><script>
function show(names) { document.title = 'seen:' + names.sort().join(','); }
var seen = Object.keys(window.external).map(function (name) { return 'external.' + name; });
if (typeof qt !== 'undefined' && qt.webChannelTransport)
  new QWebChannel(qt.webChannelTransport, function (channel) {
    for (var object in channel.objects)
      for (var member in channel.objects[object]) seen.push(object + '.' + member);
    show(seen);
  });
else
  show(seen);
</script></head><body>page</body></html>)"));
    ASSERT_TRUE(WaitUntil([&] { return page.control->View().title().startsWith("seen:"); }));
    // The sorted list must be exactly the two external calls, with no other member of external and
    // nothing published on a web channel within the page's reach.
    EXPECT_EQ(page.control->View().title().toStdString(), "seen:external.closeWindow,external.endDialog");
}

// As root the engine cannot start its sandbox and would end the process on the first page
// (every page of these tests, run as root in CI, shows it does not). The program's start
// says nothing of it; the engine's start says it once.
TEST(WebEngineSandbox, AsRootTheEngineStartsWithoutItsSandboxAndTheLogSaysSoWhenItStarts)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root runs the engine without its sandbox";
    // Clearing the variable first shows that Prepare itself sets it to 1.
    unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    testing::internal::CaptureStderr();
    WebEngineSandbox::Prepare();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(std::getenv("QTWEBENGINE_DISABLE_SANDBOX"), "1");
    testing::internal::CaptureStderr();
    WebEngineSandbox::Announce();
    // Called twice to check that the warning is written at most once.
    WebEngineSandbox::Announce();
    const std::string said = testing::internal::GetCapturedStderr();
    // The browser tests' own engine may have started before: then it was said already.
    EXPECT_TRUE(said.empty() || said == std::string(WebEngineSandbox::RootWarning) + "\n") << said;
}

// A page process that ends (or never starts) leaves the dialog saying so, and the next
// page is shown again.
TEST_F(WebDialogTest, AWebDialogWhosePageProcessEndedSaysThePageCannotBeShown)
{
    const auto web = OpenDialog(Page("process.html", "<html><head><title>process</title></head><body>p</body></html>"));
    auto* control = web->findChild<CHtmlCtrl*>();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return control->View().title() == "process"; }));
    ASSERT_GT(control->View().page()->renderProcessPid(), 0);
    // SIGKILL ends the render process at once, as a crash would, and the control must notice this
    // by itself.
    kill(static_cast<pid_t>(control->View().page()->renderProcessPid()), SIGKILL);
    ASSERT_TRUE(WaitUntil([&] { return control->IsShowingFailure(); }));
    // The failure notice takes the view's place inside the control, while the web dialog and the
    // client stay open.
    EXPECT_FALSE(control->View().isVisible());
    EXPECT_TRUE(web->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    // A new navigation must bring the view back and clear the failure.
    web->Navigate(Page("again.html", "<html><head><title>again</title></head><body>a</body></html>"));
    EXPECT_TRUE(WaitUntil([&] { return control->View().title() == "again"; }));
    EXPECT_FALSE(control->IsShowingFailure());
    EXPECT_TRUE(control->View().isVisible());
}

TEST_F(WebDialogTest, EndDialogEndsAModalDialogWithOkAndCloseWindowWithout)
{
    struct ModalCase {
        const char* script;
        int result;
    };
    // endDialog ends the modal dialog with 1 and closeWindow with 0.
    const ModalCase cases[] = {{"external.endDialog();", 1}, {"external.closeWindow();", 0}};
    int index = 0;
    for (const ModalCase& c : cases) {
        // With no parent and no message port, this dialog stands on its own.
        CWebDlg web(nullptr, nullptr);
        web.Navigate(Page("modal" + std::to_string(index++) + ".html", PageCalling(c.script)));
        QTimer guard;
        guard.setSingleShot(true);
        // The guard's slot runs in the dialog's context and ends it with -1, a value neither page
        // call gives.
        QObject::connect(&guard, &QTimer::timeout, &web, [&web] { web.done(-1); });
        guard.start(PageTimeoutMs);
        EXPECT_EQ(web.DoModal(), c.result) << c.script;
    }
}

TEST_F(WebDialogTest, APageSizesItsDialogWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct SizeCase {
        const char* head;
        QSize page;
        bool frameless;
    };
    // A page states its size in the window-custom meta, either as width=...&height=... or as a
    // bare w,h pair; a page without that meta can state it in its title. The removeStyle value of
    // the fourth case takes away the caption. A 90000 by 90000 request is cut so the framed dialog
    // fits the available area: the dialog adds 6 by 28 to its page, so the page gets the screen's
    // size minus that.
    const SizeCase cases[] = {
        {"<meta name='window-custom' content='width=420&height=260&vScroll=0'>", QSize(420, 260), false},
        {"<meta name='window-custom' content='380,240'>", QSize(380, 240), false},
        {"<title>width=360&height=220</title>", QSize(360, 220), false},
        {"<meta name='window-custom' content='width=400&height=250&removeStyle=8388608'>", QSize(400, 250), true},
        {"<meta name='window-custom' content='width=90000&height=90000'>",
         QSize(screen.width() - 6, screen.height() - 28), false},
    };
    int index = 0;
    for (const SizeCase& c : cases) {
        const auto web = OpenDialog(
            Page("size" + std::to_string(index++) + ".html", std::string("<html><head>") + c.head + "</head><body>x</body></html>"));
        // The size comes only once the page has loaded, so it is polled rather than read at once.
        EXPECT_TRUE(WaitUntil([&] { return web->Control()->size() == c.page; })) << c.head;
        EXPECT_EQ((web->WindowStyle() & WS_CAPTION) == 0, c.frameless) << c.head;
        EXPECT_LE(web->width(), screen.width()) << c.head;
    }
}

TEST_F(WebDialogTest, AMissingFileIsANavigationError)
{
    RecordingControl page;
    // This file is missing from the platform folder, so the control must send NavigateError and
    // nothing else, not even DocumentComplete.
    page.control->Navigate(QUrl::fromLocalFile(QString::fromStdString((tree.PlatformFolder() / "html" / "missing.html").string()))
                               .toString()
                               .toStdString());
    EXPECT_TRUE(WaitUntil([&] { return !page.codes.empty(); }));
    EXPECT_THAT(page.codes, ElementsAre(HtmlCtrlNotify::NavigateError));
}

TEST_F(WebDialogTest, RefusedAddressesNeverLoadAndPlatformAddressesGoToTheHookOnly)
{
    std::vector<std::string> offered;
    // The hook answers false every time. Each refused address, the outside file included, must be
    // offered to it before the next address is tried.
    GetUrlCommandSignal().Connect([&offered](const std::string& address, platform::MessagePort*) {
        offered.push_back(address);
        return false;
    });
    // The parent of the platform folder, so this file lies outside it.
    const fs::path outside = tree.PlatformFolder().parent_path() / "outside.html";
    std::ofstream(outside) << "<title>outside</title>";
    const std::string good = Page("good.html", "<html><head><title>good</title></head><body>good</body></html>");

    RecordingControl page;
    const std::string refused[] = {
        QUrl::fromLocalFile(QString::fromStdString(outside.string())).toString().toStdString(),
        "mardle-test://run",
        "Velmor://Unknown",
        "javascript:document.title='ran'",
        "javascript:void(0);document.title='ran'",
        "data:text/html,<title>data</title>",
    };
    // One at a time: a new address cancels one the engine has not started yet.
    for (const std::string& address : refused) {
        const std::size_t before = offered.size();
        page.control->Navigate(address);
        EXPECT_TRUE(WaitUntil([&] { return offered.size() > before; })) << address;
    }
    page.control->Navigate(good);
    ASSERT_TRUE(WaitUntil([&] { return page.Completed(); }));
    // The good page still loads, and completes exactly once, after all the refused ones. None of
    // those replaced it, and none reached the browser.
    EXPECT_EQ(page.control->View().url().toString().toStdString(), good);
    EXPECT_EQ(page.control->View().title(), "good");
    EXPECT_EQ(std::count(page.codes.begin(), page.codes.end(), HtmlCtrlNotify::DocumentComplete), 1);
    EXPECT_TRUE(browsed.empty());
}

void ClickAt(QWebEngineView& view, const QPoint& at)
{
    // The events go to the view's focus proxy when it has one, otherwise to the view itself; the
    // press and release together make one left click.
    QWidget* target = view.focusProxy() != nullptr ? view.focusProxy() : &view;
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

TEST_F(WebDialogTest, NewWindowsReachTheBrowserOnlyFromAUsersClick)
{
    RecordingControl page;
    // The onload window.open has no user click behind it, so it must not reach the browser. The
    // link fills the page, so a click at (50, 50) lands on it, and its _blank target asks for a
    // new window.
    page.control->Navigate(Page("links.html", "<html><head><title>links</title></head>"
                                              "<body style='margin:0' onload=\"window.open('http://example.org/popup')\">"
                                              "<a target='_blank' href='http://example.org/new?a=1' "
                                              "style='display:block;width:300px;height:200px'>new</a></body></html>"));
    ASSERT_TRUE(WaitUntil([&] { return page.Completed(); }));
    ClickAt(page.control->View(), QPoint(50, 50));
    EXPECT_TRUE(WaitUntil([&] { return !browsed.empty(); }));
    // Exactly one address reached the browser, the clicked link's, and the dialog's own page
    // stayed where it was.
    EXPECT_THAT(browsed, ElementsAre("http://example.org/new?a=1"));
    EXPECT_EQ(page.control->View().title(), "links");
}

// The match pages' dialog: framed the page sits below the title band, frameless it fills
// the dialog; the generated loading picture runs until the page is there; a page given
// after creation shows at once.
TEST_F(WebDialogTest, AnHtmlDialogTakesThePagesSizeAndFrame)
{
    struct FrameCase {
        const char* head;
        QSize page;
        bool frameless;
    };
    const FrameCase cases[] = {
        {"<meta name='window-custom' content='380,240'>", QSize(380, 240), false},
        {"<meta name='window-custom' content='width=400&height=250&removeStyle=8388608'>", QSize(400, 250), true},
        {"<title>width=360&height=220</title>", QSize(360, 220), false},
    };
    int index = 0;
    for (const FrameCase& c : cases) {
        CHtmlDlg web(dialog);
        // SetPageInfo takes the address, the page width and height, and the title. The 345x230
        // given here gives way to the size the page states once it has loaded.
        web.SetPageInfo(Page("html" + std::to_string(index++) + ".html",
                             std::string("<html><head>") + c.head + "</head><body>x</body></html>"),
                        345, 230, "比赛详情");
        web.show();
        ASSERT_NE(web.Control(), nullptr);
        EXPECT_TRUE(web.Control()->HasLoadingPicture()) << "the generated loading picture";
        EXPECT_TRUE(WaitUntil([&] { return web.Control()->size() == c.page; })) << c.head;
        EXPECT_EQ(web.IsFrameless(), c.frameless) << c.head;
        // Framed, the page sits 3 pixels in and 25 down, and the dialog is 6 by 28 larger than the
        // page. Frameless, the page starts at the corner and the dialog is exactly the page's
        // size.
        const QRect placed = c.frameless ? QRect(QPoint(0, 0), c.page) : QRect(QPoint(3, 25), c.page);
        EXPECT_EQ(web.Control()->geometry(), placed) << c.head;
        EXPECT_EQ(web.size(), placed.size() + (c.frameless ? QSize(0, 0) : QSize(6, 28))) << c.head;
        EXPECT_EQ((web.WindowStyle() & WS_CAPTION) == 0, c.frameless) << c.head;
        // The loading picture must stop once the page is there.
        EXPECT_TRUE(WaitUntil([&] { return !web.Control()->IsLoadingRunning(); })) << c.head;
    }

    CHtmlDlg web(dialog);
    web.SetPageInfo(Page("first.html", "<title>first</title>"), 200, 100, "");
    web.show();
    // Before its page loads, the dialog already has the given 200x100 plus the 6x28 frame.
    EXPECT_EQ(web.size(), QSize(206, 128));
    ASSERT_TRUE(WaitUntil([&] { return web.Control()->View().title() == "first"; }));
    // On a shown dialog a new page info navigates at once and resizes: 300x150 plus 6x28 gives
    // 306x178.
    web.SetPageInfo(Page("second.html", "<title>second</title>"), 300, 150, "颁奖方案");
    EXPECT_TRUE(WaitUntil([&] { return web.Control()->View().title() == "second"; }));
    EXPECT_EQ(web.size(), QSize(306, 178));
}

// The side panel's web view, made once the table has shown its first frame, loads the side
// page of the options with its placeholders filled.
class SideWebViewTest : public WebDialogTest {
protected:
    void SetUp() override
    {
        // The side page, the changed options and the view factory are all in place before
        // WebDialogTest::SetUp starts the client, so the started client sees them.
        sidePage = Page("side.html", "<html><head><title>side</title></head><body>side</body></html>");
        const fs::path config = tree.GameFolder() / "Config.ini";
        std::ifstream in(config, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t line = text.find("Adv1Url=");
        ASSERT_NE(line, std::string::npos);
        // Replaces everything from the key to the end of its line, keeping the newline; $GameId$
        // is left for the client to fill.
        text.replace(line, text.find('\n', line) - line, "Adv1Url=" + sidePage + "?game=$GameId$");
        std::ofstream(config, std::ios::binary | std::ios::trunc) << text;
        SetWebViewFactory(&CHtmlCtrl::MakeView);
        WebDialogTest::SetUp();
    }
    void TearDown() override
    {
        WebDialogTest::TearDown();
        SetWebViewFactory(nullptr);
    }

    std::string sidePage;
};

TEST_F(SideWebViewTest, TheSidePanelsWebViewLoadsTheSidePage)
{
    CGameFrameControl* panel = dialog->GetFacePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return panel->GetWebView() != nullptr; })) << "no web view after the table's first frame";
    IWebView* view = panel->GetWebView();
    // A second CreateWebView must keep the view already made.
    panel->CreateWebView();
    EXPECT_EQ(panel->GetWebView(), view) << "one web view";
    // The cast holds because the view factory set in SetUp is CHtmlCtrl::MakeView.
    auto& control = static_cast<CHtmlCtrl&>(view->Widget());
    ASSERT_TRUE(WaitUntil([&] { return control.View().title() == "side"; }));
    // The placeholder in the options' address has been filled with the dialog's game id.
    EXPECT_EQ(control.View().url().toString().toStdString(), sidePage + "?game=" + std::to_string(dialog->GetGameId()));
    EXPECT_EQ(control.parentWidget(), panel);
}

// Until its page has loaded, and after a page that cannot be loaded, the side view is hidden:
// the panel's own background shows there, never an empty or failed page.
TEST_F(SideWebViewTest, TheSideViewShowsOnlyALoadedPage)
{
    CGameFrameControl* panel = dialog->GetFacePanel();
    ASSERT_TRUE(WaitUntil([&] { return panel->GetWebView() != nullptr; })) << "no web view after the table's first frame";
    auto& control = static_cast<CHtmlCtrl&>(panel->GetWebView()->Widget());
    EXPECT_TRUE(control.isHidden()) << "shown before its page loaded";
    ASSERT_TRUE(WaitUntil([&] { return !control.isHidden(); })) << "the side page did not show";
    EXPECT_EQ(control.View().title(), "side");

    bool failed = false;
    // failed follows the last loadFinished, so it becomes true only after a load that failed.
    QObject::connect(&control.View(), &QWebEngineView::loadFinished, [&failed](bool ok) { failed = !ok; });
    std::string missing = sidePage;
    // "side.html" is 9 characters long; its last occurrence becomes missing.html, an address in
    // the same folder.
    missing.replace(missing.rfind("side.html"), 9, "missing.html");
    control.Navigate(missing);
    ASSERT_TRUE(WaitUntil([&] { return failed; })) << "the missing page did not fail";
    EXPECT_TRUE(control.isHidden()) << "a failed page shows";
}

} // namespace

namespace {

bool IsMagenta(QRgb pixel)
{
    // The low 24 bits hold red, green and blue; the alpha byte is masked off, so a magenta pixel
    // counts whatever its alpha.
    return (pixel & 0xFFFFFF) == 0xFF00FF;
}

// The pixels a window shows: those its native window's shape keeps.
int VisibleMagentaCorners(QWidget& window)
{
    const QImage drawn = window.grab().toImage();
    // An empty region stands for no shape, in which case every pixel counts as shown.
    const QRegion shape = window.windowHandle() != nullptr ? window.windowHandle()->mask() : QRegion();
    const QRect whole = window.rect();
    int magenta = 0;
    // Only the four corner pixels are checked. A corner counts when the shape keeps it and it is
    // drawn magenta.
    for (const QPoint corner : {whole.topLeft(), whole.topRight(), whole.bottomLeft(), whole.bottomRight()})
        if ((shape.isEmpty() || shape.contains(corner)) && IsMagenta(drawn.pixel(corner)))
            ++magenta;
    return magenta;
}

} // namespace

// The dialog's rounded corners stay cut out once its page has loaded, when the browser has
// made the window's native surface again.
TEST_F(WebDialogTest, TheCornersStayCutOutAfterThePageLoads)
{
    const auto web = OpenDialog(Page("corners.html", "<html><head><title>t</title></head><body>x</body></html>"));
    bool loaded = false;
    QObject::connect(&web->Control()->View(), &QWebEngineView::loadFinished, [&loaded](bool ok) { loaded = ok; });
    ASSERT_TRUE(WaitUntil([&] { return loaded; }));
    // Runs the pending events before the window is grabbed.
    QCoreApplication::processEvents();
    EXPECT_EQ(VisibleMagentaCorners(*web), 0);
    // A native window made again (as the browser's surface asks) keeps the shape.
    web->setWindowFlags(web->windowFlags());
    // setWindowFlags hides a widget, so the dialog must be shown again before its corners are
    // checked.
    web->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(VisibleMagentaCorners(*web), 0) << "after the native window was made again";
}
