/*
 * Checks that CommandLine::Join and CommandLine::Split undo each other for awkward arguments, that
 * Join quotes only what needs it, and that Split follows the Windows rules for quotes and
 * backslashes.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

using platform::CommandLine;
using Arguments = std::vector<std::string>;

TEST(CommandLine, EveryArgumentComesBackWholeAfterJoinAndSplit)
{
    // Each set mixes hard cases: empty arguments, spaces, embedded quotes, backslash runs before a
    // quote or at the end, tabs, newlines and non-ASCII text.
    const Arguments cases[] = {
        {"Mardle", "/UserID:5", "/ServerType:2"},
        {"/opt/My Games/Mardle", "C:/Program Files/replay file.rep"},
        {"", "a", ""},
        {"say \"hi\"", "\"", "\"\""},
        {"ends\\", "ends with\\", "two\\\\", "before\\\"quote", "back\\slash"},
        {"tab\there", "new\nline", "  lead and trail  "},
        {"中文 参数", "-REVIEW"},
    };
    for (const Arguments& arguments : cases) {
        const std::string line = CommandLine::Join(arguments);
        EXPECT_EQ(CommandLine::Split(line), arguments) << line;
    }
}

TEST(CommandLine, JoinQuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(CommandLine::Join({"Mardle", "/UserID:5", "a b", ""}), "Mardle /UserID:5 \"a b\" \"\"");
    // "c d\" is quoted for its space, so its trailing backslash is doubled to keep the closing
    // quote from being escaped.
    EXPECT_EQ(CommandLine::Join({"a\"b", "c d\\"}), "\"a\\\"b\" \"c d\\\\\"");
}

TEST(CommandLine, SplitFollowsTheWindowsRules)
{
    struct Case {
        const char* line;
        Arguments arguments;
    } cases[] = {
        {"", {}},
        {"  a   b\t c  ", {"a", "b", "c"}},
        {"a \"b c\" d", {"a", "b c", "d"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"a\\\"b\"", {"a\"b"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\b c\\\\d", {"a\\b", "c\\\\d"}},
        {"\"\"", {""}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"open quote runs to the end", {"open quote runs to the end"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::Split(c.line), c.arguments) << c.line;
}
