#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using platform::GbkCodec;

TEST(GbkCodec, RoundTripsChineseAndAscii)
{
    const std::string utf8 = "由于 [ 头像组件加载失败 ] abc 123";
    std::string gbk = GbkCodec::FromUtf8(utf8);
    EXPECT_EQ(gbk.substr(0, 4), "\xD3\xC9\xD3\xDA"); // 由于
    EXPECT_EQ(GbkCodec::ToUtf8(gbk), utf8);
}

TEST(GbkCodec, BadBytesBecomeReplacementsAndTheRestSurvives)
{
    // 0xFF is never GBK; a lead byte at the very end is a cut character.
    EXPECT_EQ(GbkCodec::ToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(GbkCodec::ToUtf8("ab\xD3"), "ab\xEF\xBF\xBD");
}

TEST(GbkCodec, CharactersOutsideGbkBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(GbkCodec::FromUtf8("x\xF0\x9F\x98\x80y"), "x?y"); // an emoji
    EXPECT_EQ(GbkCodec::FromUtf8("x\x80y"), "x?y");             // not UTF-8
}

// Names order by their GBK bytes: where UTF-8 orders Chinese characters the other way, GBK's
// order holds.
TEST(GbkCodec, TextsCompareByTheirGbkBytes)
{
    const struct {
        const char* first;
        const char* second;
        int order;
    } pairs[] = {
        {"啊", "中", -1},      // B0A1 before D6D0; in UTF-8 E5 95 8A comes after E4 B8 AD
        {"李", "张", -1},      // C0EE before D5C5; in UTF-8 E6 9D 8E comes after E5 BC A0
        {"丁", "一", -1},      // B6A1 before D2BB; in UTF-8 E4 B8 81 comes after E4 B8 80
        {"阿", "啊", 1},       // B0A2 after B0A1
        {"王", "王五", -1},    // a name before every longer name it begins
        {"Zoe", "阿", -1},     // 5A before B0
        {"B", "a", -1},        // 42 before 61
        {"€", "啊", -1},       // 80 before B0
        {"x😀", "xA", -1},     // what GBK lacks is '?', 3F before 41
        {"张三", "张三", 0},
        {"", "a", -1},
    };
    for (const auto& pair : pairs) {
        EXPECT_EQ(GbkCodec::Compare(pair.first, pair.second), pair.order) << pair.first << " " << pair.second;
        EXPECT_EQ(GbkCodec::Compare(pair.second, pair.first), -pair.order) << pair.second << " " << pair.first;
    }
}

TEST(GbkCodec, RandomBytesAlwaysDecode)
{
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        std::string text = GbkCodec::ToUtf8(bytes);
        EXPECT_GE(text.size(), bytes.size() / 2);
        GbkCodec::FromUtf8(text);
    }
}

// Walking a text character by character gives what converting it whole gives, even where
// the bytes are not UTF-8: text widths are counted this way.
TEST(GbkCodec, CharacterByCharacterAddsUpToTheWholeConversion)
{
    const std::vector<std::string> texts = {
        "玩家 A€é", "x\xF0\x9F\x98\x80y", "\xC0\xAF" "a", "\xE4\xB8" "A", "\xE4\xB8", "\x80\x80", "\xF8\x88\x80\x80\x80z",
        "\xED\xA0\x80" "b",
    };
    std::mt19937 random(11);
    std::vector<std::string> all = texts;
    for (int round = 0; round < 500; ++round) {
        std::string bytes(random() % 24, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 3 == 0 ? random() : 0xC0 + random() % 0x40);
        all.push_back(bytes);
    }
    for (const std::string& text : all) {
        std::size_t offset = 0;
        std::size_t gbkBytes = 0;
        while (offset < text.size()) {
            const GbkCodec::Character character = GbkCodec::FirstCharacter(std::string_view(text).substr(offset));
            ASSERT_GT(character.utf8Bytes, 0u);
            offset += character.utf8Bytes;
            gbkBytes += character.gbkBytes;
        }
        EXPECT_EQ(offset, text.size());
        EXPECT_EQ(gbkBytes, GbkCodec::FromUtf8(text).size()) << testing::PrintToString(text);
    }
}

TEST(GbkCodec, FirstCharacterSpansAndWidths)
{
    const struct {
        const char* text;
        std::size_t utf8Bytes;
        std::size_t gbkBytes;
    } cases[] = {
        {"", 0, 0}, {"ab", 1, 1}, {"中文", 3, 2}, {"€", 3, 1}, {"\xF0\x9F\x98\x80!", 4, 1}, {"\xFF" "a", 1, 1},
    };
    for (const auto& each : cases) {
        const GbkCodec::Character character = GbkCodec::FirstCharacter(each.text);
        EXPECT_EQ(character.utf8Bytes, each.utf8Bytes) << each.text;
        EXPECT_EQ(character.gbkBytes, each.gbkBytes) << each.text;
    }
}
