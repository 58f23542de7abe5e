/*
 * Tests IniFile's reads and writes on GBK option files in a temporary folder. Lookups match
 * section and key names without regard to case, trim values and fall back to the default for
 * anything missing. ParseInt reads integers the way the Windows reader does. WriteString changes
 * one line, keeps every other byte and the file's line ends, writes through symlinks, and keeps
 * the file's mode and owner. It skips the write when the value is already stored and refuses
 * devices, pipes, folders, oversized files and files it may not write, giving a reason. Parsed
 * contents are reused until the file's inode, size or time changes.
 */
#include "platform/IniFile.h"

#include "platform/GbkCodec.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::IniFile;

namespace {

// Every test works on Config.ini in its own temporary folder. Write and Read convert between the
// test's UTF-8 and the file's GBK, while Bytes returns the raw content for byte-exact checks.
class IniFileTest : public ::testing::Test {
protected:
    void Write(const std::string& utf8)
    {
        std::ofstream(file_, std::ios::binary) << platform::GbkCodec::FromUtf8(utf8);
    }
    std::string Read() const
    {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return platform::GbkCodec::ToUtf8(text.str());
    }
    std::string Path() const { return file_.string(); }
    std::string Bytes() const
    {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    testing_support::TempFolder folder_;
    // This member is initialized after folder_ because members are initialized in declaration
    // order. Putting it above folder_ would call Path on an object not yet constructed.
    std::filesystem::path file_ = folder_.Path() / "Config.ini";
};

} // namespace

TEST_F(IniFileTest, ReadsWithoutCaseAndTrims)
{
    // Spaces around the key and the value are trimmed, surrounding double quotes are dropped, and
    // the UTF-8 value survives the round trip through GBK.
    Write("; comment\r\n[Color]\r\n  TitleColor =  123  \r\nName=\"quoted value\"\r\n[Urls]\r\nHelpUrl=http://x/帮助\r\n");
    EXPECT_EQ(IniFile::GetInt(Path(), "color", "TITLECOLOR", 5), 123);
    EXPECT_EQ(IniFile::GetString(Path(), "COLOR", "name", ""), "quoted value");
    EXPECT_EQ(IniFile::GetString(Path(), "Urls", "HelpUrl", ""), "http://x/帮助");
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(IniFile::GetInt(Path(), "Color", "TitleColor", 77), 77);
    Write("[Color]\nTitleColor=1\nEmpty=\n");
    EXPECT_EQ(IniFile::GetInt(Path(), "Other", "TitleColor", 77), 77);
    EXPECT_EQ(IniFile::GetInt(Path(), "Color", "Missing", -3), -3);
    // An empty value counts as missing, so the default 9 comes back rather than 0.
    EXPECT_EQ(IniFile::GetInt(Path(), "Color", "Empty", 9), 9);
    EXPECT_EQ(IniFile::GetString(Path(), "Color", "Missing", "dflt"), "dflt");
}

TEST(IniFileParse, ReadsIntegersLikeTheWindowsReader)
{
    // Parsing stops at the first non-digit, and text without digits gives 0. The prefixes 0x, 0b
    // and 0o pick base 16, 2 and 8, but a bare leading 0 stays decimal, so "015" is 15. 4294967295
    // wraps into the 32-bit result as -1.
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"42", 42}, {"  42", 42}, {"42abc", 42}, {"abc", 0}, {"-5", -5}, {"+7", 7},
        {"0x1F", 31}, {"0X1f", 31}, {"0b101", 5}, {"0o17", 15}, {"16777215", 16777215},
        {"4294967295", -1}, {"015", 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniFile::ParseInt(c.text), c.value) << c.text;
}

