/*
 * Builds the byte form of each kind of replay record. Every method goes through Record, which
 * writes the 16-bit sub-command and then lets the method append its own body, so all records share
 * one layout and differ only in what follows the tag.
 */
#include "core/ReplayRecordWriter.h"

#include "core/CArchive.h"
#include "core/CSafeMemFile.h"
#include "core/GameMessages.h"

namespace {

// Records are built like message bodies, in a memory file that grows by 512 bytes.
constexpr std::size_t kGrowStep = 512;

// Makes a store-mode archive over a growing memory file and writes the tag before calling fill, so
// fill only appends the body; the file's bytes are then copied out.
template <typename Fill>
ReplayRecordWriter::Bytes Record(std::uint16_t subCommand, Fill fill)
{
    CSafeMemFile file(kGrowStep);
    CArchive archive(file, CArchive::store);
    archive << subCommand;
    fill(archive);
    const auto bytes = file.GetBytes();
    return {bytes.begin(), bytes.end()};
}

void WriteCards(CArchive& archive, ReplayRecordWriter::Cards cards)
{
    // Card lists are count-prefixed: three cards become the 16-bit value 3 followed by their three
    // bytes.
    archive << static_cast<std::uint16_t>(cards.size());
    archive.WriteBytes(cards);
}

} // namespace

ReplayRecordWriter::Bytes ReplayRecordWriter::Start(std::uint16_t firstBidder, std::uint16_t handsPlayed,
                                                    std::uint8_t packCount)
{
    return Record(SUB_S_GAME_START, [&](CArchive& archive) { archive << firstBidder << handsPlayed << packCount; });
}

ReplayRecordWriter::Bytes ReplayRecordWriter::SendCard(const Deal& deal)
{
    return Record(SUB_S_SEND_CARD, [&](CArchive& archive) {
        // The four hands go in chair order, each with its own count, and the bottom follows as a
        // fifth counted list.
        for (Cards hand : deal.hands)
            WriteCards(archive, hand);
        WriteCards(archive, deal.bottom);
    });
}

ReplayRecordWriter::Bytes ReplayRecordWriter::CallScore(std::uint16_t chair, std::uint16_t bid)
{
    return Record(SUB_S_CALL_SCORE, [&](CArchive& archive) { archive << chair << bid; });
}

ReplayRecordWriter::Bytes ReplayRecordWriter::TrumpColor(std::uint8_t trump)
{
    return Record(SUB_S_TRUMP_COLOR, [&](CArchive& archive) { archive << trump; });
}

ReplayRecordWriter::Bytes ReplayRecordWriter::BankerBottom(std::uint16_t banker, Cards bottom)
{
    return Record(SUB_S_BANKER_BOTTOM, [&](CArchive& archive) {
        archive << banker;
        WriteCards(archive, bottom);
    });
}

ReplayRecordWriter::Bytes ReplayRecordWriter::Bury(Cards buried)
{
    // The buried cards are tagged with SUB_S_GAME_PLAY and stored as one counted list.
    return Record(SUB_S_GAME_PLAY, [&](CArchive& archive) { WriteCards(archive, buried); });
}

ReplayRecordWriter::Bytes ReplayRecordWriter::OutCard(std::span<const std::uint8_t> receivedBody)
{
    // The received body is appended unchanged with no length prefix, so it runs to the end of the
    // record.
    return Record(SUB_S_OUT_CARD, [&](CArchive& archive) { archive.WriteBytes(receivedBody); });
}

ReplayRecordWriter::Bytes ReplayRecordWriter::GameEnd(std::span<const std::uint8_t> receivedBody)
{
    return Record(SUB_S_GAME_END, [&](CArchive& archive) { archive.WriteBytes(receivedBody); });
}

ReplayRecordWriter::Bytes ReplayRecordWriter::TrickEnd(std::uint16_t winner)
{
    return Record(SUB_S_TRICK_END, [&](CArchive& archive) { archive << winner; });
}
