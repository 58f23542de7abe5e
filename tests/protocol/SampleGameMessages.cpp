/*
 * Builds the named sample messages from small helpers that make runs of consecutive card bytes, a
 * deal with a chosen card count, and game ends of several kinds. The helpers in the anonymous
 * namespace serve only All. Each entry pairs a name with a GameMessage built by designated
 * initializers, so any field left out keeps its default value. The cases named Missing or Empty
 * depend on that: SessionKeyMissing differs from SessionKeyEmpty only in never setting the key.
 */
#include "tests/protocol/SampleGameMessages.h"

#include <numeric>

namespace testing_support {
namespace {

// Returns count cards whose bytes rise by one from first, filled by std::iota; for example, Run(3,
// 0x15) gives 0x15, 0x16, 0x17, and a count of zero gives an empty list.
CardList Run(std::size_t count, CardByte first)
{
    CardList cards(count);
    std::iota(cards.begin(), cards.end(), first);
    return cards;
}

ServerSendCard Deal(std::uint16_t count)
{
    // cardCount is set on its own, while the loop fills every slot of the fixed cards array, so
    // the array length, not count, decides how many slots are written.
    ServerSendCard deal{.cardCount = count};
    for (std::size_t i = 0; i < deal.cards.size(); ++i)
        deal.cards[i] = static_cast<CardByte>(i < count ? 0x11 + i % 13 : 0);
    return deal;
}

std::array<CardList, kGameChairCount> DealtHands()
{
    // The first three hands hold 25 cards each and the fourth holds kCardRowCapacity, so one game
    // end carries a hand at the row limit.
    return {Run(25, 0x11), Run(25, 0x21), Run(25, 0x31), Run(kCardRowCapacity, 0x01)};
}

ServerGameEnd NormalEnd()
{
    // Sets every field of the end, including the multiplier and the full bottom, so this case has
    // no default left in it.
    return {.endKind = GameEndKind::Normal,
            .handScores = {120, -120, 120, -120},
            .unusedWord = 7,
            .bottomMultiplier = 6,
            .bottomCards = Run(kBottomCapacity, 0x35),
            .dealtHands = DealtHands(),
            .dealtBottom = Run(kBottomCapacity, 0x41)};
}

ServerGameEnd EscapeEnd()
{
    // An escape names the escaping chair and carries a short bottom of three cards; unusedWord and
    // bottomMultiplier keep their defaults.
    return {.endKind = GameEndKind::Escape,
            .escapeChair = 3,
            .handScores = {-360, 120, 120, 120},
            .bottomCards = Run(3, 0x15),
            .dealtHands = DealtHands(),
            .dealtBottom = Run(kBottomCapacity, 0x41)};
}

ServerGameEnd EndOfKind(std::uint8_t kind)
{
    // The raw kind is cast without any check, which lets All build end kinds by number, such as 1
    // and the 9 of the unknown-kind case; the two middle hands stay empty.
    return {.endKind = static_cast<GameEndKind>(kind), .dealtHands = {Run(1, 0x5E), {}, {}, Run(2, 0x5F)}};
}

} // namespace

// Several messages appear more than once: once with full lists, once with lists at their capacity
// constants, and once empty or left at defaults, so that both ends of each list length are
// covered.
std::vector<SampleGameMessage> SampleGameMessages::All()
{
    return {
        {"GameStart", ServerGameStart{.firstBidder = 2}},
        {"SendCardFull", Deal(25)},
        {"SendCardShort", Deal(3)},
        {"SendCardEmpty", Deal(0)},
        {"CallScore", ServerCallScore{.callChair = 1, .score = 100, .nextChair = 2}},
        {"CallScoreOver", ServerCallScore{.callChair = 3, .score = 0, .nextChair = kNoChair}},
        {"CallScoreNoChair", ServerCallScore{.callChair = kNoChair, .score = 0, .nextChair = 0}},
        {"TrumpColor", ServerTrumpColor{.trumpColor = 0x50}},
        {"BankerBottom", ServerBankerBottom{.banker = 3, .bottomCards = Run(kBottomCapacity, 0x21)}},
        {"BankerBottomEmpty", ServerBankerBottom{.banker = 0}},
        {"GamePlay", ServerGamePlay{.buriedCards = Run(kBottomCapacity, 0x12)}},
        {"OutCard", ServerOutCard{.outChair = 2, .playType = 5, .cards = Run(4, 0x33), .nextChair = 3}},
        {"OutCardFullRow", ServerOutCard{.outChair = 0, .playType = 0, .cards = Run(kCardRowCapacity, 0x01),
                                         .nextChair = kNoChair}},
        {"GameEndNormal", NormalEnd()},
        {"GameEndDismissed", EndOfKind(1)},
        {"GameEndEscape", EscapeEnd()},
        {"GameEndUnknownKind", EndOfKind(9)},
        {"Trustee", ServerTrustee{.chair = 1, .trustee = 1}},
        {"TrickEnd", ServerTrickEnd{.winner = 3}},
        {"SignalCard", ServerSignalCard{.chair = 2, .cards = Run(kSignalCardCapacity, 0x41)}},
        {"SignalCardEmpty", ServerSignalCard{.chair = 0}},
        {"CardMark", ServerCardMark{.mark = 1, .card = 0x5F}},
        {"BankerInfo", ServerBankerInfo{.banker = 2}},
        {"Hurry", ServerHurry{.hurryingChair = 0, .hurriedChair = 3}},
        {"RefereePenaltyLoss", ServerRefereePenalty{.points = -30}},
        {"RefereePenaltyGain", ServerRefereePenalty{.points = 25}},
        {"GamePause", ServerGamePause{}},
        {"GameContinue", ServerGameContinue{}},
        {"SessionKey", ServerSessionKey{.sessionKey = "会话-Key-42"}},
        {"SessionKeyEmpty", ServerSessionKey{.sessionKey = ""}},
        {"SessionKeyMissing", ServerSessionKey{}},
        {"TableFlags", ServerTableFlags{.keepSeat = 1, .manualStart = 0}},
        {"TableFlagsKeepSeatOnly", ServerTableFlags{.keepSeat = 0}},
        {"TableFlagsMissing", ServerTableFlags{}},
        {"ClientCallScore", ClientCallScore{.score = 90}},
        {"ClientCallScorePass", ClientCallScore{.score = 0}},
        {"ClientCallColor", ClientCallColor{.trumpColor = 0x30}},
        {"ClientSendConceal", ClientSendConceal{.handPositions = {0, 3, 7, 12, 19, 24, 31, 32}}},
        {"ClientOutCard", ClientOutCard{.playType = 0, .cards = {0x13, 0x2D, 0x2D}}},
        {"ClientOutCardFullRow", ClientOutCard{.playType = 1, .cards = Run(kCardRowCapacity, 0x01)}},
        {"ClientTrustee", ClientTrustee{.trustee = 1}},
        {"ClientSignalCard", ClientSignalCard{.cards = Run(kSignalCardCapacity, 0x11)}},
        {"ClientSignalCardEmpty", ClientSignalCard{}},
        {"ClientSelectCard", ClientSelectCard{.selected = 1, .card = 0x2D}},
        {"ClientHurry", ClientHurry{.chair = 3}},
    };
}

} // namespace testing_support