TEST_F(IniFileTest, WriteChangesOneKeyAndKeepsEverythingElse)
{
    Write("; top comment\r\n[Color]\r\nChatTextColor=1\r\n; inner\r\nOther=2\r\n\r\n[Urls]\r\nA=b\r\n");
    ASSERT_TRUE(IniFile::WriteString(Path(), "color", "chattextcolor", "255"));
    // Only the matching line is rewritten, and it takes the key as the caller spelled it,
    // "chattextcolor". Comments, blank lines and other sections stay byte for byte.
    EXPECT_EQ(Read(), "; top comment\r\n[Color]\r\nchattextcolor=255\r\n; inner\r\nOther=2\r\n\r\n[Urls]\r\nA=b\r\n");

    ASSERT_TRUE(IniFile::WriteString(Path(), "Color", "New", "中文"));
    EXPECT_EQ(IniFile::GetString(Path(), "Color", "New", ""), "中文");
    // A new key goes after the section's last key, before the blank line that ends the section.
    EXPECT_NE(Read().find("Other=2\r\nNew=中文\r\n\r\n[Urls]"), std::string::npos);

    // A missing section is appended together with its key, and the existing sections still read as
    // before.
    ASSERT_TRUE(IniFile::WriteString(Path(), "Fresh", "K", "v"));
    EXPECT_EQ(IniFile::GetString(Path(), "Fresh", "K", ""), "v");
    EXPECT_EQ(IniFile::GetString(Path(), "Urls", "A", ""), "b");
}

TEST_F(IniFileTest, WriteKeepsBytesOfOtherLinesThatAreNotGbk)
{
    std::ofstream(file_, std::ios::binary) << "[Other]\r\nRaw=\xFF\x81\r\n[Color]\r\nChatTextColor=1\r\n";
    ASSERT_TRUE(IniFile::WriteString(Path(), "Color", "ChatTextColor", "2"));
    // The line that is not valid GBK comes back with exactly its original bytes, and only the
    // changed line differs.
    EXPECT_EQ(Bytes(), "[Other]\r\nRaw=\xFF\x81\r\n[Color]\r\nChatTextColor=2\r\n");
}

TEST_F(IniFileTest, AFailedWriteLeavesNoTemporaryFileBehind)
{
    std::filesystem::create_directory(file_); // a folder where the file should be
    EXPECT_FALSE(IniFile::WriteString(Path(), "Color", "Name", "x"));
    // The folder holds only the directory that was in the way, so the failed write left no
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
}

TEST_F(IniFileTest, WriteCreatesAMissingFileAndStoresGbk)
{
    ASSERT_TRUE(IniFile::WriteString(Path(), "Color", "Name", "红"));
    // A file that did not exist is created with "\n" line ends and the value stored in GBK bytes.
    EXPECT_EQ(Bytes(), "[Color]\nName=\xBA\xEC\n");
}

TEST_F(IniFileTest, NewLinesTakeTheLineEndTheFileUses)
{
    // New lines take the line end the file already uses, or "\n" when it has none. A final line
    // without a line end gets one before anything is appended. A replaced line keeps its own end,
    // as in the mixed case where K=old ends in "\n".
    struct Case {
        const char* before;
        const char* section;
        const char* after;
    } cases[] = {
        {"[Color]\nA=1\n", "Color", "[Color]\nA=1\nK=v\n"},
        {"[Color]\r\nA=1\r\n", "Color", "[Color]\r\nA=1\r\nK=v\r\n"},
        {"[Urls]\r\nA=1\r\n", "Color", "[Urls]\r\nA=1\r\n[Color]\r\nK=v\r\n"},
        {"[Urls]\r\nA=1", "Color", "[Urls]\r\nA=1\r\n[Color]\r\nK=v\r\n"},
        {"[Color]\r\nK=old\nB=2", "Color", "[Color]\r\nK=v\nB=2"},
        {"[Urls]", "Color", "[Urls]\n[Color]\nK=v\n"},
        {"", "Color", "[Color]\nK=v\n"},
    };
    for (const Case& c : cases) {
        // The file is truncated before each case, so no case builds on the one before it.
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << c.before;
        ASSERT_TRUE(IniFile::WriteString(Path(), c.section, "K", "v")) << c.before;
        EXPECT_EQ(Bytes(), c.after) << c.before;
    }
}

TEST_F(IniFileTest, AnUnchangedValueIsNotWrittenAgain)
{
    Write("[Color]\r\nChatTextColor = 255\r\n");
    struct stat before {};
    ASSERT_EQ(stat(file_.c_str(), &before), 0);
    ASSERT_TRUE(IniFile::WriteString(Path(), "Color", "ChatTextColor", "255"));
    struct stat after {};
    ASSERT_EQ(stat(file_.c_str(), &after), 0);
    // The same inode shows the file was not replaced by a new one, and the spaces around '=' are
    // still there.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Read(), "[Color]\r\nChatTextColor = 255\r\n");
}

