#include "core/GameMessageWriter.h"
#include "tests/table/TableFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One wrong client message: who sends it (chair, sub-command, body) once the hand stands
// in the case's phase, and why the table refuses it.
struct WrongMove {
    std::uint16_t chair;
    std::uint16_t subCommand;
    std::vector<std::uint8_t> body;
};

class RefusalTable;
using MoveBuilder = std::function<WrongMove(RefusalTable&)>;

struct RefusalCase {
    const char* name;
    std::uint8_t phase;  // GAME_STATUS_PLAY + 1: a trick has been led
    MoveBuilder move;
    TableRefusal reason;
    bool resynchronises;
};

constexpr std::uint8_t kFollowing = GAME_STATUS_PLAY + 1;

class RefusalTable : public PersonTable, public testing::WithParamInterface<RefusalCase> {
public:
    std::uint16_t Current() const { return server->CurrentChair(); }
    std::uint16_t Other() const { return TableRules::NextChair(server->CurrentChair()); }
    const CardList& HandOf(std::uint16_t chair) { return Hand(chair); }

    template <typename Message>
    static WrongMove Move(std::uint16_t chair, const Message& message)
    {
        return {chair, Message::kSubCommand, GameMessageWriter::WriteBody(message)};
    }

    // The banker leads a single the next chair holds in its colour while holding another
    // colour too, so that the next chair can revoke.
    void LeadARevokableSingle()
    {
        const CGameLogic logic = TrumpLogic();
        const std::uint16_t banker = Current();
        const CardList& follower = Hand(TableRules::NextChair(banker));
        const CardList followerHand = follower;
        for (CardByte card : Hand(banker)) {
            const std::uint8_t color = logic.GetLogicColor(card);
            const bool holds = std::any_of(followerHand.begin(), followerHand.end(), [&](CardByte c) { return logic.GetLogicColor(c) == color; });
            const bool holdsOther = std::any_of(followerHand.begin(), followerHand.end(), [&](CardByte c) { return logic.GetLogicColor(c) != color; });
            if (holds && holdsOther) {
                Send(banker, ClientOutCard{1, {card}});
                ledColor = color;
                return;
            }
        }
        FAIL() << "no single to lead";
    }

    std::uint8_t ledColor = 0;
};

TEST_P(RefusalTable, WrongMessageChangesNothingAndTheHandStillFinishes)
{
    const RefusalCase& c = GetParam();
    StartHand();
    if (c.phase >= GAME_STATUS_CALL_COLOR)
        ToTrumpChoice();
    if (c.phase >= GAME_STATUS_SEND_CONCEAL)
        Send(Current(), ClientCallColor{0x20});
    if (c.phase >= GAME_STATUS_PLAY)
        Send(Current(), ClientSendConceal{{0, 1, 2, 3, 4, 5, 6, 7}});
    if (c.phase == kFollowing)
        LeadARevokableSingle();
    ASSERT_EQ(server->Status(), std::min<std::uint8_t>(c.phase, GAME_STATUS_PLAY));
    ASSERT_TRUE(server->Refusals().empty());

    const WrongMove move = c.move(*this);
    const auto scenes = Scenes();
    const std::size_t messages = recorder.messages.size();
    const std::size_t pending = scheduler.PendingCount();
    server->OnClientMessage(move.chair, move.subCommand, move.body);

    EXPECT_EQ(server->Refusals(), std::vector{c.reason});
    EXPECT_EQ(Scenes(), scenes);
    EXPECT_EQ(recorder.messages.size(), messages);
    EXPECT_EQ(scheduler.PendingCount(), pending);
    if (c.resynchronises) {
        ASSERT_EQ(recorder.scenes.size(), 1u);
        EXPECT_EQ(recorder.scenes[0], std::make_pair(move.chair, scenes[move.chair]));
    } else {
        EXPECT_TRUE(recorder.scenes.empty());
    }

    ASSERT_TRUE(RunHands(1));
    EXPECT_EQ(recorder.checker.Faults(), std::vector<std::string>{});
    EXPECT_EQ(server->Fallbacks(), 0u);
}

WrongMove FirstCardPlay(RefusalTable& t, std::uint16_t chair)
{
    return RefusalTable::Move(chair, ClientOutCard{1, {t.HandOf(chair).front()}});
}

const std::vector<std::uint8_t> kEightPositions = {0, 1, 2, 3, 4, 5, 6, 7};

