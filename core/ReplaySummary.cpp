/*
 * Converts a hand's replay summary to and from its archive form: the fixed fields, then the
 * counted bottom and four counted hands. Reading goes through ReadFields into a scratch copy, so
 * this object becomes either the full result or all zeros.
 */
#include "core/ReplaySummary.h"

#include "core/CSafeMemFile.h"

#include <algorithm>
#include <span>

bool ReplaySummary::Serialize(CArchive& archive) const
{
    archive << banker << bid << trump << caughtTotal;
    for (std::uint16_t points : caught)
        archive << points;
    archive << bottomCount;
    // The count is written as stored but the bytes are clamped to the array: a bottomCount of 9
    // writes 9 and then only 8 bytes, which a later read refuses.
    archive.WriteBytes(std::span(bottom, std::min<std::size_t>(bottomCount, kBottomCapacity)));
    for (std::uint16_t count : handCounts)
        archive << count;
    for (std::size_t chair = 0; chair < kChairs; ++chair)
        archive.WriteBytes(std::span(hands[chair], std::min<std::size_t>(handCounts[chair], kHandCapacity)));
    return true;
}

bool ReplaySummary::Unserialize(CArchive& archive)
{
    ReplaySummary read;
    bool complete = false;
    try {
        complete = read.ReadFields(archive);
    } catch (const CArchiveException&) {
    }
    *this = complete ? read : ReplaySummary{};
    return complete;
}

bool ReplaySummary::ReadFields(CArchive& archive)
{
    archive >> banker >> bid >> trump >> caughtTotal;
    for (std::uint16_t& points : caught)
        archive >> points;
    archive >> bottomCount;
    if (bottomCount > kBottomCapacity)
        return false;
    archive.ReadBytes(std::span(bottom, bottomCount));
    // All four hand counts are checked before any hand bytes are read, so no read can go past a
    // 60-card row.
    for (std::uint16_t& count : handCounts) {
        archive >> count;
        if (count > kHandCapacity)
            return false;
    }
    for (std::size_t chair = 0; chair < kChairs; ++chair)
        archive.ReadBytes(std::span(hands[chair], handCounts[chair]));
    return true;
}

std::vector<std::uint8_t> ReplaySummary::ToBytes(const ReplaySummary& summary)
{
    CSafeMemFile file(512);
    CArchive archive(file, CArchive::store);
    summary.Serialize(archive);
    const auto bytes = file.GetBytes();
    return {bytes.begin(), bytes.end()};
}

bool ReplaySummary::FromBytes(std::span<const std::uint8_t> bytes)
{
    CSafeMemFile file(bytes.data(), bytes.size());
    CArchive archive(file, CArchive::load);
    return Unserialize(archive);
}
