#pragma once

#include <string_view>

// Lua's pattern functions match by backtracking inside C, where no instruction is counted
// and no deadline is looked at: ".-.-.-.-b" over thirty thousand bytes would run for
// years. This is the most steps such a search can take, estimated from the pattern's
// repeated items and, for each, the longest run of the subject's bytes it can match, so
// that a search that could run long is refused before it starts.
class PatternCost {
public:
    // The steps of a search of `pattern` over `subject` from every position; a leading
    // '^' anchors it when `anchors` (`string.gmatch` takes it as a plain character).
    // Counting stops once the count passes `enough`.
    static double SearchSteps(std::string_view subject, std::string_view pattern, bool anchors, double enough);
};