INSTANTIATE_TEST_SUITE_P(
    Table, RefusalTable,
    testing::Values(
        RefusalCase{"BidFromAnotherChair", GAME_STATUS_CALL_SCORE,
                    [](RefusalTable& t) { return t.Move(t.Other(), ClientCallScore{100}); }, TableRefusal::NotYourTurn, false},
        RefusalCase{"ColourWhileBidding", GAME_STATUS_CALL_SCORE,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientCallColor{0x10}); }, TableRefusal::WrongPhase, false},
        RefusalCase{"BuryWhileBidding", GAME_STATUS_CALL_SCORE,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientSendConceal{kEightPositions}); }, TableRefusal::WrongPhase, false},
        RefusalCase{"PlayWhileBidding", GAME_STATUS_CALL_SCORE,
                    [](RefusalTable& t) { return FirstCardPlay(t, t.Current()); }, TableRefusal::WrongPhase, false},
        RefusalCase{"ServerSubCommandFromAClient", GAME_STATUS_CALL_SCORE,
                    [](RefusalTable& t) { return WrongMove{t.Current(), SUB_S_GAME_START, {0, 0}}; }, TableRefusal::UnreadableBody, false},
        RefusalCase{"UnknownSubCommand", GAME_STATUS_CALL_SCORE,
                    [](RefusalTable& t) { return WrongMove{t.Current(), 7, {}}; }, TableRefusal::UnreadableBody, false},
        RefusalCase{"ShortBid", GAME_STATUS_CALL_SCORE,
                    [](RefusalTable& t) { return WrongMove{t.Current(), SUB_C_CALL_SCORE, {100}}; }, TableRefusal::UnreadableBody, false},
        RefusalCase{"ColourFromAnotherChair", GAME_STATUS_CALL_COLOR,
                    [](RefusalTable& t) { return t.Move(t.Other(), ClientCallColor{0x10}); }, TableRefusal::NotYourTurn, false},
        RefusalCase{"JokerColour", GAME_STATUS_CALL_COLOR,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientCallColor{0x50}); }, TableRefusal::BadColor, false},
        RefusalCase{"ColourWithAValue", GAME_STATUS_CALL_COLOR,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientCallColor{0x21}); }, TableRefusal::BadColor, false},
        RefusalCase{"NoColour", GAME_STATUS_CALL_COLOR,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientCallColor{0}); }, TableRefusal::BadColor, false},
        RefusalCase{"BidAfterBidding", GAME_STATUS_CALL_COLOR,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientCallScore{85}); }, TableRefusal::WrongPhase, false},
        RefusalCase{"BuryFromAnotherChair", GAME_STATUS_SEND_CONCEAL,
                    [](RefusalTable& t) { return t.Move(t.Other(), ClientSendConceal{kEightPositions}); }, TableRefusal::NotYourTurn, false},
        RefusalCase{"BurySevenCards", GAME_STATUS_SEND_CONCEAL,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientSendConceal{{0, 1, 2, 3, 4, 5, 6}}); }, TableRefusal::BadPositions, false},
        RefusalCase{"BuryOnePositionTwice", GAME_STATUS_SEND_CONCEAL,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientSendConceal{{0, 1, 2, 3, 4, 5, 6, 6}}); }, TableRefusal::BadPositions, false},
        RefusalCase{"BuryPastTheHand", GAME_STATUS_SEND_CONCEAL,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientSendConceal{{0, 1, 2, 3, 4, 5, 6, 33}}); }, TableRefusal::BadPositions, false},
        RefusalCase{"ColourWhileBurying", GAME_STATUS_SEND_CONCEAL,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientCallColor{0x30}); }, TableRefusal::WrongPhase, false},
        RefusalCase{"PlayFromAnotherChair", GAME_STATUS_PLAY,
                    [](RefusalTable& t) { return FirstCardPlay(t, t.Other()); }, TableRefusal::NotYourTurn, false},
        RefusalCase{"PlayOfACardNotHeld", GAME_STATUS_PLAY,
                    [](RefusalTable& t) {
                        const CardList& hand = t.HandOf(t.Current());
                        CardByte missing = 0x11;
                        while (std::count(hand.begin(), hand.end(), missing) > 0)
                            ++missing;
                        return t.Move(t.Current(), ClientOutCard{1, {missing}});
                    },
                    TableRefusal::CardsNotHeld, true},
        RefusalCase{"LeadOfTwoColours", GAME_STATUS_PLAY,
                    [](RefusalTable& t) {
                        const CGameLogic logic = t.TrumpLogic();
                        const CardList& hand = t.HandOf(t.Current());
                        const auto other = std::find_if(hand.begin(), hand.end(), [&](CardByte c) {
                            return logic.GetLogicColor(c) != logic.GetLogicColor(hand.front());
                        });
                        return t.Move(t.Current(), ClientOutCard{0, {hand.front(), *other}});
                    },
                    TableRefusal::IllegalPlay, true},
        RefusalCase{"BuryWhilePlaying", GAME_STATUS_PLAY,
                    [](RefusalTable& t) { return t.Move(t.Current(), ClientSendConceal{kEightPositions}); }, TableRefusal::WrongPhase, false},
        RefusalCase{"HurryOfNoChair", GAME_STATUS_PLAY,
                    [](RefusalTable& t) { return WrongMove{t.Current(), SUB_C_HURRY, {7, 0}}; }, TableRefusal::UnreadableBody, false},
        RefusalCase{"FollowWithTwoCardsOnASingle", kFollowing,
                    [](RefusalTable& t) {
                        const CardList& hand = t.HandOf(t.Current());
                        return t.Move(t.Current(), ClientOutCard{0, {hand[0], hand[1]}});
                    },
                    TableRefusal::IllegalPlay, true},
        RefusalCase{"RevokeWhileHoldingTheLedColour", kFollowing,
                    [](RefusalTable& t) {
                        const CGameLogic logic = t.TrumpLogic();
                        const CardList& hand = t.HandOf(t.Current());
                        const auto off = std::find_if(hand.begin(), hand.end(),
                                                      [&](CardByte c) { return logic.GetLogicColor(c) != t.ledColor; });
                        return t.Move(t.Current(), ClientOutCard{1, {*off}});
                    },
                    TableRefusal::IllegalPlay, true},
        RefusalCase{"PlayFromTheLeaderAgain", kFollowing,
                    [](RefusalTable& t) {
                        const std::uint16_t leader = (t.Current() + 3) % 4;
                        return FirstCardPlay(t, leader);
                    },
                    TableRefusal::NotYourTurn, false}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

} // namespace
