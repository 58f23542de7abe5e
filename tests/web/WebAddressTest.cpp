/*
 * Checks how the game client dialog fills web address templates and where the results go: into
 * named web dialogs kept by name, into a modal dialog, or out to the desktop browser. A recording
 * IWebDialog, made by the factory the fixture installs, logs each call into webLog, and a
 * recording launcher catches browser launches. The fixture writes the platform settings that the
 * placeholders read. Other tests cover frame strings read from archived message bodies and the
 * centring of a window over a reference.
 */
#include "app/CGlobalOption.h"
#include "app/CenterWindow.h"
#include "core/CArchive.h"
#include "panels/IWebDialog.h"
#include "platform/GbkCodec.h"
#include "platform/OpenUrlInBrowser.h"
#include "tests/app/ClientTestSupport.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <fstream>

using testing::ElementsAre;

namespace {

// Web dialogs that write down what the frame asks of them.
std::vector<std::string>* g_webLog = nullptr;

// Each call only logs a line. IsCreated reports nothing but what Create has set.
class RecordingWebDialog : public IWebDialog {
public:
    explicit RecordingWebDialog(QWidget* parent)
        : window_(parent)
    {
        Log(parent != nullptr ? "New with parent" : "New without parent");
    }
    void SetPageInfo(const std::string& address, const std::string& title, const QRect& page) override
    {
        Log("Page " + address + " | " + title + " | " + std::to_string(page.width()) + "x" +
            std::to_string(page.height()));
    }
    void Navigate(const std::string& address) override { Log("Navigate " + address); }
    bool IsCreated() const override { return created_; }
    void Create() override
    {
        created_ = true;
        Log("Create");
    }
    int DoModal() override
    {
        Log("Modal");
        return 1;
    }
    QDialog& Window() override { return window_; }

    // The factory takes a plain function, which cannot capture the fixture, so the log is reached
    // through g_webLog, which SetUp points at webLog.
    static std::unique_ptr<IWebDialog> Make(QWidget* parent, platform::MessagePort*)
    {
        return std::make_unique<RecordingWebDialog>(parent);
    }

private:
    void Log(const std::string& line)
    {
        // When no fixture is running, g_webLog is null and the line is dropped.
        if (g_webLog != nullptr)
            g_webLog->push_back(line);
    }

    QDialog window_;
    bool created_ = false;
};

class WebAddressTest : public StartedClientTest<CGameClientDlg> {
protected:
    void SetUp() override
    {
        g_webLog = &webLog;
        SetWebDialogFactory(&RecordingWebDialog::Make);
        platform::SetBrowserLauncher([this](const std::string& address) {
            browsed.push_back(address);
            return true;
        });
        // The platform's settings, GBK like every INI file.
        std::ofstream(tree.PlatformFolder() / "config" / "original" / "StaticCfg.ini", std::ios::binary)
            << platform::GbkCodec::FromUtf8("[Subsite]\nId=12\nName=维莫 站\nInternalName=velmor\n"
                                            "Domain=velmor.example\n[AuditionSign]\nCityId=31\n");
    }
    // The base TearDown runs first, while the factory, launcher and log still point at this
    // fixture's recorders; only then are they reset.
    void TearDown() override
    {
        StartedClientTest::TearDown();
        SetWebDialogFactory(nullptr);
        platform::SetBrowserLauncher({});
        g_webLog = nullptr;
    }

    void StartWithUser(const std::string& nickname)
    {
        // The local user set next has id 7 and the given nickname; $UserId$, $UserName$ and
        // $Nickname$ expand to these.
        Start({"/UserID:7"});
        KernelUserSetup me;
        me.userId = 7;
        me.nickname = nickname;
        me.chair = 0;
        feed->SetLocalUser(me);
    }

