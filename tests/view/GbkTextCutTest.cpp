#include "view/GbkTextCut.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/GbkCodec.h"

struct UnitsCase {
    const char* text;
    std::size_t units;
};

void PrintTo(const UnitsCase& value, std::ostream* os)
{
    *os << value.text;
}

class GbkTextUnits : public testing::TestWithParam<UnitsCase> {};

// A unit is a byte of the text in GBK, as the codec writes it.
TEST_P(GbkTextUnits, AreTheBytesOfTheTextInGbk)
{
    EXPECT_EQ(GbkTextCut::Units(GetParam().text), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(Texts, GbkTextUnits, testing::Values(
    UnitsCase{"", 0},
    UnitsCase{"abc", 3},
    UnitsCase{"玩家A", 5},
    UnitsCase{"€", 1},                   // code page 936 writes the euro sign as 0x80
    UnitsCase{"é€", 3},
    UnitsCase{"a😀b", 3},                // a character GBK lacks is one '?'
    UnitsCase{"한", 1},
    UnitsCase{"a\xFF" "b", 3},          // a stray byte is one '?'
    UnitsCase{"a\xE4\xB8", 2},          // so is a character cut short
    UnitsCase{"a\xE4\xB8" "b", 3}));

struct WrapCase {
    const char* text;
    std::size_t unitsPerLine;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& value, std::ostream* os)
{
    *os << value.text << " in " << value.unitsPerLine;
}

class GbkTextWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(GbkTextWrap, BreaksOnlyBetweenCharacters)
{
    const std::vector<std::string_view> lines = GbkTextCut::Wrap(GetParam().text, GetParam().unitsPerLine);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, GbkTextWrap, testing::Values(
    WrapCase{"", 4, {}},
    WrapCase{"abcdef", 1, {}},                          // fewer than two units a line
    WrapCase{"abcd", 4, {"abcd"}},                      // exactly one line
    WrapCase{"abcde", 4, {"abcd", "e"}},                // one unit over: a second line of one
    WrapCase{"abcdefghij", 4, {"abcd", "efgh", "ij"}},
    WrapCase{"中文字", 4, {"中文", "字"}},
    WrapCase{"中文字", 5, {"中文", "字"}},              // the fifth unit is a first half
    WrapCase{"a中文", 4, {"a中", "文"}},                // the cut falls on a second byte
    WrapCase{"ab中文", 4, {"ab中", "文"}},
    WrapCase{"abc中", 4, {"abc", "中"}},                // one byte shorter, two left over
    WrapCase{"中a文b字", 3, {"中a", "文b", "字"}},
    WrapCase{"中文", 2, {"中", "文"}},
    WrapCase{"中文", 3, {"中", "文"}},
    WrapCase{"€€€€€", 4, {"€€€€", "€"}},
    WrapCase{"a😀b😀c", 3, {"a😀b", "😀c"}}));

struct EllipsisCase {
    const char* text;
    std::size_t units;
    bool fits;
    std::string kept;
};

void PrintTo(const EllipsisCase& value, std::ostream* os)
{
    *os << value.text << " in " << value.units;
}

class GbkTextEllipsis : public testing::TestWithParam<EllipsisCase> {};

TEST_P(GbkTextEllipsis, KeepsWholeCharactersInFrontOfTheDots)
{
    const std::optional<std::string_view> kept = GbkTextCut::EllipsisKeep(GetParam().text, GetParam().units);
    ASSERT_EQ(!kept.has_value(), GetParam().fits);
    if (kept) {
        EXPECT_EQ(std::string(*kept), GetParam().kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, GbkTextEllipsis, testing::Values(
    EllipsisCase{"player", 6, true, ""},
    EllipsisCase{"players", 6, false, "pla"},
    EllipsisCase{"玩家一号", 8, true, ""},
    EllipsisCase{"玩家一号", 7, false, "玩家"},        // four units kept
    EllipsisCase{"玩家一号", 6, false, "玩"},          // three: the cut falls inside 家
    EllipsisCase{"a玩家一号", 8, false, "a玩家"},
    EllipsisCase{"ab玩家一号", 8, false, "ab玩"},      // cut on the second byte of 家
    EllipsisCase{"玩家一号", 3, false, ""},            // nothing left in front of the dots
    EllipsisCase{"abcdef", 2, false, ""},
    EllipsisCase{"€uro€€", 6, true, ""},
    EllipsisCase{"€€€€€€€", 6, false, "€€€"}));

TEST(GbkTextCut, WellFormedUtf8)
{
    EXPECT_TRUE(platform::GbkCodec::IsUtf8("abc 中文"));
    EXPECT_FALSE(platform::GbkCodec::IsUtf8("a\xFF"));
    EXPECT_FALSE(platform::GbkCodec::IsUtf8("\xE4\xB8"));
}
