/*
 * Checks GameMessageWriter and GameMessageReader against each other and against fixed bytes. Every
 * sample message is written and read back whole. Each shorter cut of its body must either be
 * refused by the archive or, for the two messages with optional tails, be read with what arrived.
 * Byte-exact vectors pin the layout of each message kind, refusal cases show which counts and
 * chairs drop a body, and the writers must refuse the same values. The reader takes a sub-command
 * along with the body and gives nothing for sub-commands outside the protocol.
 */
#include "core/GameMessageReader.h"
#include "core/GameMessageRefusal.h"
#include "core/GameMessageWriter.h"
#include "tests/protocol/SampleGameMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace testing_support {

// Defined in the sample's namespace so Google Test finds it by argument-dependent lookup and
// prints the sample's name.
void PrintTo(const SampleGameMessage& sample, std::ostream* os)
{
    *os << sample.name;
}

} // namespace testing_support

namespace {

using testing_support::SampleGameMessage;
using testing_support::SampleGameMessages;
using Bytes = std::vector<std::uint8_t>;

Bytes Prefix(const Bytes& bytes, std::size_t count)
{
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Names each instantiated test after its sample.
std::string SampleName(const testing::TestParamInfo<SampleGameMessage>& info)
{
    return info.param.name;
}

class EveryMessage : public testing::TestWithParam<SampleGameMessage> {};

TEST_P(EveryMessage, WriteThenReadGivesTheSameFields)
{
    const GameMessage& message = GetParam().message;
    // The reader is told the sub-command separately, next to the body.
    const std::uint16_t subCommand = GameMessageWriter::SubCommandOf(message);
    const Bytes body = GameMessageWriter::WriteMessage(message);

    std::optional<GameMessage> read = GameMessageReader::ReadMessage(subCommand, body);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, message);
}

// Optional tails (session key, table flags) read what arrived; every other message cut
// short is refused with the archive's error, never read past its bytes.
TEST_P(EveryMessage, EveryCutOfTheBodyIsRefusedOrKeepsOnlyItsOptionalTail)
{
    const GameMessage& message = GetParam().message;
    const std::uint16_t subCommand = GameMessageWriter::SubCommandOf(message);
    const Bytes body = GameMessageWriter::WriteMessage(message);
    // Only these two sub-commands may arrive without their last fields.
    const bool optionalTail = subCommand == SUB_S_SESSION_KEY || subCommand == SUB_S_TABLE_FLAGS;

    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        const Bytes shortBody = Prefix(body, cut);
        if (optionalTail) {
            std::optional<GameMessage> read = GameMessageReader::ReadMessage(subCommand, shortBody);
            ASSERT_TRUE(read.has_value());
            // A table-flags body cut to n bytes comes back as n bytes, so each field that arrived
            // is kept; for example {01, 00} cut to one byte gives one byte. A session-key body of
            // any shorter length comes back as an empty body.
            EXPECT_EQ(GameMessageWriter::WriteMessage(*read).size(), subCommand == SUB_S_TABLE_FLAGS ? cut : 0)
                << "cut " << cut;
        } else {
            // Every other cut, the empty body included, must throw the archive's error.
            EXPECT_THROW(GameMessageReader::ReadMessage(subCommand, shortBody), CArchiveException)
                << "cut " << cut;
        }
    }
}

// Makes one instance per sample, named by SampleName.
INSTANTIATE_TEST_SUITE_P(Samples, EveryMessage, testing::ValuesIn(SampleGameMessages::All()), SampleName);

TEST(GameMessageCodec, SamplesCoverEverySubCommandOfBothDirections)
{
    std::set<std::uint16_t> covered;
    for (const SampleGameMessage& sample : SampleGameMessages::All())
        covered.insert(GameMessageWriter::SubCommandOf(sample.message));
    // Twenty-seven sub-commands in all, for both directions.
    const std::set<std::uint16_t> expected{1,   2,   3,   4,   5,   6,   8,   10,  100, 101, 102, 103, 104, 105,
                                           106, 108, 111, 112, 115, 117, 118, 119, 120, 121, 122, 123, 124};
    EXPECT_EQ(covered, expected);
    // Tying the count to the variant makes a new message type without a sample fail here.
    EXPECT_EQ(std::variant_size_v<GameMessage>, expected.size());
}