    std::vector<std::string> webLog;
    std::vector<std::string> browsed;
};

struct ExpansionCase {
    const char* urlTemplate;
    const char* address;
};

TEST_F(WebAddressTest, EveryPlaceholderIsFilledAndTextsArePercentEncoded)
{
    StartWithUser("Ann & Bob #1");
    // Each placeholder has an <%...%> form and a $...$ form that give the same value. Names match
    // case-sensitively, so the other spellings stay as written. Texts are percent-encoded, but
    // numbers and the domain are not. The subsite name's space becomes %20, and the nickname "Ann
    // & Bob #1" becomes Ann%20%26%20Bob%20%231, so its & and # cannot split the query, while the
    // template's own & and #top stay.
    const ExpansionCase cases[] = {
        {"http://h/?a=<%GAME_ID%>&b=$GameId$&c=$GameId$", "http://h/?a=296&b=296&c=296"},
        {"<%GAME_NAME%>/$GameKey$", "Mardle/Mardle"},
        {"<%GAME_CNNAME%>/$GameName$", "%E7%8E%9B%E6%9C%B5/%E7%8E%9B%E6%9C%B5"},
        {"<%SUBSITE_ID%>/$SubsiteId$/$UserAuditionCityId$", "12/12/31"},
        {"<%SUBSITE_NAME_CN%>/$SubsiteKey$", "%E7%BB%B4%E8%8E%AB%20%E7%AB%99/%E7%BB%B4%E8%8E%AB%20%E7%AB%99"},
        {"<%SUBSITE_NAME_EN%>/$SubsiteName$", "velmor/velmor"},
        {"http://<%SUBSITE_URL%>/x?u=$SubsiteUrl$", "http://velmor.example/x?u=velmor.example"},
        {"http://h/p?id=$UserId$&name=$UserName$&nick=$Nickname$#top",
         "http://h/p?id=7&name=Ann%20%26%20Bob%20%231&nick=Ann%20%26%20Bob%20%231#top"},
        {"$userid$ $GAMEID$ <%game_id%>", "$userid$ $GAMEID$ <%game_id%>"},
        {"", ""},
    };
    for (const ExpansionCase& c : cases)
        EXPECT_EQ(dialog->ExpandUrlTemplate(c.urlTemplate), c.address) << c.urlTemplate;
}

TEST_F(WebAddressTest, APlaceholderInAUserValueIsNotFilledAgain)
{
    StartWithUser("$UserId$<%GAME_ID%>");
    // The nickname is encoded and put in once: its $, <, % and > become %24, %3C, %25 and %3E, so
    // no later pass finds the placeholders it spells out. The template's own $UserId$ still
    // becomes 7.
    EXPECT_EQ(dialog->ExpandUrlTemplate("$Nickname$|$UserId$"), "%24UserId%24%3C%25GAME_ID%25%3E|7");
}

TEST_F(WebAddressTest, UserPlaceholdersStayWithoutALocalUser)
{
    // Only the options are set up and this dialog is never started, so it has no local user. User
    // placeholders stay as written, while the game and subsite ones are filled.
    g_GlobalOption.Init((tree.GameFolder() / "Mardle").string());
    CGameClientDlg withoutKernel;
    EXPECT_EQ(withoutKernel.ExpandUrlTemplate("u=$UserId$&a=$UserName$&n=$Nickname$&g=$GameId$&s=$SubsiteId$"),
              "u=$UserId$&a=$UserName$&n=$Nickname$&g=296&s=12");
}

TEST_F(WebAddressTest, WebMessagesOpenANamedDialogAModalDialogOrTheBrowser)
{
    StartWithUser("Ann");
    // The first named message makes, sizes and creates a dialog with the default title and a
    // 600x500 page; the second finds that dialog created and only navigates it.
    dialog->OnWebMessage("http://h/news?g=$GameId$", CGameFrameDlg::WebMessageNamedDialog);
    dialog->OnWebMessage("http://h/more", CGameFrameDlg::WebMessageNamedDialog);
    EXPECT_THAT(webLog, ElementsAre("New with parent", "Page http://h/news?g=296 | 玛朵 | 600x500", "Create",
                                    "Navigate http://h/more"));

    webLog.clear();
    // A modal message makes a new dialog with no parent, navigates it to the expanded address and
    // runs it modally, without Create.
    dialog->OnWebMessage("http://h/modal?u=$UserId$", CGameFrameDlg::WebMessageModalDialog);
    EXPECT_THAT(webLog, ElementsAre("New without parent", "Navigate http://h/modal?u=7", "Modal"));

    webLog.clear();
    // Only the expanded web address reaches the launcher. The file address is refused, type 3 is
    // none of the three kinds, and the empty and null addresses are dropped; none of these makes a
    // dialog.
    dialog->OnWebMessage("http://h/page?u=$UserName$", CGameFrameDlg::WebMessageBrowser);
    dialog->OnWebMessage("file:///etc/passwd", CGameFrameDlg::WebMessageBrowser);
    dialog->OnWebMessage("http://h/other", 3);
    dialog->OnWebMessage("", CGameFrameDlg::WebMessageNamedDialog);
    dialog->OnWebMessage(nullptr, CGameFrameDlg::WebMessageBrowser);
    EXPECT_THAT(browsed, ElementsAre("http://h/page?u=Ann"));
    EXPECT_TRUE(webLog.empty());
}

TEST_F(WebAddressTest, NamedDialogsAreMadeOnceAndKeptUntilTheMainDialogEnds)
{
    StartWithUser("Ann");
    const QRect page(0, 0, 320, 240);
    dialog->ShowWebDialog("rules", "http://h/rules", "规则", &page);
    dialog->ShowWebDialog("help", "http://h/help", nullptr, nullptr);
    // A name that already has a dialog only navigates it and ignores the new title. A null address
    // then does nothing at all.
    dialog->ShowWebDialog("rules", "http://h/rules#2", "ignored", nullptr);
    dialog->ShowWebDialog("rules", nullptr, nullptr, nullptr);
    EXPECT_THAT(webLog, ElementsAre("New with parent", "Page http://h/rules | 规则 | 320x240", "Create",
                                    "New with parent", "Page http://h/help | 玛朵 | 600x500", "Create",
                                    "Navigate http://h/rules#2"));
    // Two names gave two dialogs, both children of the main dialog and both shown.
    const auto shown = dialog->findChildren<QDialog*>();
    EXPECT_EQ(shown.size(), 2);
    for (const QDialog* web : shown)
        EXPECT_TRUE(web->isVisible());
}

TEST_F(WebAddressTest, WithoutABrowserNoDialogIsMade)
{
    // The factory is cleared before the client starts. Without it neither a named nor a modal
    // dialog is made, and no QDialog child appears.
    SetWebDialogFactory(nullptr);
    StartWithUser("Ann");
    dialog->ShowWebDialog("rules", "http://h/rules", nullptr, nullptr);
    dialog->OnWebMessage("http://h/modal", CGameFrameDlg::WebMessageModalDialog);
    EXPECT_TRUE(webLog.empty());
    EXPECT_TRUE(dialog->findChildren<QDialog*>().empty());
}

// Archives the two strings into a memory file with ArchiveWriteStdString and returns the file's
// bytes as a message body.
std::vector<std::uint8_t> FrameStringsBody(const std::string& first, const std::string& second)
{
    CSafeMemFile file(64);
    CArchive archive(file, CArchive::store);
    ArchiveWriteStdString(archive, first);
    ArchiveWriteStdString(archive, second);
    const std::span<const std::uint8_t> bytes = file.GetBytes();
    return {bytes.begin(), bytes.end()};
}

TEST_F(WebAddressTest, FrameStringsAreKeptOnlyFromAWholeBody)
{
    Start();
    const std::vector<std::uint8_t> body = FrameStringsBody("赛区", "second");
    EXPECT_TRUE(dialog->OnFrameMessage(2003, body.data(), static_cast<std::uint16_t>(body.size())));
    EXPECT_THAT(dialog->GetFrameStrings(), ElementsAre("赛区", "second"));

    const std::vector<std::uint8_t> other = FrameStringsBody("new", "cut short");
    // Dropping the last byte leaves the second string incomplete. The message is refused, and the
    // strings kept from the first body stay as they were, so nothing is half-replaced.
    EXPECT_FALSE(dialog->OnFrameMessage(2003, other.data(), static_cast<std::uint16_t>(other.size() - 1)));
    EXPECT_FALSE(dialog->OnFrameMessage(2003, nullptr, 0));
    EXPECT_THAT(dialog->GetFrameStrings(), ElementsAre("赛区", "second"));

    const std::uint8_t word[] = {0x34, 0x12};
    // Message 2004 takes a two-byte body; a one-byte body is refused.
    EXPECT_TRUE(dialog->OnFrameMessage(2004, word, 2));
    EXPECT_FALSE(dialog->OnFrameMessage(2004, word, 1));
}

struct CentringCase {
    const char* what;
    QRect reference;
    bool referenceShown;
    QPoint expectedTopLeft;
};

TEST(CenterWindowTest, AWindowIsCentredOverItsReferenceAndKeptOnTheScreen)
{
    // Positions are taken relative to the primary screen's available area, so the cases hold on
    // any screen.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(200, 100);
    // Inside: a 400x300 reference at (100, 100) has its centre at (300, 250), so a 200x100 window
    // centred there starts at (200, 200). A reference over the bottom right pushes the window back
    // until its last pixel lies on the area's last pixel, hence the -1. Over the top left the
    // window is pulled to the area's corner. A hidden reference is ignored, and the window is
    // centred on the area.
    const CentringCase cases[] = {
        {"inside", QRect(work.topLeft() + QPoint(100, 100), QSize(400, 300)), true,
         work.topLeft() + QPoint(100 + 200 - 100, 100 + 150 - 50)},
        {"over the right and bottom edges", QRect(work.bottomRight() - QPoint(100, 50), QSize(200, 100)), true,
         work.bottomRight() - QPoint(size.width() - 1, size.height() - 1)},
        {"over the left and top edges", QRect(work.topLeft() - QPoint(100, 50), QSize(100, 100)), true,
         work.topLeft()},
        {"hidden reference", QRect(work.topLeft(), QSize(100, 100)), false,
         QRect(QPoint(), size).translated(work.center() - QRect(QPoint(), size).center()).topLeft()},
    };
    for (const CentringCase& c : cases) {
        QWidget reference;
        reference.setGeometry(c.reference);
        reference.setVisible(c.referenceShown);
        QWidget window;
        window.resize(size);
        CenterWindowOver(window, &reference);
        // Only the position may change; the window keeps the size it was given.
        EXPECT_EQ(window.frameGeometry().size(), size) << c.what;
        EXPECT_EQ(window.frameGeometry().topLeft(), c.expectedTopLeft) << c.what;
    }
}

} // namespace
