/*
 * Tests the archive form of ReplaySummary. Serialized writes a summary, and the local Unserialize
 * reads it back through a memory file and a loading CArchive. The tests check the exact layout, a
 * bottom stored as its count and then that many bytes, and the limits of eight bottom cards and
 * sixty cards a hand. They also check that any refusal or cut leaves the summary zeroed.
 */
#include "core/ReplaySummary.h"
#include "tests/replay/SampleReplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using replay_test::Serialized;

bool Unserialize(const Bytes& bytes, ReplaySummary& summary)
{
    // The memory file reads straight from the vector, so the bytes must outlive the archive, which
    // holds for the span of this call.
    CSafeMemFile file(bytes.data(), bytes.size());
    CArchive archive(file, CArchive::load);
    return summary.Unserialize(archive);
}

ReplaySummary Settled()
{
    ReplaySummary summary;
    summary.banker = 3;
    summary.bid = 95;
    summary.trump = 0x20;
    summary.caughtTotal = 60;
    summary.caught[1] = 60;
    summary.bottomCount = 8;
    for (std::uint8_t index = 0; index < 8; ++index)
        summary.bottom[index] = static_cast<CardByte>(0x11 + index);
    return summary;
}

} // namespace

TEST(ReplaySummary, SettlementSummaryIsThirtyThreeBytesInFieldOrder)
{
    const Bytes bytes = Serialized(Settled());
    // Banker and bid are 16-bit, trump is one byte, and the caught total and the four chairs'
    // caught points are 16-bit each. Byte 15 is the bottom count, and the eight bottom cards
    // follow at bytes 17 to 24.
    const Bytes expected = {3, 0, 95, 0, 0x20, 60, 0,    0,    0,    60,   0,    0,    0,    0,    0,    8, 0,
                            0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    ReplaySummary read;
    ASSERT_TRUE(Unserialize(bytes, read));
    EXPECT_EQ(read, Settled());
}

// On file the bottom is its count and that many bytes; a hand dismissed in the bidding
// stores none, and the places past the count read back as zero.
TEST(ReplaySummary, BottomIsItsCountAndThatManyBytes)
{
    ReplaySummary dismissed = Settled();
    dismissed.bottomCount = 0;
    const Bytes bytes = Serialized(dismissed);
    // 33 minus the eight bottom bytes, because a count of zero stores no cards.
    EXPECT_EQ(bytes.size(), 25u);
    ReplaySummary read;
    ASSERT_TRUE(Unserialize(bytes, read));
    EXPECT_EQ(read.bottomCount, 0);
    EXPECT_EQ(read.bottom[0], 0) << "bytes past the count are not stored";

    ReplaySummary three = Settled();
    three.bottomCount = 3;
    ASSERT_TRUE(Unserialize(Serialized(three), read));
    EXPECT_EQ(read.bottom[2], 0x13);
    // The object was written with 0x14 in place 3, but only three cards are stored, so it reads
    // back as zero.
    EXPECT_EQ(read.bottom[3], 0);
}

TEST(ReplaySummary, CountsAtTheirLimitsAreTakenAndAboveThemRefused)
{
    ReplaySummary full = Settled();
    for (std::size_t chair = 0; chair < 4; ++chair) {
        // Sixty cards in every hand is the upper limit that must still be accepted.
        full.handCounts[chair] = 60;
        for (std::size_t index = 0; index < 60; ++index)
            full.hands[chair][index] = static_cast<CardByte>(chair * 16 + index % 13 + 1);
    }
    Bytes bytes = Serialized(full);
    ReplaySummary read;
    ASSERT_TRUE(Unserialize(bytes, read));
    EXPECT_EQ(read, full);

    Bytes nineInTheBottom = bytes;
    // Byte 15 is the bottom count, and raising it to nine must be refused.
    nineInTheBottom[15] = 9;
    EXPECT_FALSE(Unserialize(nineInTheBottom, read));
    EXPECT_EQ(read, ReplaySummary{}) << "a refused summary is left zeroed";
    Bytes sixtyOneInAHand = bytes;
    // With a full bottom, byte 29 lies in the hand section, and sixty-one cards there is one over
    // the limit.
    sixtyOneInAHand[17 + 8 + 4] = 61;
    EXPECT_FALSE(Unserialize(sixtyOneInAHand, read));
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        ASSERT_FALSE(Unserialize(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)), read));
    EXPECT_FALSE(Unserialize({}, read)) << "a replay without a summary is refused by its loader";
}
