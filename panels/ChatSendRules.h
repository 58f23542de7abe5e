#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The chat input's rules for a line: how much of the input is read, which lines are
// dropped, and the pause between two sends. Lengths are GBK bytes, as the server counts
// them, so fifty Chinese characters make a line of 100.
class ChatSendRules {
public:
    static constexpr std::size_t InputLimit = 1023;
    static constexpr std::size_t LineLimit = 100;
    static constexpr std::size_t SlashLimit = 5;
    static constexpr std::uint32_t IntervalMs = 1000;

    enum class Line { Empty, TooLong, TooManySlashes, Send };

    // The part of the input that is read: at most InputLimit bytes, whole characters.
    static std::string_view ReadInput(std::string_view utf8);
    static Line Check(std::string_view line);

    // True when at least IntervalMs passed since the last try (or there was none); every
    // try that passes restarts the interval, whether its line then goes out or not.
    bool PassInterval(std::uint32_t nowMs);

private:
    std::optional<std::uint32_t> lastSendMs_;
};
