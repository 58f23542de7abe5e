/*
 * Tests HistoryChart::LayOut, which lays out score records as bars around a zero line in a plot
 * rectangle, with text labels. Its arguments are the plot, the records, the newest hand's number,
 * how many hands to show, and a last value of 12. Bars scale to the largest score magnitude,
 * upward for positive scores, and the newest stands at the right. The labels are listed in order:
 * hand numbers, the zero line's value, then the top and bottom values.
 */
#include "view/HistoryChart.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Its vertical middle, (68 + 250) / 2 = 159, is the zero line; its 396-pixel width gives slots of
// 15 for 25 hands and 3 for 100.
const CL_Rect Plot(76, 68, 472, 250);

// A record with only the score and the banker mark set.
ScoreHistoryRecord Hand(std::int32_t score, bool banker = false)
{
    ScoreHistoryRecord record;
    record.score = score;
    record.banker = banker;
    return record;
}

// The label texts in the chart's order, for comparing as one list.
std::vector<std::string> Texts(const HistoryChart& chart)
{
    std::vector<std::string> texts;
    for (const HistoryChart::Label& label : chart.labels)
        texts.push_back(label.text);
    return texts;
}

// The lowest score a record can hold is the largest magnitude: it fills the lower half
// and the others scale against it, without the overflow of negating it as an int.
TEST(HistoryChartTest, TheLowestScoreIsTheLargestMagnitude)
{
    // Three hands, hand number 3, 25 shown: the INT_MIN record is first in the list, yet its bar
    // is the rightmost.
    const HistoryChart chart = HistoryChart::LayOut(Plot, {Hand(INT_MIN, true), Hand(10), Hand(-5)}, 3, 25, 12);
    EXPECT_EQ(chart.zeroY, 159);
    ASSERT_EQ(chart.bars.size(), 3u);
    EXPECT_EQ(chart.bars[0].rect, CL_Rect(458, 159, 472, 251)) << "the newest on the right, 91 pixels down";
    EXPECT_FALSE(chart.bars[0].positive);
    EXPECT_TRUE(chart.bars[0].banker);
    // 10 × 91 / 2^31 is far below a pixel, but the bar still gets a height of 1.
    EXPECT_EQ(chart.bars[1].rect, CL_Rect(443, 159, 457, 160)) << "10 against 2^31 is a line";
    EXPECT_TRUE(chart.bars[1].positive);
    // The top value is the magnitude of INT_MIN, 2147483648, which is one past what an int holds.
    EXPECT_EQ(Texts(chart), (std::vector<std::string>{"3", "0", "+2147483648", "-2147483648"}));
    // 465 is the middle of the bar from 458 to 472; 252 is 2 below the plot's bottom.
    EXPECT_EQ(chart.labels[0].at, CL_Point(465, 252)) << "the hand number centred under its bar";
    EXPECT_EQ(chart.labels[0].flags, 1);
    // 72 is 4 left of the plot; 153 is 6 above the zero line, and the bottom value's 238 is 12
    // above the plot's bottom.
    EXPECT_EQ(chart.labels[1].at, CL_Point(72, 153)) << "the zero line's value ends left of the plot";
    EXPECT_EQ(chart.labels[2].at, CL_Point(72, 68));
    EXPECT_EQ(chart.labels[3].at, CL_Point(72, 238));
    EXPECT_EQ(chart.labels[3].flags, 2);
}

// Hand numbers: the newest hand's, then every fifth of the range back from it.
TEST(HistoryChartTest, HandNumbersStandUnderEveryFifthOfTheRange)
{
    const std::vector<ScoreHistoryRecord> hands(30, Hand(20));
    // Range 100 steps back by 20 from hand 30: 30 and 10 are shown, while -10 is not a hand.
    const HistoryChart hundred = HistoryChart::LayOut(Plot, hands, 30, 100, 12);
    EXPECT_EQ(Texts(hundred), (std::vector<std::string>{"30", "10", "0", "+20", "-20"}));
    EXPECT_EQ(hundred.bars[0].rect, CL_Rect(470, 68, 472, 160)) << "3-pixel slots, the full upper half";
    EXPECT_EQ(hundred.bars.size(), 30u);
    const HistoryChart twentyFive = HistoryChart::LayOut(Plot, hands, 30, 25, 12);
    EXPECT_EQ(twentyFive.bars.size(), 25u) << "only the range is shown";
    // Only hands 6 to 30 are drawn, so the steps of 5 stop at 10 and 5 is left out.
    EXPECT_EQ(Texts(twentyFive), (std::vector<std::string>{"30", "25", "20", "15", "10", "0", "+20", "-20"}));
    EXPECT_EQ(Texts(HistoryChart::LayOut(Plot, {}, 0, 25, 12)), (std::vector<std::string>{"0"}))
        << "an empty history shows only the zero line's value";
}

} // namespace
