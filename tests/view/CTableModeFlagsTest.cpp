/*
 * Tests how CTableModeFlags decides review mode and the animation option. A string that holds
 * "-review" in any letter case selects review mode, even at the start of a longer word, but a bare
 * "review" or a dash followed by a space does not. ArgumentsOf takes a NUL-separated command line
 * whose first entry is the program, and the cases show that a switch inside that entry never
 * counts. Further tests check that the process's own arguments carry no NUL, that the test run
 * itself is not in review mode, and that animations start on.
 */
#include "view/CTableModeFlags.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <string_view>

// One argument string and whether it is expected to select review mode.
struct ReviewCase {
    const char* arguments;
    bool review;
};

// gtest prints a parameter through this; the quotes make an empty string or a leading space
// visible in the failure output.
void PrintTo(const ReviewCase& value, std::ostream* os)
{
    *os << '"' << value.arguments << '"';
}

class ReviewModeFromArguments : public testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewModeFromArguments, AnyCaseOfTheSwitchSelectsReplay)
{
    EXPECT_EQ(CTableModeFlags(GetParam().arguments).IsReviewMode(), GetParam().review);
}

// "a.rep -reviewing" passes, so the switch matches as a prefix of a word; "- REVIEW" fails, so the
// dash must touch the word.
INSTANTIATE_TEST_SUITE_P(Arguments, ReviewModeFromArguments, testing::Values(
    ReviewCase{"-REVIEW", true},
    ReviewCase{"-review", true},
    ReviewCase{"/ServerType:2 -ReViEw", true},
    ReviewCase{"a.rep -reviewing", true},
    ReviewCase{"", false},
    ReviewCase{"review", false},
    ReviewCase{"- REVIEW", false}));

// The string_view keeps the embedded NULs, which a plain C string would end at.
struct CommandLineCase {
    std::string_view commandLine;  // as the system keeps it: NUL-terminated, program first
    bool review;
};

void PrintTo(const CommandLineCase& value, std::ostream* os)
{
    std::string shown(value.commandLine);
    // A NUL would print as nothing, so each one shows as '|' to mark where an entry ends.
    std::replace(shown.begin(), shown.end(), '\0', '|');
    *os << shown;
}

class ReviewModeFromCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ReviewModeFromCommandLine, TheProgramPathNeverCounts)
{
    const CommandLineCase& each = GetParam();
    // ArgumentsOf drops the program entry before the flags parse what remains.
    EXPECT_EQ(CTableModeFlags(CTableModeFlags::ArgumentsOf(each.commandLine)).IsReviewMode(), each.review);
}

using namespace std::string_view_literals;

// The first three cases put the switch only in the program path and expect false; the empty
// command line has no program and no switch.
INSTANTIATE_TEST_SUITE_P(CommandLines, ReviewModeFromCommandLine, testing::Values(
    CommandLineCase{"/opt/Mardle-REVIEW/Mardle\0"sv, false},
    CommandLineCase{"/home/a/-review/Mardle\0/ServerType:2\0"sv, false},
    CommandLineCase{"./Mardle-Review\0"sv, false},
    CommandLineCase{"/opt/Mardle-REVIEW/Mardle\0-review\0"sv, true},
    CommandLineCase{"/opt/Mardle/Mardle\0/ChairID:1\0-REVIEW\0"sv, true},
    CommandLineCase{""sv, false}));

TEST(CTableModeFlags, ThisProcessPathIsNotAnArgument)
{
    // The test program's own path may hold anything; only what follows it counts.
    EXPECT_EQ(CTableModeFlags::ProcessArguments().find('\0'), std::string::npos);
    // The test run is expected to be started without a review switch in its arguments.
    EXPECT_FALSE(CTableModeFlags::Instance().IsReviewMode());
}

TEST(CTableModeFlags, AnimationsStartOnAndFollowTheOption)
{
    CTableModeFlags flags("");
    EXPECT_TRUE(flags.IsPlayAnimation());
    flags.SetPlayAnimation(0);
    EXPECT_FALSE(flags.IsPlayAnimation());
    // Any nonzero option value turns animations back on, not only 1.
    flags.SetPlayAnimation(2);
    EXPECT_TRUE(flags.IsPlayAnimation());
}
