/*
 * Checks that OpenUrlInBrowser passes only http and https addresses with a host to the browser
 * launcher, and that it tells of a launch the desktop could not carry out. RecordedLaunches swaps
 * the launcher for a recorder for as long as it lives, so no real browser starts. Each test then
 * compares the result codes and the addresses that reached the recorder.
 */
#include "platform/OpenUrlInBrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what reaches the desktop instead of starting a browser.
class RecordedLaunches {
public:
    // answer is what the recorder returns to OpenUrlInBrowser, so false stands for a desktop that
    // has no browser to open the address.
    explicit RecordedLaunches(bool answer = true)
    {
        platform::SetBrowserLauncher([this, answer](const std::string& address) {
            launched.push_back(address);
            return answer;
        });
    }
    // The recorder captures this, so the launcher goes back to empty when the recorder ends and
    // can no longer be called.
    ~RecordedLaunches() { platform::SetBrowserLauncher({}); }
    std::vector<std::string> launched;
};

struct OpenCase {
    const char* address;
    int result;
};

TEST(OpenUrlInBrowserTest, OnlyStrictWebAddressesWithAHostReachTheDesktop)
{
    const OpenCase cases[] = {
        {"http://example.org/rules?game=7", platform::OpenUrlOpened},
        {"HTTPS://Example.org/", platform::OpenUrlOpened},
        {"https://example.org:8443/a;b&c=d#top", platform::OpenUrlOpened},
        {"", platform::OpenUrlEmptyAddress},
        {"http:///no-host", platform::OpenUrlRefused},
        {"http://exa mple.org/", platform::OpenUrlRefused},
        {" http://example.org/", platform::OpenUrlRefused},
        {"ftp://example.org/file", platform::OpenUrlRefused},
        {"file:///etc/passwd", platform::OpenUrlRefused},
        {"javascript:alert(1)", platform::OpenUrlRefused},
        {"Velmor://RequestLookon:5", platform::OpenUrlRefused},
        {"data:text/html,<b>x</b>", platform::OpenUrlRefused},
        {"/usr/bin/xterm", platform::OpenUrlRefused},
        {"--new-window=http://example.org/", platform::OpenUrlRefused},
        {"example.org", platform::OpenUrlRefused},
    };
    for (const OpenCase& c : cases) {
        // Each case gets a fresh recorder, so its launch list can only ever hold that case's own
        // address.
        RecordedLaunches launches;
        EXPECT_EQ(platform::OpenUrlInBrowser(c.address), c.result) << c.address;
        // An opened address must reach the launcher unchanged and exactly once; every other result
        // must leave the launcher untouched.
        const bool opened = c.result == platform::OpenUrlOpened;
        EXPECT_EQ(launches.launched, opened ? std::vector<std::string>{c.address} : std::vector<std::string>{})
            << c.address;
    }
}

// Only an address that reached a desktop without a browser is told of; a refused, an
// empty and an opened one are not.
TEST(OpenUrlInBrowserTest, ADesktopWithoutBrowserIsAFailureThatIsToldOf)
{
    std::vector<std::string> told;
    // The notice stays set across both blocks below, so told gathers every notice of the test; it
    // is cleared before the final check.
    platform::SetBrowserFailureNotice([&told](const std::string& address) { told.push_back(address); });
    {
        RecordedLaunches launches(false);
        EXPECT_EQ(platform::OpenUrlInBrowser("http://example.org/"), platform::OpenUrlNoBrowser);
        EXPECT_EQ(platform::OpenUrlInBrowser("file:///etc/passwd"), platform::OpenUrlRefused);
        EXPECT_EQ(platform::OpenUrlInBrowser(""), platform::OpenUrlEmptyAddress);
        // Only the http address got past the checks, so it is the one recorded launch; the refused
        // and empty addresses never reached the launcher.
        EXPECT_EQ(launches.launched.size(), 1u);
    }
    {
        RecordedLaunches launches(true);
        EXPECT_EQ(platform::OpenUrlInBrowser("https://example.org/rules"), platform::OpenUrlOpened);
    }
    platform::SetBrowserFailureNotice({});
    EXPECT_EQ(told, std::vector<std::string>{"http://example.org/"});
}

} // namespace
