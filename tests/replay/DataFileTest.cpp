#include "core/DataFile.h"
#include "core/ScoreHistoryStore.h"
#include "tests/replay/SampleReplay.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <sys/stat.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// One writer of each of the game's data files, answering its result and its reason.
struct DataWriter {
    const char* file;
    std::function<bool(const std::filesystem::path&, std::string&)> write;
};

const DataWriter Writers[] = {
    {"DefaultSave.mdsv",
     [](const std::filesystem::path& path, std::string& error) {
         CGameSave save = replay_test::SampleReplay();
         const bool written = save.WriteFile(path);
         error = save.GetLastError();
         return written;
     }},
    {"HSD_1000.DATA",
     [](const std::filesystem::path& path, std::string& error) {
         ScoreHistoryStore store;
         store.Add({5, true, 90, 1765700000});
         const bool written = store.Save(path);
         error = store.GetLastError();
         return written;
     }},
};

constexpr const char* Kept = "the previous file is kept";

} // namespace

// As for the option files: a replay or score history the user made read-only stays as it
// is, and the write fails with a reason naming it.
TEST(DataFileTest, AReadOnlyReplayOrHistoryIsLeftAloneAndTheWriteFails)
{
    for (const DataWriter& writer : Writers) {
        testing_support::TempFolder folder;
        const std::filesystem::path path = folder.Path() / writer.file;
        const Bytes before = {1, 2, 3};
        WriteFileBytes(path, before);
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        std::string error;
        EXPECT_FALSE(writer.write(path, error)) << writer.file;
        EXPECT_EQ(ReadFileBytes(path), before) << writer.file;
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0444u);
        EXPECT_EQ(error, "cannot write " + path.string() + ": Permission denied; " + Kept);
    }
}

// A folder or a pipe where a replay or history should be is neither replaced nor waited for,
// and the reason says what is there, not that permission was denied.
TEST(DataFileTest, AFolderOrPipeInTheFilesPlaceIsNamedAsSuch)
{
    for (const DataWriter& writer : Writers) {
        testing_support::TempFolder folder;
        const std::filesystem::path path = folder.Path() / writer.file;
        std::string error;
        ASSERT_TRUE(std::filesystem::create_directory(path));
        EXPECT_FALSE(writer.write(path, error)) << writer.file;
        EXPECT_EQ(error, "cannot write " + path.string() + ": it is a folder; " + Kept);
        EXPECT_TRUE(std::filesystem::is_directory(path));

        std::filesystem::remove(path);
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        EXPECT_FALSE(writer.write(path, error)) << writer.file;
        EXPECT_EQ(error, "cannot write " + path.string() + ": it is not a regular file; " + Kept);
        EXPECT_TRUE(std::filesystem::is_fifo(path));
    }
}

// A failed first write leaves nothing: the reason does not speak of a previous file.
TEST(DataFileTest, AFailedWriteSpeaksOfThePreviousFileOnlyWhenThereWasOne)
{
    for (const DataWriter& writer : Writers) {
        testing_support::TempFolder folder;
        const std::filesystem::path path = folder.Path() / writer.file;
        std::string error;
        EXPECT_FALSE(replay_test::WriteUnderFileSizeLimit(2, [&] { return writer.write(path, error); }));
        EXPECT_FALSE(std::filesystem::exists(path)) << writer.file;
        EXPECT_EQ(error.find(Kept), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;

        WriteFileBytes(path, {1});
        EXPECT_FALSE(replay_test::WriteUnderFileSizeLimit(2, [&] { return writer.write(path, error); }));
        EXPECT_EQ(ReadFileBytes(path), Bytes{1}) << writer.file;
        EXPECT_NE(error.find(Kept), std::string::npos) << error;
    }
}

// The client adds a hand to the history as the file is, under its lock, which makes a missing
// file empty to hold it: when the write then fails, that file goes again and the reason does
// not speak of a previous file; an earlier history is kept and said to be.
TEST(DataFileTest, AFailedAddToTheHistorySpeaksOfThePreviousFileOnlyWhenThereWasOne)
{
    testing_support::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "HSD_1000.DATA";
    ScoreHistoryStore store;
    const auto add = [&] { return store.AddToFile({5, true, 90, 1765700000}, path); };
    EXPECT_FALSE(replay_test::WriteUnderFileSizeLimit(2, add));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(store.GetLastError(), "cannot write " + path.string() + ": File too large");

    WriteFileBytes(path, {0, 0, 0, 0});
    EXPECT_FALSE(replay_test::WriteUnderFileSizeLimit(4, add));
    EXPECT_EQ(ReadFileBytes(path), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(store.GetLastError(), "cannot write " + path.string() + ": File too large; " + Kept);
}

// The damaged file keeps its bytes under a dated name beside it; a second one in the same
// second gets a numbered name, and nothing is ever moved over another file.
TEST(DataFileTest, AFileSetAsideKeepsItsBytesUnderADatedName)
{
    const char* zone = std::getenv("TZ");
    const std::string previousZone = zone != nullptr ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    testing_support::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "HSD_1000.DATA";
    constexpr std::time_t Now = 1797288787; // 2026-12-14 22:53:07 UTC
    std::filesystem::path kept;
    std::string error;

    WriteFileBytes(path, {1, 2, 3});
    ASSERT_TRUE(DataFile::SetAside(path, Now, kept, error)) << error;
    EXPECT_EQ(kept, folder.Path() / "HSD_1000.DATA.damaged-20261214-225307");
    EXPECT_EQ(ReadFileBytes(kept), (Bytes{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(path));

    WriteFileBytes(path, {4});
    ASSERT_TRUE(DataFile::SetAside(path, Now, kept, error)) << error;
    EXPECT_EQ(kept, folder.Path() / "HSD_1000.DATA.damaged-20261214-225307-2");
    EXPECT_EQ(ReadFileBytes(folder.Path() / "HSD_1000.DATA.damaged-20261214-225307"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadFileBytes(kept), Bytes{4});

    EXPECT_FALSE(DataFile::SetAside(folder.Path() / "HSD_2.DATA", Now, kept, error));
    EXPECT_NE(error.find("HSD_2.DATA"), std::string::npos) << error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);

    if (zone != nullptr)
        setenv("TZ", previousZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
