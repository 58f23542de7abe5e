#pragma once

#include "cl/CL_Rect.h"
#include "core/ScoreHistoryRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the history screen's chart puts things: one bar per hand from the zero line, the
// newest on the right, scaled to the largest magnitude shown (a score of -2^31 included);
// the values of the zero line, the top and the bottom at the left of the plot, and under
// it the hand numbers (the oldest hand of the history is hand 1) of the newest hand and of
// every fifth of the range back from it.
struct HistoryChart {
    struct Bar {
        CL_Rect rect;
        bool positive = true;
        bool banker = false;
    };
    struct Label {
        CL_Point at;       // the text's top, anchored by `flags`
        std::string text;
        int flags = 0;     // 1: centred on x, 2: ending at x
    };

    int zeroY = 0;
    std::vector<Bar> bars;
    std::vector<Label> labels;

    // `records` newest first, as the score history keeps them; at most `range` are shown.
    // `total` is the number of hands in the history (the newest is hand `total`).
    static HistoryChart LayOut(const CL_Rect& plot, const std::vector<ScoreHistoryRecord>& records,
                               std::size_t total, std::uint16_t range, int fontHeight);
};
