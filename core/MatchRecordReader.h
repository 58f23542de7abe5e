#pragma once

#include "core/MatchConfig.h"
#include "core/MatchStatusBlock.h"
#include "core/MatchUserRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Reads the match records of the frame message and of the kernel's match events through
// the message archive, with one set of length rules on every path: a record shorter than
// its kind is refused (empty), and a configuration's value count must fit in the record.
class MatchRecordReader {
public:
    // Offset of the value count, and of the values.
    static constexpr std::size_t kCountOffset = MatchConfig::kBytes;
    static constexpr std::size_t kValuesOffset = kCountOffset + 4;
    // The frame message's record is 120 + 4 n bytes before its trailer.
    static constexpr std::size_t kFrameRecordBase = kValuesOffset + 4;

    struct FrameRecord {
        MatchConfig config;
        std::uint8_t kind = 0;
        std::uint16_t value = 0;
    };

    // The kernel's match-information event: at least 116 bytes, with n ≤ (size − 116) / 4.
    static std::optional<MatchConfig> ReadConfig(std::span<const std::uint8_t> record);
    // The frame message: at least 120 + 4 n bytes (n as sent, however large), then an
    // optional trailer of an 8-bit kind and a u16 value; a trailer cut short keeps what it
    // holds.
    static std::optional<FrameRecord> ReadFrameRecord(std::span<const std::uint8_t> body);
    static std::optional<MatchStatusBlock> ReadStatus(std::span<const std::uint8_t> block);
    static std::optional<MatchUserRecord> ReadUserRecord(std::span<const std::uint8_t> record);

    // A fixed array of GBK characters as UTF-8: up to its first NUL, never past its end.
    static std::string ArrayText(std::span<const std::uint8_t> characters);
};
