/*
 * Tests the game frame application: platform addresses that close the window or its parent,
 * message box icons and unattended answers, the message pump with quitting, library timers and
 * library exceptions, startup without a main dialog, and the Chinese texts of Qt's standard
 * dialogs. The fixture prepares a ScriptedApp with a one-entry argument list and links a window
 * port to a parent port, each backed by a receiver that records the message codes delivered to it.
 * Closes and posted messages reach the receivers only through the event loop, so tests run
 * processEvents or PumpMessage before checking. Message box tests set MARDLE_MESSAGEBOX_ANSWER and
 * unset it afterwards, so later boxes wait for a click or their timeout instead.
 */
#include "tests/app/ClientTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StagedTree.h"

#include "skin/CSkinButton.h"
#include "skin/CSkinDialogTemplate.h"
#include "skin/SkinMessageBox.h"
#include "cl/CL_Exception.h"
#include "cl/CL_System.h"
#include "cl/CL_Timer.h"
#include "platform/MessagePort.h"
#include "platform/WindowMessageCodes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>

namespace {

// Records each window message code a port delivers, in order, so a test can tell whether a close
// reached this port; timers are ignored.
struct ClosingWindow : platform::MessageReceiver {
    std::vector<std::uint32_t> codes;
    std::intptr_t OnWindowMessage(std::uint32_t code, std::uintptr_t, std::intptr_t) override
    {
        codes.push_back(code);
        return 0;
    }
    void OnTimer(std::uint32_t) override {}
};

class AppObjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Static storage gives argv writable characters that last past SetUp.
        static char name[] = "Mardle";
        static char* argv[] = {name, nullptr};
        app.PrepareRun(1, argv);
        window.SetParentPort(&parent);
    }

    ScriptedApp app;
    ClosingWindow windowReceiver;
    ClosingWindow parentReceiver;
    // The ports are declared after the receivers they bind to, so those receivers are constructed
    // first and destroyed last.
    platform::MessagePort window{windowReceiver};
    platform::MessagePort parent{parentReceiver};
};

TEST_F(AppObjectTest, PlatformAddresses)
{
    struct Case {
        const char* url;
        int handled;
        bool closesWindow;
        bool closesParent;
    };
    // Scheme and command match without regard to case, surrounding spaces or trailing slashes, and
    // text after a colon is accepted. An empty command, an unknown command, another scheme or an
    // empty string is not handled and closes nothing.
    const Case cases[] = {
        {"Velmor://CloseMyself/", 1, true, false},
        {"velmor://closemyself", 1, true, false},
        {"  Velmor://CloseMyself//  ", 1, true, false},
        {"Velmor://", 0, false, false},
        {"Velmor:///", 0, false, false},
        {"Velmor://CloseParentWnd:7", 1, false, true},
        {"VELMOR://CLOSEPARENTWND", 1, false, true},
        {"Velmor://RequestLookon:42", 0, false, false},
        {"http://CloseMyself", 0, false, false},
        {"", 0, false, false},
    };
    for (const auto& each : cases) {
        windowReceiver.codes.clear();
        parentReceiver.codes.clear();
        EXPECT_EQ(app.OnPlatformUrl(each.url, &window), each.handled) << each.url;
        // The close is queued rather than delivered at once, so pending events run before the
        // receivers are checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(!windowReceiver.codes.empty(), each.closesWindow) << each.url;
        EXPECT_EQ(!parentReceiver.codes.empty(), each.closesParent) << each.url;
        if (each.closesWindow) {
            EXPECT_EQ(windowReceiver.codes.front(), platform::WM_CLOSE);
        }
    }
    // A null address is refused as unhandled.
    EXPECT_EQ(app.OnPlatformUrl(nullptr, &window), 0);
}

