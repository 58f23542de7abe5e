/*
 * Tests FileRewrite::Store and FileRewrite::RemoveLeftovers on real files in temporary folders.
 * Store must refuse a file that nobody may write, with errno set to EACCES, keep the file's mode
 * and leave no extra entry behind. RemoveLeftovers must delete only regular files named as a dot,
 * a name the predicate accepts, a dot and six letters or digits. It must also skip any such file
 * that another process holds under an exclusive flock.
 */
#include "platform/FileRewrite.h"

#include "platform/BoundedFile.h"

#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileRewrite;

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be read yields "(unreadable)", which no expected value in these tests
// matches.
std::string ReadFile(const std::filesystem::path& path)
{
    std::string refusal;
    return platform::BoundedFile::Read(path, FileRewrite::OptionFileLimit, refusal).value_or("(unreadable)");
}

} // namespace

// The one rule for every file the client rewrites: a file without write permission for
// anyone is left as it is, whoever runs the client, and the write fails.
TEST(FileRewriteTest, AFileWithoutAnyWritePermissionIsLeftAlone)
{
    const struct {
        mode_t mode;
        bool stored;
    } cases[] = {{0444, false}, {0555, false}, {0400, false}, {0644, true}, {0600, true}, {0664, true}};
    for (const auto& each : cases) {
        testing_support::TempFolder folder;
        const std::filesystem::path file = folder.Path() / "DefaultSave.mdsv";
        WriteFile(file, "old");
        ASSERT_EQ(chmod(file.c_str(), each.mode), 0);
        // errno is cleared first, so an EACCES seen afterwards comes from this Store call and not
        // from an earlier call.
        errno = 0;
        EXPECT_EQ(FileRewrite::Store(file, "new"), each.stored) << std::oct << each.mode;
        if (!each.stored) {
            EXPECT_EQ(errno, EACCES) << std::oct << each.mode;
        }
        EXPECT_EQ(ReadFile(file), each.stored ? "new" : "old") << std::oct << each.mode;
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        // Store must leave the permission bits as they were, whether it refused or wrote: 0444
        // stays 0444 and 0644 stays 0644.
        EXPECT_EQ(status.st_mode & 07777, each.mode);
        // Exactly one entry in the folder means Store left no temporary file behind, whether it
        // wrote or refused.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << std::oct << each.mode;
    }
}

// Only regular files of exactly the temporary pattern of the named files go, and only when
// no rewrite holds them.
TEST(FileRewriteTest, LeftoversOfKilledRewritesGoAndNothingElse)
{
    testing_support::TempFolder folder;
    testing_support::TempFolder elsewhere;
    const std::filesystem::path& in = folder.Path();
    const std::vector<std::string> leftovers = {".DefaultSave.mdsv.Ab12Cd", ".DefaultSave.mdsv.zzzzzz",
                                                ".HSD_7.DATA.X9y8Z7"};
    // Near misses: a suffix one character short or long, a hyphen in the suffix, no leading dot, a
    // name the predicate rejects, an extra extension, and an extra segment before the suffix.
    const std::vector<std::string> others = {"DefaultSave.mdsv",          ".DefaultSave.mdsv.Ab12C",
                                             ".DefaultSave.mdsv.Ab12Cde", ".DefaultSave.mdsv.Ab-2Cd",
                                             "DefaultSave.mdsv.Ab12Cd",   ".Other.ini.Ab12Cd",
                                             ".DefaultSave.mdsv.Ab12Cd.x", ".HSD_7.DATA.damaged.Ab12Cd"};
    for (const std::string& name : leftovers)
        WriteFile(in / name, "partial");
    for (const std::string& name : others)
        WriteFile(in / name, "keep");
    std::filesystem::create_directory(in / ".DefaultSave.mdsv.Folder");
    WriteFile(elsewhere.Path() / "target", "keep");
    std::filesystem::create_symlink(elsewhere.Path() / "target", in / ".DefaultSave.mdsv.Link12");
    // A rewrite of another client that is running now holds its temporary file.
    WriteFile(in / ".DefaultSave.mdsv.Held12", "being written");
    const int held = open((in / ".DefaultSave.mdsv.Held12").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // While this descriptor holds the exclusive lock, RemoveLeftovers must treat the file as in
    // use and keep it. The lock is released only after the call returns.
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    FileRewrite::RemoveLeftovers(in, [](std::string_view name) { return name == "DefaultSave.mdsv" || name == "HSD_7.DATA"; });
    close(held);

    for (const std::string& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(in / name))) << name;
    for (const std::string& name : others)
        EXPECT_EQ(ReadFile(in / name), "keep") << name;
    EXPECT_TRUE(std::filesystem::is_directory(in / ".DefaultSave.mdsv.Folder"));
    EXPECT_TRUE(std::filesystem::is_symlink(in / ".DefaultSave.mdsv.Link12"));
    EXPECT_EQ(ReadFile(elsewhere.Path() / "target"), "keep");
    EXPECT_EQ(ReadFile(in / ".DefaultSave.mdsv.Held12"), "being written");
}
