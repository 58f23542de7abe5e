#pragma once

#include <cstdint>
#include <string>

// A name with a number: a replay's player with the score the user item reported.
struct TextNumberPair {
    std::string text;
    std::int32_t number = 0;

    bool operator==(const TextNumberPair&) const = default;
};
