#include "core/GameMessageReader.h"
#include "core/GameMessageRefusal.h"
#include "core/GameMessageWriter.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

// Bodies whose first writing may differ from what was read: texts, whose GBK bytes are
// normalised, and a play, whose cards are written in ascending order.
bool NormalisedOnFirstWrite(std::uint16_t subCommand)
{
    return subCommand == SUB_S_SESSION_KEY || subCommand == SUB_C_OUT_CARD;
}

// What a reader accepted, a writer must write back so that reading it again gives the
// same body: the readers and writers agree field by field. Apart from the normalised
// bodies, the body written is what the reader consumed.
void CheckRoundTrip(std::uint16_t subCommand, std::span<const std::uint8_t> body, const GameMessage& message)
{
    const std::vector<std::uint8_t> written = GameMessageWriter::WriteMessage(message);
    if (GameMessageWriter::SubCommandOf(message) != subCommand)
        std::abort();
    if (subCommand != SUB_S_SESSION_KEY && written.size() > body.size())
        std::abort();
    if (!NormalisedOnFirstWrite(subCommand) && !std::equal(written.begin(), written.end(), body.begin()))
        std::abort();
    std::optional<GameMessage> again = GameMessageReader::ReadMessage(subCommand, written);
    if (!again || GameMessageWriter::WriteMessage(*again) != written)
        std::abort();
}

} // namespace

// The first two bytes are the sub-command (little-endian), the rest is the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto subCommand = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const std::span<const std::uint8_t> body(data + 2, size - 2);
    std::optional<GameMessage> message;
    try {
        message = GameMessageReader::ReadMessage(subCommand, body);
    } catch (const CArchiveException&) {
        return 0;
    } catch (const GameMessageRefusal&) {
        return 0;
    }
    // Outside the guard: a writer that refuses what a reader accepted is a fault.
    if (message)
        CheckRoundTrip(subCommand, body, *message);
    return 0;
}