TEST_F(IniFileTest, ALinkIsWrittenThroughAndTheFileKeepsItsModeAndOwner)
{
    const std::filesystem::path real = folder_.Path() / "real.ini";
    std::ofstream(real, std::ios::binary) << "[Other]\nKeep=1\n";
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    // Only root can give the file to another owner, so the owner is checked only when the tests
    // run as root.
    const bool canGiveAway = geteuid() == 0;
    if (canGiveAway) {
        ASSERT_EQ(chown(real.c_str(), 65534, 65534), 0);
    }
    std::filesystem::create_symlink("real.ini", file_);

    ASSERT_TRUE(IniFile::WriteString(Path(), "Color", "K", "v"));
    // The write reaches real.ini through the link: the link stays a link, and real.ini keeps its
    // 0640 mode and, under root, its owner.
    EXPECT_TRUE(std::filesystem::is_symlink(file_));
    EXPECT_EQ(Bytes(), "[Other]\nKeep=1\n[Color]\nK=v\n");
    struct stat status {};
    ASSERT_EQ(stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (canGiveAway) {
        EXPECT_EQ(status.st_uid, 65534u);
    }
}

namespace {

// Runs `write` without root's right to read and write any file: in a child process of an
// unprivileged user when the tests run as root. 0 or 1 for its result, 2 when the child
// could not drop its rights.
int AsOrdinaryUser(const std::function<bool()>& write)
{
    if (geteuid() != 0)
        return write() ? 0 : 1;
    // Root may write any file whatever its mode, so the write runs in a forked child that first
    // drops to group and user 65534. The group goes first, because after setuid the process may no
    // longer change its group.
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        // _exit skips the exit handlers and the stream flushing that the child shares with the
        // parent test process.
        _exit(write() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that ends by a signal also counts as 2, the same as one that could not drop its
    // rights.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

} // namespace

TEST_F(IniFileTest, AFileThatMayNotBeReadOrWrittenIsLeftAlone)
{
    // The folder is opened to everyone, so a child running as another user could create files
    // there, and any refusal must come from the file's own mode.
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0777), 0);
    // 0200 is write-only, so the file cannot be read in order to rewrite it; 0444 is read-only, so
    // it cannot be written.
    for (mode_t mode : {0200, 0444}) {
        Write("[Other]\r\nKeep=1\r\n[Color]\r\nChatTextColor=1\r\n");
        ASSERT_EQ(chmod(file_.c_str(), mode), 0);
        EXPECT_EQ(AsOrdinaryUser([&] { return IniFile::WriteString(Path(), "Color", "ChatTextColor", "2"); }), 1)
            << std::oct << mode;
        if (mode == 0444) {
            // Read-only for everyone, whoever writes.
            EXPECT_FALSE(IniFile::WriteString(Path(), "Color", "ChatTextColor", "2"));
        }
        // The mode is restored so that Read can open the file for the check.
        ASSERT_EQ(chmod(file_.c_str(), 0644), 0);
        EXPECT_EQ(Read(), "[Other]\r\nKeep=1\r\n[Color]\r\nChatTextColor=1\r\n") << std::oct << mode;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
    }
}

// A device, a pipe or a file larger than an option file can be reads like a missing file:
// nothing is waited for or read whole, every key has its default, and nothing is written.
TEST_F(IniFileTest, ADeviceAPipeOrAHugeFileReadsAsMissingAndIsLeftAlone)
{
    // 10 << 20 bytes of padding puts the file far over the size an option file may have, while the
    // key before the padding would read as 5 if the file were parsed.
    const std::string huge = "[Color]\nChatTextColor=5\n;" + std::string(10u << 20, 'x') + "\n";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file_); }},
        {"pipe", [&] { ASSERT_EQ(mkfifo(file_.c_str(), 0644), 0); }},
        {"10 MB file", [&] { std::ofstream(file_, std::ios::binary) << huge; }},
    };
    for (const Case& each : cases) {
        std::filesystem::remove(file_);
        each.make();
        // The type is taken without following links, so a link or pipe replaced by a regular file
        // would show up as a change.
        const auto before = std::filesystem::symlink_status(file_).type();
        EXPECT_EQ(IniFile::GetInt(Path(), "Color", "ChatTextColor", 9), 9) << each.name;
        EXPECT_EQ(IniFile::GetString(Path(), "Color", "ChatTextColor", "x"), "x") << each.name;
        EXPECT_FALSE(IniFile::WriteString(Path(), "Color", "ChatTextColor", "7")) << each.name;
        EXPECT_EQ(std::filesystem::symlink_status(file_).type(), before) << each.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1) << each.name;
    }
    // After all three cases the last one's 10 MB file is still byte for byte what was written.
    EXPECT_EQ(Bytes(), huge);
}

