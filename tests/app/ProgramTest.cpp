#include "tests/support/StagedTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

using testing::HasSubstr;
using testing::Not;

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs the staged program of the copy without a user: every message box is answered with
// its default button and written to the error output, and the window gets a close request
// after `closeAfterMs`.
ProgramRun RunProgram(const testing_support::StagedTree& tree, int closeAfterMs,
                      const std::string& display = "QT_QPA_PLATFORM=offscreen")
{
    const std::string command = "cd '" + tree.GameFolder().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u "
        + "QT_QPA_PLATFORM " + display + " MARDLE_MESSAGEBOX_ANSWER=default MARDLE_CLOSE_AFTER_MS="
        + std::to_string(closeAfterMs) + " timeout 30 ./Mardle 2>&1";
    ProgramRun run;
    FILE* output = popen(command.c_str(), "r");
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), output))
        run.output += chunk.data();
    const int status = pclose(output);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(ProgramTest, StartsAndClosesCleanly)
{
    testing_support::StagedTree tree;
    const ProgramRun run = RunProgram(tree, 500);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, Not(HasSubstr("message box:")));
    EXPECT_THAT(run.output, Not(HasSubstr("Sanitizer")));
    EXPECT_THAT(run.output, Not(HasSubstr("runtime error")));
}

TEST(ProgramTest, WithoutTheSharedComponentsTheStartFails)
{
    testing_support::StagedTree tree;
    std::filesystem::remove(tree.PlatformFolder() / "Brindmoor.so");
    const ProgramRun run = RunProgram(tree, 500);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("由于 [ 头像组件加载失败 ] 游戏程序即将退出。"));
}

TEST(ProgramTest, WithoutTheKernelTheStartFails)
{
    testing_support::StagedTree tree;
    std::filesystem::remove(tree.PlatformFolder() / "Kestrune.so");
    const ProgramRun run = RunProgram(tree, 500);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("由于 [ 游戏框架内核模块加载失败 ] 游戏程序即将退出。"));
}

TEST(ProgramTest, WithoutADisplayItSaysSoAndHowToRunWithoutOne)
{
    testing_support::StagedTree tree;
    for (const char* display : {"", "DISPLAY=:9999 QT_QPA_PLATFORM=xcb"}) {
        const ProgramRun run = RunProgram(tree, 500, display);
        EXPECT_EQ(run.exitCode, 1) << display << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr("Mardle needs a graphical display and could not open one")) << display;
        EXPECT_THAT(run.output, HasSubstr("QT_QPA_PLATFORM=offscreen")) << display;
        EXPECT_THAT(run.output, Not(HasSubstr("Reinstalling"))) << display;
    }
}

} // namespace
