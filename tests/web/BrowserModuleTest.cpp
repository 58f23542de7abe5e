#include "app/CGlobalOption.h"
#include "panels/BrowserModule.h"
#include "panels/IWebDialog.h"
#include "tests/support/LibraryLayout.h"
#include "tests/support/PipeWait.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The browser module is checked before it is loaded. Cut short inside its loaded segments
// it would end the program with SIGBUS when the first page opens; a pipe in its place would
// freeze the window. Either leaves the program without a browser: no web dialog is made,
// and the debug output says why, once, with the module's path.
TEST(BrowserModuleTest, AModuleCutShortOrAPipeInItsPlaceLeavesTheProgramWithoutABrowser)
{
    const struct {
        const char* damage;
        const char* reason;
    } cases[] = {
        {"cut inside its first segment", "damaged"},
        {"a pipe in its place", "the file is not a regular file"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.damage);
        testing_support::StagedTree tree;
        const fs::path module = tree.GameFolder() / "MardleBrowser.so";
        if (each.reason == std::string("damaged")) {
            const auto layout = testing_support::LibraryLayout::Of(module);
            fs::resize_file(module, layout.firstSegmentStart + layout.firstSegmentSize / 2);
        } else {
            fs::remove(module);
            ASSERT_EQ(mkfifo(module.c_str(), 0600), 0);
        }
        ASSERT_TRUE(g_GlobalOption.Init((tree.GameFolder() / "Mardle").string()));
        InstallBrowserOnFirstUse();

        testing::internal::CaptureStderr();
        std::unique_ptr<IWebDialog> first;
        std::unique_ptr<IWebDialog> second;
        const bool ended = testing_support::EndsWithoutWaitingOnPipe(module, [&] {
            first = CreateWebDialog(nullptr, nullptr);
            second = CreateWebDialog(nullptr, nullptr);
        });
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ended) << "opening a page waited on the pipe";
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(said, "No browser: " + module.string() + ": " + each.reason + "\n");
    }
}

} // namespace