// A file is parsed once per version (its inode, size and time), not once per lookup: an
// edit in place that keeps all three goes unseen, a new time is seen.
TEST_F(IniFileTest, AFileIsParsedOncePerVersion)
{
    // Both the access and the modification time are set to whole seconds, so two writes can be
    // given the same timestamp.
    const auto setTime = [&](std::time_t seconds) {
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, file_.c_str(), times, 0), 0);
    };
    constexpr std::time_t Year2020 = 1577836800;
    Write("[Color]\nChatTextColor=1\n");
    setTime(Year2020);
    EXPECT_EQ(IniFile::GetInt(Path(), "Color", "ChatTextColor", 0), 1);
    Write("[Color]\nChatTextColor=2\n");
    setTime(Year2020);
    // Same inode, same size (one digit changed) and same time, so the cached parse still answers
    // 1.
    EXPECT_EQ(IniFile::GetInt(Path(), "Color", "ChatTextColor", 0), 1);
    setTime(Year2020 + 1);
    // Moving the modification time by one second is enough for the next lookup to parse again and
    // see 2.
    EXPECT_EQ(IniFile::GetInt(Path(), "Color", "ChatTextColor", 0), 2);
}

// A write that fails says why, in the log's words: whoever writes (root too), a file
// read-only for everyone, a folder, a file too large and a missing folder are refused, and
// nothing is changed. A file that holds the value already needs no write, read-only or not.
TEST_F(IniFileTest, AFailedWriteSaysWhyAndAFileThatHoldsTheValueAlreadyNeedsNoWrite)
{
    const std::string original = "[Color]\r\nChatTextColor=1\r\n";
    // 2 << 20 bytes of padding is more than WriteString will rewrite, so the write is refused with
    // the text of "File too large".
    const std::string large = original + ";" + std::string(2u << 20, 'x') + "\r\n";
    const std::filesystem::path nowhere = folder_.Path() / "missing" / "UserConfig.ini";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::filesystem::path file;
        const char* value;
        bool written;
        std::string failure;
    };
    // Every refusal of an existing path ends with this note; the missing-folder case has no
    // previous file and lacks it.
    const std::string kept = "; the previous file is kept";
    const Case cases[] = {
        {"read-only, another value", [&] { Write(original); ASSERT_EQ(chmod(file_.c_str(), 0444), 0); }, file_, "2", false,
         "cannot write " + Path() + ": Permission denied" + kept},
        {"read-only, the same value", [&] { Write(original); ASSERT_EQ(chmod(file_.c_str(), 0444), 0); }, file_, "1", true, ""},
        {"a folder", [&] { std::filesystem::create_directory(file_); }, file_, "1", false,
         "cannot write " + Path() + ": it is a folder" + kept},
        {"larger than an option file", [&] { std::ofstream(file_, std::ios::binary) << large; }, file_, "2", false,
         "cannot write " + Path() + ": File too large" + kept},
        {"in a missing folder", [] {}, nowhere, "2", false,
         "cannot write " + nowhere.string() + ": No such file or directory"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::filesystem::remove_all(file_);
        each.make();
        // status follows links and gives not_found for the path inside the missing folder.
        const auto before = std::filesystem::status(each.file).type();
        const std::string bytes = std::filesystem::is_regular_file(each.file) ? Bytes() : "";
        // A successful call, even one that skips the write, must leave this text untouched, so
        // only a failure fills it.
        std::string failure = "untouched";
        EXPECT_EQ(IniFile::WriteString(each.file.string(), "Color", "ChatTextColor", each.value, &failure),
                  each.written);
        EXPECT_EQ(failure, each.written ? "untouched" : each.failure);
        EXPECT_EQ(std::filesystem::status(each.file).type(), before);
        if (std::filesystem::is_regular_file(each.file)) {
            EXPECT_EQ(Bytes(), bytes);
        }
        // In the missing-folder case nothing may be created, not even the folder, so the temporary
        // folder stays empty.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}),
                  before == std::filesystem::file_type::not_found ? 0 : 1);
    }
}
