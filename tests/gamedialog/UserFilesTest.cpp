#include "panels/CChatView.h"
#include "panels/CGameFrameControl.h"
#include "tests/gamedialog/RecordedHandFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class UserFilesTest : public ReplayRecordingTest {
protected:
    std::string Chat() const { return dialog->GetFacePanel()->GetChatViewControl()->toPlainText().toStdString(); }

    void PlayAHand()
    {
        PlayUpToTheSettlement();
        Receive(Settlement());
    }

    // The files beside the history whose names begin with its own.
    std::vector<std::filesystem::path> SetAside() const
    {
        std::vector<std::filesystem::path> found;
        const std::string prefix = History().filename().string() + ".damaged-";
        for (const auto& entry : std::filesystem::directory_iterator(History().parent_path()))
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path());
        return found;
    }
};

// How a history file may be beyond reading, and what the log says of it.
struct Unreadable {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::function<std::string(const std::filesystem::path&)> logged;
};

class UnreadableHistoryTest : public UserFilesTest, public testing::WithParamInterface<Unreadable> {};

} // namespace

// A history the client cannot read is never saved over: it keeps its bytes under a dated
// name, the user is told once in the chat, and a new history starts with the hand.
TEST_P(UnreadableHistoryTest, IsKeptAsideAndANewHistoryStarts)
{
    GetParam().make(History());
    const bool fifo = std::filesystem::is_fifo(History());
    const Bytes before = fifo ? Bytes() : ReadFileBytes(History());

    PlayAHand();
    PlayAHand();

    const std::vector<std::filesystem::path> kept = SetAside();
    ASSERT_EQ(kept.size(), 1u);
    if (fifo) {
        EXPECT_TRUE(std::filesystem::is_fifo(kept[0]));
    } else {
        EXPECT_EQ(ReadFileBytes(kept[0]), before);
    }
    ScoreHistoryStore saved;
    ASSERT_TRUE(saved.Load(History())) << saved.GetLastError();
    EXPECT_EQ(saved.GetCount(), 2u);
    const std::string told = "积分记录文件 " + History().string() + " 无法读取，已原样保留为 " +
                             kept[0].filename().string() + "，积分记录重新开始";
    EXPECT_EQ(Occurrences(Chat(), told), 1u) << Chat();
    EXPECT_EQ(Chat().find("记录未能保存"), std::string::npos) << Chat();
    EXPECT_EQ(Chat().find("score history"), std::string::npos) << Chat();
    EXPECT_EQ(std::ranges::count(app.logLines, GetParam().logged(History())), 1);
}

INSTANTIATE_TEST_SUITE_P(
    History, UnreadableHistoryTest,
    testing::Values(
        Unreadable{"AStrayByteAfterFiftyRecords",
                   [](const std::filesystem::path& path) {
                       ScoreHistoryStore fifty;
                       for (std::int64_t hand = 0; hand < 50; ++hand)
                           fifty.Add({1, false, 80, hand});
                       Bytes bytes = fifty.WriteBytes();
                       bytes.push_back(0);
                       WriteFileBytes(path, bytes);
                   },
                   [](const std::filesystem::path& path) {
                       return path.string() + ": the score history is damaged: 50 records do not fill its 751 bytes";
                   }},
        // A count and a file longer than the reader takes: one record more than its cap.
        Unreadable{"MoreRecordsThanTheReaderTakes",
                   [](const std::filesystem::path& path) {
                       WriteFileBytes(path, {0x41, 0x42, 0x0F, 0x00});
                       std::filesystem::resize_file(path, 4 + 1'000'001 * 15);
                   },
                   [](const std::filesystem::path& path) {
                       return path.string() + " is 15000019 bytes long, more than 15000004";
                   }},
        Unreadable{"NotARegularFile",
                   [](const std::filesystem::path& path) {
                       std::filesystem::create_directories(path.parent_path());
                       ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                   },
                   [](const std::filesystem::path& path) {
                       return "cannot read " + path.string() + ": it is not a regular file";
                   }}),
    [](const testing::TestParamInfo<Unreadable>& info) { return info.param.name; });

