/*
 * Checks how MatchPanelDigits turns numbers and second counts into digit cells: NumberCells pads
 * the magnitude with zeros up to a minimum count and, when asked, leads with cell 11 for a
 * negative value or 10 otherwise, while ClockCells gives two digits each of hours, minutes and
 * seconds.
 */
#include "panels/MatchPanelDigits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

using testing::ElementsAre;

// The magnitude of the most negative value has its ten digits: it is taken in 64 bits.
TEST(MatchPanelDigitsTest, NumbersAndTheirSigns)
{
    EXPECT_THAT(MatchPanelDigits::NumberCells(INT_MIN, 0, true), ElementsAre(11, 2, 1, 4, 7, 4, 8, 3, 6, 4, 8));
    EXPECT_THAT(MatchPanelDigits::NumberCells(INT_MAX, 0, false), ElementsAre(2, 1, 4, 7, 4, 8, 3, 6, 4, 7));
    EXPECT_THAT(MatchPanelDigits::NumberCells(-45, 0, true), ElementsAre(11, 4, 5));
    EXPECT_THAT(MatchPanelDigits::NumberCells(7, 3, true), ElementsAre(10, 0, 0, 7));
    EXPECT_THAT(MatchPanelDigits::NumberCells(0, 0, false), ElementsAre(0));
    EXPECT_THAT(MatchPanelDigits::NumberCells(12300, 2, false), ElementsAre(1, 2, 3, 0, 0));
}

TEST(MatchPanelDigitsTest, TheClockKeepsTwoDigitsOfHours)
{
    // 100 hours and 5 seconds show as 00 00 05, so only the hours below 100 remain.
    EXPECT_THAT(MatchPanelDigits::ClockCells(100 * 3600 + 5), ElementsAre(0, 0, 0, 0, 0, 5));
    EXPECT_THAT(MatchPanelDigits::ClockCells(99 * 3600 + 59 * 60 + 59), ElementsAre(9, 9, 5, 9, 5, 9));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, hence 01 02 05.
    EXPECT_THAT(MatchPanelDigits::ClockCells(3725), ElementsAre(0, 1, 0, 2, 0, 5));
    EXPECT_THAT(MatchPanelDigits::ClockCells(-8), ElementsAre(0, 0, 0, 0, 0, 0));
}
