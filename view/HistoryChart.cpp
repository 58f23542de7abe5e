/*
 * Builds the chart's geometry from score records held newest first. It finds the largest magnitude
 * among the records shown and then walks them from the right edge leftward. Each bar grows from
 * the zero line in proportion to that largest magnitude. Hand-number labels go under some bars,
 * and up to three value labels go left of the plot.
 */
#include "view/HistoryChart.h"

#include <algorithm>

namespace {

constexpr int LabelGap = 4;
constexpr int HandLabelsPerRange = 5;

std::uint64_t Magnitude(std::int32_t score)
{
    // Widens to 64 bits before negating, so -2^31 gives 2^31 instead of overflowing.
    return score < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(score)) : static_cast<std::uint64_t>(score);
}

} // namespace

HistoryChart HistoryChart::LayOut(const CL_Rect& plot, const std::vector<ScoreHistoryRecord>& records,
                                  std::size_t total, std::uint16_t range, int fontHeight)
{
    HistoryChart chart;
    chart.zeroY = (plot.top + plot.bottom) / 2;
    const std::size_t shown = std::min<std::size_t>(records.size(), range);
    std::uint64_t largest = 0;
    for (std::size_t index = 0; index < shown; ++index)
        largest = std::max(largest, Magnitude(records[index].score));
    const std::int64_t halfHeight = (plot.bottom - plot.top) / 2;
    // Each bar gets an equal share of the width, at least 1 pixel; example: a plot 400 wide with
    // range 20 gives slots of 20 and a label every 4 hands.
    const int slot = std::max(1, (plot.right - plot.left) / std::max<int>(1, range));
    const int step = std::max(1, range / HandLabelsPerRange);
    for (std::size_t index = 0; index < shown; ++index) {
        const ScoreHistoryRecord& record = records[index];
        const int right = plot.right - static_cast<int>(index) * slot;
        // Example: a half height of 100, a largest magnitude of 50 and a score of -25 give a reach
        // of 50 and a height of -50, so the bar runs down from zeroY.
        const std::int64_t reach =
            largest == 0 ? 0 : static_cast<std::int64_t>(Magnitude(record.score) * static_cast<std::uint64_t>(halfHeight) / largest);
        const int height = static_cast<int>(record.score < 0 ? -reach : reach);
        // The rect goes from the zero line to the bar's end inclusive (+1 on the bottom), and its
        // left edge leaves the slot width exactly.
        chart.bars.push_back({CL_Rect(right - slot + 1, std::min(chart.zeroY, chart.zeroY - height), right,
                                      std::max(chart.zeroY, chart.zeroY - height) + 1),
                              record.score >= 0, record.banker});
        // Requiring total > index keeps each hand number at 1 or more.
        if (index % static_cast<std::size_t>(step) == 0 && total > index)
            chart.labels.push_back({CL_Point(right - slot / 2, plot.bottom + LabelGap / 2), std::to_string(total - index), 1});
    }
    const int valueX = plot.left - LabelGap;
    chart.labels.push_back({CL_Point(valueX, chart.zeroY - fontHeight / 2), "0", 2});
    // When every shown score is zero, only the "0" label is added.
    if (largest > 0) {
        chart.labels.push_back({CL_Point(valueX, plot.top), "+" + std::to_string(largest), 2});
        chart.labels.push_back({CL_Point(valueX, plot.bottom - fontHeight), "-" + std::to_string(largest), 2});
    }
    return chart;
}