// A history its user may not read (root too, without its right to read any file) was made so
// on purpose: it stays as it is, under its name, and is never written over; the chat says so
// once and the log says why.
TEST_F(UserFilesTest, AHistoryItsUserMayNotReadIsLeftAloneAndNotWrittenOver)
{
    ScoreHistoryStore earlier;
    earlier.Add({5, true, 100, 1765000000});
    WriteFileBytes(History(), earlier.WriteBytes());
    ASSERT_EQ(chmod(History().c_str(), 0), 0);
    {
        testing_support::WithoutFileRights ordinaryUser;
        ASSERT_TRUE(ordinaryUser.Holds());
        PlayAHand();
        PlayAHand();
    }
    EXPECT_TRUE(SetAside().empty());
    struct stat status {};
    ASSERT_EQ(stat(History().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0u);
    EXPECT_EQ(ReadFileBytes(History()), earlier.WriteBytes());
    EXPECT_EQ(dialog->GetScoreHistory().GetCount(), 2u) << "the run's hands are kept for the run";
    const std::string told =
        "积分记录文件 " + History().string() + " 没有读取权限，已原样保留；为免覆盖，本次不保存积分记录";
    EXPECT_EQ(Occurrences(Chat(), told), 1u) << Chat();
    EXPECT_EQ(Chat().find("记录未能保存"), std::string::npos) << Chat();
    EXPECT_EQ(std::ranges::count(app.logLines, "cannot read " + History().string() + ": Permission denied"), 1);
}

// An install whose game folder may not be written (root too, without its right to write any
// file) cannot make the users' folder: the failure names the folder, not a missing file.
TEST_F(UserFilesTest, AGameFolderThatMayNotBeWrittenNamesTheFolderItCouldNotMake)
{
    const std::filesystem::path folder = History().parent_path();
    std::filesystem::remove_all(folder);
    ASSERT_EQ(chmod(tree.GameFolder().c_str(), 0555), 0);
    {
        testing_support::WithoutFileRights ordinaryUser;
        ASSERT_TRUE(ordinaryUser.Holds());
        PlayAHand();
    }
    ASSERT_EQ(chmod(tree.GameFolder().c_str(), 0755), 0);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(dialog->GetScoreHistory().GetCount(), 1u);
    EXPECT_EQ(Occurrences(Chat(), "记录未能保存到 " + History().string()), 1u) << Chat();
    EXPECT_EQ(std::ranges::count(app.logLines, "cannot make the folder " + folder.string() + ": Permission denied"), 1);
}

// Files the user made read-only stay as they are; each failed write is told in Chinese,
// with the reason in the log.
TEST_F(UserFilesTest, AReadOnlyHistoryAndReplayAreLeftAloneAndTheFailureIsTold)
{
    ScoreHistoryStore earlier;
    earlier.Add({-3, false, 90, 1765000000});
    earlier.Add({9, true, 110, 1765000100});
    WriteFileBytes(History(), earlier.WriteBytes());
    WriteFileBytes(DefaultReplay(), {1, 2, 3});
    for (const std::filesystem::path& file : {History(), DefaultReplay()})
        ASSERT_EQ(chmod(file.c_str(), 0444), 0);

    PlayAHand();

    EXPECT_EQ(ReadFileBytes(History()), earlier.WriteBytes());
    EXPECT_EQ(ReadFileBytes(DefaultReplay()), (Bytes{1, 2, 3}));
    EXPECT_EQ(dialog->GetScoreHistory().GetCount(), 3u) << "the earlier hands were read";
    for (const std::filesystem::path& file : {History(), DefaultReplay()}) {
        EXPECT_EQ(Occurrences(Chat(), "记录未能保存到 " + file.string() + "，原有的文件没有改动"), 1u) << Chat();
        EXPECT_TRUE(std::ranges::any_of(app.logLines, [&](const std::string& line) {
            return line == "cannot write " + file.string() + ": Permission denied; the previous file is kept";
        })) << file;
    }
    EXPECT_TRUE(SetAside().empty());
}