struct VectorCase {
    const char* name;
    GameMessage message;
    Bytes body;
};

void PrintTo(const VectorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ByteExactBody : public testing::TestWithParam<VectorCase> {};

TEST_P(ByteExactBody, WriterProducesTheseBytesAndReaderTakesThemBack)
{
    const VectorCase& c = GetParam();
    EXPECT_EQ(GameMessageWriter::WriteMessage(c.message), c.body);
    // Reading the same bytes under the message's sub-command must give the message back.
    EXPECT_EQ(GameMessageReader::ReadMessage(GameMessageWriter::SubCommandOf(c.message), c.body), c.message);
}

TEST(ClientPlay, CarriesTheSelectionInAscendingByteOrder)
{
    const std::vector<std::uint8_t> expected{0x00, 0x03, 0x00, 0x13, 0x2D, 0x2D};
    // The cards go in as 0x2D, 0x13, 0x2D and come out sorted as 13 2D 2D, after the one-byte play
    // type and the 16-bit count 03 00.
    EXPECT_EQ(GameMessageWriter::WriteMessage(ClientOutCard{.playType = 0, .cards = {0x2D, 0x13, 0x2D}}), expected);
}

// Worked readings: 90 is 5A 00, the penalty -30 is 0xFFE2 and so E2 FF, kNoChair is written as FF
// FF, and a deal of two still fills twenty-five card bytes with zeros after its count. The
// client-play cards are given already sorted, so reading them back compares equal.
INSTANTIATE_TEST_SUITE_P(
    Vectors, ByteExactBody,
    testing::Values(
        VectorCase{"ClientCall90", ClientCallScore{.score = 90}, {0x5A, 0x00}},
        VectorCase{"ClientPlay", ClientOutCard{.playType = 0, .cards = {0x13, 0x2D, 0x2D}},
                   {0x00, 0x03, 0x00, 0x13, 0x2D, 0x2D}},
        VectorCase{"ServerCall", ServerCallScore{.callChair = 1, .score = 100, .nextChair = 2},
                   {0x01, 0x00, 0x64, 0x00, 0x02, 0x00}},
        VectorCase{"ServerPlay", ServerOutCard{.outChair = 3, .playType = 2, .cards = {0x4D, 0x4D}, .nextChair = kNoChair},
                   {0x03, 0x00, 0x02, 0x02, 0x00, 0x4D, 0x4D, 0xFF, 0xFF}},
        VectorCase{"ServerDealOfTwo", ServerSendCard{.cardCount = 2, .cards = {0x11, 0x5F}},
                   {0x02, 0x00, 0x11, 0x5F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        VectorCase{"ServerPenalty", ServerRefereePenalty{.points = -30}, {0xE2, 0xFF}},
        VectorCase{"ServerDismissed", ServerGameEnd{.endKind = GameEndKind::Dismissed,
                                                    .dealtHands = {CardList{0x21}, {}, {}, {}}},
                   {0x01, 0x01, 0x00, 0x21, 0, 0, 0, 0, 0, 0, 0, 0}},
        VectorCase{"ServerSessionKey", ServerSessionKey{.sessionKey = "键k"}, {3, 0, 0, 0, 0xBC, 0xFC, 'k'}},
        VectorCase{"ClientConceal", ClientSendConceal{.handPositions = {1, 24}}, {0x02, 0x00, 0x01, 0x18}},
        VectorCase{"ClientSelect", ClientSelectCard{.selected = 0, .card = 0x5E}, {0x00, 0x5E}},
        VectorCase{"ClientColor", ClientCallColor{.trumpColor = 0x40}, {0x40, 0x00}},
        VectorCase{"ClientSignal", ClientSignalCard{.cards = {0x11, 0x12}}, {0x02, 0x00, 0x11, 0x12}},
        VectorCase{"ClientHurryChair2", ClientHurry{.chair = 2}, {0x02, 0x00}},
        VectorCase{"ServerStart", ServerGameStart{.firstBidder = 3}, {0x03, 0x00}},
        VectorCase{"ServerTrump", ServerTrumpColor{.trumpColor = 0x30}, {0x30}},
        VectorCase{"ServerBankerBottom", ServerBankerBottom{.banker = 2, .bottomCards = {0x11, 0x22}},
                   {0x02, 0x00, 0x02, 0x00, 0x11, 0x22}},
        VectorCase{"ServerBuried", ServerGamePlay{.buriedCards = {0x11}}, {0x01, 0x00, 0x11}},
        VectorCase{"ServerTrustee", ServerTrustee{.chair = 3, .trustee = 1}, {0x03, 0x00, 0x01}},
        VectorCase{"ServerSignal", ServerSignalCard{.chair = 1, .cards = {0x41}}, {0x01, 0x00, 0x01, 0x00, 0x41}},
        VectorCase{"ServerMark", ServerCardMark{.mark = 1, .card = 0x5F}, {0x01, 0x5F}},
        VectorCase{"ServerHurry", ServerHurry{.hurryingChair = 2, .hurriedChair = 0}, {0x02, 0x00, 0x00, 0x00}},
        VectorCase{"ServerFlags", ServerTableFlags{.keepSeat = 1, .manualStart = 0}, {0x01, 0x00}},
        VectorCase{"ServerNormalEnd",
                   ServerGameEnd{.endKind = GameEndKind::Normal, .handScores = {1, 0, 0, -1}, .unusedWord = 0x0102,
                                 .bottomMultiplier = 2, .bottomCards = {0x31, 0x32}},
                   {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 0x02,
                    0x02, 0x00, 0x31, 0x32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        VectorCase{"ServerEscapeEnd",
                   ServerGameEnd{.endKind = GameEndKind::Escape, .escapeChair = 1, .handScores = {-1, 2, 3, 4},
                                 .bottomCards = {0x21}},
                   {0x02, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0,
                    0x01, 0x00, 0x21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<VectorCase>& info) { return std::string(info.param.name); });

TEST(GameMessageCodec, DealAlwaysHoldsTwentyFiveCardBytes)
{
    // The two-byte count plus twenty-five card bytes make 27 bytes whatever the count, 0 and 25
    // included.
    for (std::uint16_t count : {0, 1, 24, 25})
        EXPECT_EQ(GameMessageWriter::WriteBody(ServerSendCard{.cardCount = count}).size(), 27u);
}

TEST(GameMessageCodec, SubCommandsOutsideTheProtocolAreNotRead)
{
    // Unknown sub-commands give an empty optional, not an exception, whatever the body holds.
    for (std::uint16_t subCommand : {0, 7, 9, 11, 12, 99, 107, 109, 110, 113, 114, 116, 125, 0xFFFF})
        EXPECT_FALSE(GameMessageReader::ReadMessage(subCommand, Bytes{1, 0, 1, 0}).has_value()) << subCommand;
}

struct RefusalCase {
    const char* name;
    std::uint16_t subCommand;
    Bytes body;
    GameMessageRefusal::Reason reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Returns a value-initialized reason after reporting that nothing was refused.
GameMessageRefusal::Reason ReasonOfReading(std::uint16_t subCommand, const Bytes& body)
{
    try {
        GameMessageReader::ReadMessage(subCommand, body);
    } catch (const GameMessageRefusal& refusal) {
        return refusal.GetReason();
    }
    ADD_FAILURE() << "not refused";
    return {};
}

class RefusedBody : public testing::TestWithParam<RefusalCase> {};

// The refusal comes as soon as the bad field is read, so the body needs nothing after it.
TEST_P(RefusedBody, IsDroppedWhole)
{
    const RefusalCase& c = GetParam();
    EXPECT_EQ(ReasonOfReading(c.subCommand, c.body), c.reason);
}

// Short names keep the table below readable.
constexpr auto kCount = GameMessageRefusal::Reason::CountAboveCapacity;
constexpr auto kChair = GameMessageRefusal::Reason::ChairOutOfRange;

// Each body stops right after its bad field. Chair 4 is out of range everywhere, 0xFFFF is refused
// where a chair must name someone, as for out-card, and 0xFFFE is refused even where 0xFFFF means
// nobody. Counts such as 26 for a deal, 9 for a bottom, 61 for a trick and 10 for a signal are
// above what their fields hold.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RefusedBody,
    testing::Values(
        RefusalCase{"DealOf26", SUB_S_SEND_CARD, {26, 0}, kCount},
        RefusalCase{"BottomOf9", SUB_S_BANKER_BOTTOM, {0, 0, 9, 0}, kCount},
        RefusalCase{"BankerChair4", SUB_S_BANKER_BOTTOM, {4, 0}, kChair},
        RefusalCase{"BuriedOf9", SUB_S_GAME_PLAY, {9, 0}, kCount},
        RefusalCase{"TrickOf61", SUB_S_OUT_CARD, {0, 0, 1, 61, 0}, kCount},
        RefusalCase{"OutCardChair4", SUB_S_OUT_CARD, {4, 0}, kChair},
        RefusalCase{"OutCardNoChair", SUB_S_OUT_CARD, {0xFF, 0xFF}, kChair},
        RefusalCase{"CallScoreChair4", SUB_S_CALL_SCORE, {4, 0}, kChair},
        RefusalCase{"TrusteeChair4", SUB_S_TRUSTEE, {4, 0}, kChair},
        RefusalCase{"TrickWinner4", SUB_S_TRICK_END, {4, 0}, kChair},
        RefusalCase{"SignalChair4", SUB_S_SIGNAL_CARD, {4, 0}, kChair},
        RefusalCase{"SignalOf10", SUB_S_SIGNAL_CARD, {1, 0, 10, 0}, kCount},
        RefusalCase{"BankerInfoChair4", SUB_S_BANKER_INFO, {4, 0}, kChair},
        RefusalCase{"HurryingChair4", SUB_S_HURRY, {4, 0}, kChair},
        RefusalCase{"HurriedChair4", SUB_S_HURRY, {0, 0, 4, 0}, kChair},
        RefusalCase{"BankerInfoChairFFFE", SUB_S_BANKER_INFO, {0xFE, 0xFF}, kChair},
        RefusalCase{"NormalEndBottomOf9", SUB_S_GAME_END, {0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 1, 9, 0}, kCount},
        RefusalCase{"EscapeChair4", SUB_S_GAME_END, {2, 4, 0}, kChair},
        RefusalCase{"EscapeBottomOf9", SUB_S_GAME_END, {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0}, kCount},
        RefusalCase{"DealtHandOf61", SUB_S_GAME_END, {1, 0, 0, 61, 0}, kCount},
        RefusalCase{"DealtBottomOf9", SUB_S_GAME_END, {1, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0}, kCount},
        RefusalCase{"ConcealOf9", SUB_C_SEND_CONCEAL, {9, 0}, kCount},
        RefusalCase{"ClientPlayOf61", SUB_C_OUT_CARD, {1, 61, 0}, kCount},
        RefusalCase{"ClientSignalOf10", SUB_C_SIGNAL_CARD, {10, 0}, kCount},
        RefusalCase{"ClientHurryChair4", SUB_C_HURRY, {4, 0}, kChair}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(GameMessageCodec, WritersRefuseWhatTheReadersWouldRefuse)
{
    // Each write holds a value that one of the refusal cases would drop: a deal of 26, 9 buried
    // cards, chair 4, 61 or 10 cards, or an escape chair of 4.
    const std::vector<std::function<void()>> writes = {
        [] { GameMessageWriter::WriteBody(ServerSendCard{.cardCount = 26}); },
        [] { GameMessageWriter::WriteBody(ServerGamePlay{.buriedCards = CardList(9)}); },
        [] { GameMessageWriter::WriteBody(ServerOutCard{.outChair = 4}); },
        [] { GameMessageWriter::WriteBody(ClientOutCard{.cards = CardList(61)}); },
        [] { GameMessageWriter::WriteBody(ClientSignalCard{.cards = CardList(10)}); },
        [] { GameMessageWriter::WriteBody(ServerGameEnd{.endKind = GameEndKind::Escape, .escapeChair = 4}); },
    };
    for (const auto& write : writes)
        EXPECT_THROW(write(), GameMessageRefusal);
}

// Where a chair may name nobody, 0xFFFF is read and left to the handler: a settlement or
// a banker marker is never dropped for it.
TEST(GameMessageCodec, ChairsThatMayBeNoneAreReadAsNone)
{
    const std::vector<GameMessage> messages = {
        ServerBankerInfo{.banker = kNoChair},
        ServerTrustee{.chair = kNoChair, .trustee = 1},
        ServerTrickEnd{.winner = kNoChair},
        ServerHurry{.hurryingChair = kNoChair, .hurriedChair = kNoChair},
        ServerGameEnd{.endKind = GameEndKind::Escape, .escapeChair = kNoChair, .handScores = {1, 2, 3, 4}},
    };
    for (const GameMessage& message : messages) {
        const Bytes body = GameMessageWriter::WriteMessage(message);
        // Each message must read back equal, kNoChair included, rather than be refused.
        EXPECT_EQ(GameMessageReader::ReadMessage(GameMessageWriter::SubCommandOf(message), body), message)
            << GameMessageWriter::SubCommandOf(message);
    }
}

TEST(GameMessageCodec, CallScoreFromNoChairStillCarriesTheNextBidder)
{
    // ReadBody reads the type directly: FF FF reads as no chair, 0 0 as score 0, and 1 0 as next
    // chair 1.
    auto read = GameMessageReader::ReadBody<ServerCallScore>(Bytes{0xFF, 0xFF, 0, 0, 1, 0});
    EXPECT_EQ(read.callChair, kNoChair);
    EXPECT_EQ(read.nextChair, 1);
}

TEST(GameMessageCodec, DismissedAndUnknownEndKindsGoStraightToTheClosingPart)
{
    // Traced: 2 0 and then 11 12 is the first dealt hand, three 0 0 counts leave the other hands
    // empty, and 1 0 and then 5F is the dealt bottom.
    const Bytes closing{2, 0, 0x11, 0x12, 0, 0, 0, 0, 0, 0, 1, 0, 0x5F};
    // Kind 1 is the dismissed end of the vectors; 3 and 0xFF are other kind bytes, which must take
    // the same path.
    for (std::uint8_t kind : {1, 3, 0xFF}) {
        Bytes body{kind};
        body.insert(body.end(), closing.begin(), closing.end());
        auto read = GameMessageReader::ReadBody<ServerGameEnd>(body);
        EXPECT_EQ(read.dealtHands[0], (CardList{0x11, 0x12}));
        EXPECT_EQ(read.dealtBottom, CardList{0x5F});
        // No scores are read on this path, so they keep their defaults.
        EXPECT_EQ(read.handScores, ChairScores{});
    }
}

TEST(GameMessageCodec, TrailingBytesAfterTheFieldsAreIgnored)
{
    // 2 0 gives winner 2, and the 9 9 behind it is never read.
    EXPECT_EQ(GameMessageReader::ReadBody<ServerTrickEnd>(Bytes{2, 0, 9, 9}).winner, 2);
}

} // namespace