TEST_F(AppObjectTest, CloseParentWithoutParentIsStillHandled)
{
    platform::MessagePort orphan(windowReceiver);
    // A window with no parent still counts the parent close as handled.
    EXPECT_EQ(app.OnPlatformUrl("Velmor://CloseParentWnd:1", &orphan), 1);
    {
        // The parent port's lifetime ends with this block; the next close must still be handled
        // and reach no receiver.
        platform::MessagePort goneParent(parentReceiver);
        orphan.SetParentPort(&goneParent);
    }
    EXPECT_EQ(app.OnPlatformUrl("Velmor://CloseParentWnd", &orphan), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(parentReceiver.codes.empty());
}

TEST_F(AppObjectTest, MessageBoxIcons)
{
    // Yes/No styles get the question icon, OK styles the exclamation icon, and a style that
    // already names an icon keeps it.
    EXPECT_EQ(CGameFrameApp::StyleWithDefaultIcon(MB_YESNO), MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(CGameFrameApp::StyleWithDefaultIcon(MB_YESNOCANCEL), MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(CGameFrameApp::StyleWithDefaultIcon(MB_OK), MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(CGameFrameApp::StyleWithDefaultIcon(MB_OKCANCEL), MB_OKCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(CGameFrameApp::StyleWithDefaultIcon(MB_YESNO | MB_ICONERROR), MB_YESNO | MB_ICONERROR);
}

// The application's own box flow, without the scripted answers of the other tests.
class PlainApp : public CGameFrameApp {
public:
    CGameFrameDlg* CreateMainDialog() override { return nullptr; }
};

TEST(AppMessageBoxTest, UnattendedBoxesGiveTheirDefaultOrTheGivenAnswer)
{
    PlainApp app;
    // With "default" the box returns its default button, so MB_DEFBUTTON2 on Yes/No gives IDNO.
    setenv("MARDLE_MESSAGEBOX_ANSWER", "default", 1);
    EXPECT_EQ(app.DoMessageBox("ok", MB_OK, 0), IDOK);
    EXPECT_EQ(app.DoMessageBox("no", MB_YESNO | MB_DEFBUTTON2, 0), IDNO);
    EXPECT_EQ(app.DoMessageBox("yes", MB_YESNO, 0), IDYES);
    // A numeric answer is returned as given even against the default button; here it yields IDYES.
    setenv("MARDLE_MESSAGEBOX_ANSWER", "6", 1);
    EXPECT_EQ(app.DoMessageBox("given", MB_YESNO | MB_DEFBUTTON2, 0), IDYES);
    // Unset so that later tests' boxes are not answered automatically.
    unsetenv("MARDLE_MESSAGEBOX_ANSWER");
}

TEST(AppMessageBoxTest, OutsideTextIsShownAsPlainText)
{
    unsetenv("MARDLE_MESSAGEBOX_ANSWER");
    // Markup and a platform address must come back unchanged as the box's text, showing they are
    // not rendered as rich text.
    const std::string text = "<b>玩家</b> <a href=\"Velmor://CloseMyself\">点此</a>";
    QString shown;
    // A zero-delay timer runs once the box's modal loop is running, then reads the text and
    // presses OK.
    QTimer::singleShot(0, [&shown] {
        auto* box = dynamic_cast<CSkinDialogTemplate*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        shown = box->MessageText();
        box->Button(IDOK)->click();
    });
    MessageBoxParams params;
    params.timeoutSeconds = 5;  // only ends a failing run
    EXPECT_EQ(SkinMessageBox(nullptr, text, "Mardle", MB_OK, &params), IDOK);
    EXPECT_EQ(shown.toStdString(), text);
}

TEST(AppMessageBoxTest, TimedBoxPressesItsDefaultButtonWhenTimeRunsOut)
{
    PlainApp app;
    unsetenv("MARDLE_MESSAGEBOX_ANSWER");
    QElapsedTimer clock;
    clock.start();
    // With a one-second limit, the box returns its default button (Cancel, through MB_DEFBUTTON2)
    // combined with MB_TIMEOUT; 900 ms rather than 1000 leaves slack for timer precision.
    EXPECT_EQ(std::uint32_t(app.AppMessageBox("timed", MB_OKCANCEL | MB_DEFBUTTON2, 0, 1)), IDCANCEL | MB_TIMEOUT);
    EXPECT_GE(clock.elapsed(), 900);
}

// The pump waits for an event when none is there: each pump here has one waiting.
TEST_F(AppObjectTest, QuittingEndsThePumpEvenWithMessagesWaiting)
{
    window.PostMessage(platform::WM_USER);
    EXPECT_TRUE(app.PumpMessage());
    ASSERT_EQ(windowReceiver.codes, std::vector<std::uint32_t>{platform::WM_USER});
    windowReceiver.codes.clear();
    window.PostMessage(platform::WM_USER + 1);
    // Quitting makes the next pump return false without delivering the WM_USER + 1 still queued,
    // and idle work stops.
    app.SetQuitting();
    EXPECT_FALSE(app.PumpMessage());
    EXPECT_TRUE(windowReceiver.codes.empty());
    EXPECT_FALSE(app.OnIdle(0));
    EXPECT_EQ(app.KeepAlive(), 1);
}

TEST_F(AppObjectTest, LibraryTimersFireFromThePump)
{
    CL_Timer timer;
    int fired = 0;
    timer.func_expired().set([&fired] { ++fired; });
    timer.start(5, true);
    // A loaded machine fires a 5 ms timer late: pump until it has fired, with a generous limit.
    QElapsedTimer clock;
    clock.start();
    // The repeating timer must fire three times; each pump either fires it or handles some other
    // event.
    while (fired < 3 && clock.elapsed() < 30000)
        ASSERT_TRUE(app.PumpMessage());
    EXPECT_GE(fired, 3) << "the timer fired " << fired << " times in 30 s of pumping";
}

// A message box runs its own event loop; the outer pump waits until it ends.
TEST_F(AppObjectTest, LibraryTimersFireInsideAModalLoop)
{
    unsigned int now = 0;
    // A fake clock that advances 5 ms on every read makes the 10 ms timer expire regardless of
    // real time; the empty function at the end restores the real clock.
    CL_System::set_clock([&now] { return now += 5; });
    QEventLoop modal;
    CL_Timer timer;
    int fired = 0;
    timer.func_expired().set([&] {
        if (++fired == 3)
            modal.quit();
    });
    timer.start(10, true);
    QTimer::singleShot(5000, &modal, &QEventLoop::quit);  // only ends a failing run
    modal.exec();
    CL_System::set_clock({});
    EXPECT_EQ(fired, 3);
}

TEST(AppKeepAliveTest, LibraryExceptionInsideAModalLoopStopsThePumpAfterIt)
{
    struct LoggingApp : ScriptedApp {
        std::vector<std::string> lines;
        void LogText(const std::string& text) override { lines.push_back(text); }
    } logging;
    static char name[] = "Mardle";
    static char* argv[] = {name, nullptr};
    logging.PrepareRun(1, argv);
    QEventLoop modal;
    CL_Timer timer;
    // Quitting before throwing ends the modal loop even though the callback never returns
    // normally.
    timer.func_expired().set([&modal] {
        modal.quit();
        throw CL_Exception("display lost");
    });
    timer.start(0);
    QTimer::singleShot(5000, &modal, &QEventLoop::quit);  // only ends a failing run
    modal.exec();
    // The exception escaping the nested loop is logged once, and the pump that follows reports
    // that the application should stop.
    EXPECT_EQ(logging.lines, (std::vector<std::string>{"display lost"}));
    EXPECT_FALSE(logging.PumpMessage());
}

TEST_F(AppObjectTest, LibraryExceptionIsLoggedAndStopsThePump)
{
    struct LoggingApp : ScriptedApp {
        std::vector<std::string> lines;
        void LogText(const std::string& text) override { lines.push_back(text); }
    } logging;
    CL_Timer timer;
    timer.func_expired().set([] { throw CL_Exception("display lost"); });
    timer.start(0);
    // An exception from a timer makes KeepAlive return 0, where quitting returns 1.
    EXPECT_EQ(logging.KeepAlive(), 0);
    EXPECT_EQ(logging.lines, (std::vector<std::string>{"display lost"}));
}

TEST_F(AppObjectTest, QuitMessageEndsThePumpWithItsCode)
{
    // The code given to the quit message becomes the exit code.
    app.PostQuitMessage(0);
    EXPECT_FALSE(app.PumpMessage());
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(AppObjectTest, ScriptButtonsFallThroughWithoutAScriptHost)
{
    // Without a script host, neither a button click nor a script call is handled, so callers fall
    // back to their own handling.
    EXPECT_FALSE(app.OnScriptButtonClick("btn_start"));
    EXPECT_FALSE(app.CallScriptFunction("ClickBtn", "btn_start"));
}

TEST_F(AppObjectTest, MissingMainDialogIsAStartupFailure)
{
    testing_support::StagedTree tree;
    // The staged tree gives a program path, but PlainApp-style creation of the main dialog is not
    // provided here; startup must fail with exactly one error box and leave no main dialog.
    app.SetProgramPath(tree.GameFolder() / "Mardle");
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(app.boxTexts.size(), 1u);
    EXPECT_EQ(app.boxTexts[0], "由于 [ 游戏主窗口创建失败 ] 游戏程序即将退出。");
    EXPECT_EQ(app.boxStyles[0] & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(app.GetMainDialog(), nullptr);
}

} // namespace

namespace {

QString ButtonText(const QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    // A missing box or button yields empty text, so the expectation fails with a message instead
    // of dereferencing null.
    const QPushButton* button = box != nullptr ? box->button(which) : nullptr;
    return button != nullptr ? button->text() : QString();
}

} // namespace

// The application's start installs Qt's Chinese texts: the standard dialogs the game opens
// (saving a replay or a chat screenshot, choosing the chat colour) speak Chinese.
TEST_F(AppObjectTest, StandardDialogsSpeakChinese)
{
    QFileDialog save(nullptr, QString(), QString(), QStringLiteral("BMP (*.bmp)"));
    // The non-native dialog builds Qt's own widgets, which findChild can search.
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    const auto* buttons = save.findChild<QDialogButtonBox*>();
    EXPECT_EQ(ButtonText(buttons, QDialogButtonBox::Save), QStringLiteral("保存(&S)"));
    EXPECT_EQ(ButtonText(buttons, QDialogButtonBox::Cancel), QStringLiteral("取消"));
    const auto labels = save.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](const QLabel* label) { return label->text().startsWith(QStringLiteral("文件名")); }))
        << "the file name's label";
    QColorDialog colour;
    colour.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_EQ(ButtonText(colour.findChild<QDialogButtonBox*>(), QDialogButtonBox::Cancel), QStringLiteral("取消"));
}

// The file dialog's type column: a folder and a file of no known kind (a replay) are named
// in Chinese too, though neither name comes from Qt's Chinese catalogue.
TEST_F(AppObjectTest, FileDialogNamesFileKindsInChinese)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path root = folder.path().toStdString();
    std::filesystem::create_directory(root / "saves");
    // The file's extension belongs to no known type, so the model must name it as unknown.
    testing_support::WriteFileBytes(root / "hand.mdsv", {0x00, 0xFF, 0x13, 0x00, 0x9A});
    QFileDialog open(nullptr, QString(), folder.path());
    open.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = open.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const auto typeOf = [&](const char* name) {
        const QModelIndex row = model->index(QString::fromStdString((root / name).string()));
        return row.isValid() ? model->type(row) : QString();
    };
    QElapsedTimer clock;
    clock.start();
    // The model lists the folder asynchronously, so events are processed until both rows have a
    // type or 20 s pass.
    while ((typeOf("saves").isEmpty() || typeOf("hand.mdsv").isEmpty()) && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(typeOf("saves").isEmpty() || typeOf("hand.mdsv").isEmpty())
        << "the dialog's model did not list the folder within 20 s";
    EXPECT_EQ(typeOf("saves"), QStringLiteral("文件夹"));
    EXPECT_EQ(typeOf("hand.mdsv"), QStringLiteral("未知"));
}
