#include "platform/BoundedFile.h"

#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::BoundedFile;

namespace {

struct FileCase {
    const char* name;
    const char* refusal; // empty when the file is read
};

// A named pipe without a writer, a device, a folder, a file over the limit and a missing
// one are refused at once with the reason; a file at the limit is read whole.
TEST(BoundedFile, OnlyRegularFilesWithinTheLimitAreRead)
{
    testing_support::TempFolder folder;
    const fs::path at = folder.Path();
    std::ofstream(at / "four") << "1234";
    std::ofstream(at / "five") << "12345";
    fs::create_directory(at / "folder");
    ASSERT_EQ(mkfifo((at / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", at / "zero");
    fs::create_symlink(at / "four", at / "link");
    const FileCase cases[] = {
        {"four", ""},
        {"link", ""},
        {"five", "is larger than 4 bytes"},
        {"pipe", "is not a regular file"},
        {"zero", "is not a regular file"},
        {"folder", "is not a regular file"},
    };
    for (const FileCase& c : cases) {
        std::string checked;
        std::string read;
        const bool allowed = BoundedFile::Check(at / c.name, 4, checked);
        const auto bytes = BoundedFile::Read(at / c.name, 4, read);
        EXPECT_EQ(checked, c.refusal) << c.name;
        EXPECT_EQ(read, c.refusal) << c.name;
        EXPECT_EQ(allowed, *c.refusal == '\0') << c.name;
        EXPECT_EQ(bytes.value_or("(refused)"), *c.refusal == '\0' ? "1234" : "(refused)") << c.name;
    }
    std::string refusal;
    EXPECT_FALSE(BoundedFile::Read(at / "missing", 4, refusal));
    EXPECT_EQ(refusal, "cannot be opened: No such file or directory");
    EXPECT_FALSE(BoundedFile::Check(at / "missing", 4, refusal));
    EXPECT_EQ(refusal, "cannot be read: No such file or directory");
}

} // namespace
