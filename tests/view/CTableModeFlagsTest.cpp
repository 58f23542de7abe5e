#include "view/CTableModeFlags.h"

#include <gtest/gtest.h>

#include <ostream>

struct ReviewCase {
    const char* arguments;
    bool review;
};

void PrintTo(const ReviewCase& value, std::ostream* os)
{
    *os << '"' << value.arguments << '"';
}

class ReviewModeFromArguments : public testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewModeFromArguments, AnyCaseOfTheSwitchSelectsReplay)
{
    EXPECT_EQ(CTableModeFlags(GetParam().arguments).IsReviewMode(), GetParam().review);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ReviewModeFromArguments, testing::Values(
    ReviewCase{"-REVIEW", true},
    ReviewCase{"-review", true},
    ReviewCase{"/ServerType:2 -ReViEw", true},
    ReviewCase{"a.rep -reviewing", true},
    ReviewCase{"", false},
    ReviewCase{"review", false},
    ReviewCase{"- REVIEW", false}));

TEST(CTableModeFlags, ThisProcessPathIsNotAnArgument)
{
    // The test program's own path may hold anything; only what follows it counts.
    EXPECT_EQ(CTableModeFlags::ProcessArguments().find('\0'), std::string::npos);
    EXPECT_FALSE(CTableModeFlags::Instance().IsReviewMode());
}

TEST(CTableModeFlags, AnimationsStartOnAndFollowTheOption)
{
    CTableModeFlags flags("");
    EXPECT_TRUE(flags.IsPlayAnimation());
    flags.SetPlayAnimation(0);
    EXPECT_FALSE(flags.IsPlayAnimation());
    flags.SetPlayAnimation(2);
    EXPECT_TRUE(flags.IsPlayAnimation());
}
