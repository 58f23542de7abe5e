/*
 * Checks WebAddressPolicy, which judges addresses against a platform folder. MayNavigate decides
 * where the web control may go; MayRequest decides which resources a page may load, given the page
 * that asked. The fixture stages a platform folder holding a page, a sibling folder outside it,
 * and a symbolic link from inside to outside, so escapes through .. and through a link are tried
 * against real files.
 */
#include "panels/WebAddressPolicy.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class WebAddressPolicyTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(platform() / "html" / "match");
        fs::create_directories(folder.Path() / "outside");
        std::ofstream(platform() / "html" / "match" / "detail.html") << "<p>detail</p>";
        std::ofstream(folder.Path() / "outside" / "secret.html") << "<p>secret</p>";
        // The link sits inside html but leads to outside, so the address text alone looks like it
        // is within the folder; the cases expect it refused.
        fs::create_symlink(folder.Path() / "outside", platform() / "html" / "escape");
    }
    fs::path platform() const { return folder.Path() / "Velmor"; }
    // Builds the file address that the control would be given for a local path.
    QUrl File(const fs::path& path) const { return QUrl::fromLocalFile(QString::fromStdString(path.string())); }

    testing_support::TempFolder folder;
};

struct NavigationCase {
    const char* what;
    QUrl address;
    bool fromLocalPage;
    bool allowed;
};

TEST_F(WebAddressPolicyTest, TheControlKeepsToTheWebAndThePlatformFolder)
{
    // The last flag is the expected result. fromLocalPage means the navigation starts from a page
    // that already shows a local file; such a page may move to other files of the platform folder
    // but not to the web. A missing file inside the folder is still allowed, so the check goes by
    // location, not by existence.
    const NavigationCase cases[] = {
        {"web page", QUrl("http://example.org/news"), false, true},
        {"secure web page", QUrl("https://example.org/"), false, true},
        {"blank page", QUrl("about:blank"), false, true},
        {"page of the platform folder", File(platform() / "html" / "match" / "detail.html"), false, true},
        {"missing page of the platform folder", File(platform() / "html" / "missing.html"), false, true},
        {"web page from a local page", QUrl("https://example.org/"), true, false},
        {"local page from a local page", File(platform() / "html" / "match" / "detail.html"), true, true},
        {"file outside the platform folder", File(folder.Path() / "outside" / "secret.html"), false, false},
        {"way out through ..", File(platform() / "html" / ".." / ".." / "outside" / "secret.html"), false, false},
        {"way out through a link", File(platform() / "html" / "escape" / "secret.html"), false, false},
        {"file of another host", QUrl("file://server/share/page.html"), false, false},
        {"system file", QUrl("file:///etc/passwd"), false, false},
        {"web address without host", QUrl("http:///path"), false, false},
        {"other about page", QUrl("about:config"), false, false},
        {"script", QUrl("javascript:void(0);alert(1)"), false, false},
        {"data", QUrl("data:text/html,<b>x</b>"), false, false},
        {"platform address", QUrl("Velmor://CloseMyself"), false, false},
        {"custom scheme", QUrl("mardle-test://run"), false, false},
        {"view source", QUrl("view-source:http://example.org/"), false, false},
        {"ftp", QUrl("ftp://example.org/file"), false, false},
    };
    for (const NavigationCase& c : cases)
        EXPECT_EQ(WebAddressPolicy::MayNavigate(c.address, platform(), c.fromLocalPage), c.allowed) << c.what;
    // With an empty platform folder the file address is refused, even though it lies under the
    // staged folder.
    EXPECT_FALSE(WebAddressPolicy::MayNavigate(File(platform() / "a.html"), fs::path(), false));
}

struct RequestCase {
    const char* what;
    QUrl address;
    QUrl firstParty;
    bool allowed;
};

TEST_F(WebAddressPolicyTest, LocalPagesNeverReachRemoteAddresses)
{
    const QUrl localPage = File(platform() / "html" / "match" / "detail.html");
    const QUrl webPage("https://example.org/");
    // A local page may load files of its platform folder but no http or wss address and no file
    // outside the folder; a web page may load from the web but not a local file.
    const RequestCase cases[] = {
        {"web picture of a web page", QUrl("https://cdn.example.org/a.png"), webPage, true},
        {"local picture of a local page", File(platform() / "html" / "match" / "a.png"), localPage, true},
        {"web picture of a local page", QUrl("http://example.org/track.png"), localPage, false},
        {"web socket of a local page", QUrl("wss://example.org/live"), localPage, false},
        {"outside file of a local page", File(folder.Path() / "outside" / "secret.html"), localPage, false},
        {"outside file of a web page", QUrl("file:///etc/passwd"), webPage, false},
    };
    // The arguments go in this order: the requested address, then the page that asked, then the
    // platform folder.
    for (const RequestCase& c : cases)
        EXPECT_EQ(WebAddressPolicy::MayRequest(c.address, c.firstParty, platform()), c.allowed) << c.what;
}

} // namespace
