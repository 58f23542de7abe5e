#include "platform/GbkCodec.h"

#include <gtest/gtest.h>

#include <random>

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
