#include "platform/IniFile.h"

#include "platform/GbkCodec.h"
#include "tests/support/StagedTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using platform::IniFile;

namespace {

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

    testing_support::TempFolder folder_;
    std::filesystem::path file_ = folder_.Path() / "Config.ini";
};

} // namespace

TEST_F(IniFileTest, ReadsWithoutCaseAndTrims)
{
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
    EXPECT_EQ(IniFile::GetInt(Path(), "Color", "Empty", 9), 9);
    EXPECT_EQ(IniFile::GetString(Path(), "Color", "Missing", "dflt"), "dflt");
}

TEST(IniFileParse, ReadsIntegersLikeTheWindowsReader)
{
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
    EXPECT_EQ(Read(), "; top comment\r\n[Color]\r\nchattextcolor=255\r\n; inner\r\nOther=2\r\n\r\n[Urls]\r\nA=b\r\n");

    ASSERT_TRUE(IniFile::WriteString(Path(), "Color", "New", "中文"));
    EXPECT_EQ(IniFile::GetString(Path(), "Color", "New", ""), "中文");
    EXPECT_NE(Read().find("Other=2\r\nNew=中文\r\n\r\n[Urls]"), std::string::npos);

    ASSERT_TRUE(IniFile::WriteString(Path(), "Fresh", "K", "v"));
    EXPECT_EQ(IniFile::GetString(Path(), "Fresh", "K", ""), "v");
    EXPECT_EQ(IniFile::GetString(Path(), "Urls", "A", ""), "b");
}

TEST_F(IniFileTest, WriteKeepsBytesOfOtherLinesThatAreNotGbk)
{
    std::ofstream(file_, std::ios::binary) << "[Other]\r\nRaw=\xFF\x81\r\n[Color]\r\nChatTextColor=1\r\n";
    ASSERT_TRUE(IniFile::WriteString(Path(), "Color", "ChatTextColor", "2"));
    std::ifstream in(file_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "[Other]\r\nRaw=\xFF\x81\r\n[Color]\r\nChatTextColor=2\r\n");
}

TEST_F(IniFileTest, AFailedWriteLeavesNoTemporaryFileBehind)
{
    std::filesystem::create_directory(file_); // a folder where the file should be
    EXPECT_FALSE(IniFile::WriteString(Path(), "Color", "Name", "x"));
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "Config.ini.tmp"));
}

TEST_F(IniFileTest, WriteCreatesAMissingFileAndStoresGbk)
{
    ASSERT_TRUE(IniFile::WriteString(Path(), "Color", "Name", "红"));
    std::ifstream in(file_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "[Color]\r\nName=\xBA\xEC\r\n");
}
