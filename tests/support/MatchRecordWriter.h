#pragma once

#include "core/MatchConfig.h"
#include "core/MatchStatusBlock.h"
#include "core/MatchUserRecord.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// The server's side of the match records, for the tests and the fuzz corpora: each writer
// mirrors a reader of the client (masked-field records and their lists, the match
// configuration of the kernel event and of the frame message, the status block, the own
// match-user record, a team removal and the frame's two strings).
namespace match_writer {

using Bytes = std::vector<std::uint8_t>;

// One field of a masked-field record: its number, its bytes and, when forged, the length
// sent for it (by default the bytes' count).
struct Field {
    Field(std::uint32_t fieldNumber, Bytes fieldBytes, std::optional<std::uint16_t> length = std::nullopt)
        : number(fieldNumber), bytes(std::move(fieldBytes)), sentLength(length)
    {
    }

    std::uint32_t number;
    Bytes bytes;
    std::optional<std::uint16_t> sentLength;
};

Bytes U8(std::uint8_t value);
Bytes U16(std::uint16_t value);
Bytes U32(std::uint32_t value);
// A string field: a u32 byte count and the GBK bytes of the UTF-8 text.
Bytes Text(std::string_view utf8);

// The mask words (as many as the highest field needs, or `words` when given) and the
// fields in ascending order; a field with a sent length shorter than its bytes is cut.
Bytes MaskedRecord(std::vector<Field> fields, std::optional<std::uint16_t> words = std::nullopt);
// A list of items, each a key and a record, each with its u16 length.
Bytes MaskedList(const std::vector<Bytes>& items);
Bytes TableItem(std::uint16_t tableId, const Bytes& record);
Bytes TeamItem(std::uint32_t teamId, const Bytes& record);

// The match-information record of the kernel event: 112 bytes, the count, the values.
Bytes ConfigRecord(const MatchConfig& config);
// The frame message's record: the same with its 4 further bytes, then the trailer when
// given (an 8-bit kind and a u16 value).
struct Trailer {
    std::uint8_t kind = 0;
    std::uint16_t value = 0;
};
Bytes FrameRecord(const MatchConfig& config, std::optional<Trailer> trailer = std::nullopt);
// A configuration with the given number, GBK name (cut at 64 bytes), mode and values.
MatchConfig Config(std::uint32_t matchNumber, std::string_view utf8Name, std::uint32_t mode,
                   std::vector<std::uint32_t> values = {});
Bytes StatusBlock(const MatchStatusBlock& status);
Bytes UserRecord(const MatchUserRecord& record);
MatchUserRecord User(std::string_view utf8Reward, std::uint8_t consolation);
Bytes TeamRemoval(std::uint32_t teamId);
Bytes FrameStrings(std::string_view first, std::string_view second);

} // namespace match_writer
