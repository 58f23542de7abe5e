/*
 * Tests GameMessageReader::ReadSceneAsFarAsItGoes, the lenient reading of a play-status body. It
 * fills a caller's GameScene up to where the body ends or a count is refused. It returns a
 * GameSceneProgress naming the part reached and how many chairs of a per-chair part are complete.
 * Each cut case maps a body length, by the layout given with PlayScene, to the progress expected.
 * The other tests show that a whole body equals the writer's scene and that fields past a cut keep
 * the caller's values. They also show that counts ReadScene refuses end the lenient read, or are
 * taken in by it, without throwing.
 */
#include "core/GameMessageReader.h"
#include "core/GameMessageRefusal.h"
#include "core/GameMessageWriter.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Part = GameSceneProgress::Part;

// A play scene whose body lays out as: limits 0..10, pack count 10, signal cards 11..21
// (chair 1 holds two: 13..17), flags and shown counts 21..33, hands 33..44 (chair 2 holds
// three cards: 37..42), banker and bid 44..48, trump 48, bottom 49..59, tricks 59..69
// (chair 1 holds two: 61..65), leader and current 69..73, points 73..81, the elapsed byte
// 81 and the elapsed word 82..84.
GameScene PlayScene()
{
    GameScene scene;
    scene.status = GAME_STATUS_PLAY;
    scene.timeLimits = {300, 15, 16, 90, 31};
    scene.packCount = 2;
    scene.signalCards[1] = {0x11, 0x5F};
    scene.trustee = {0, 1, 0, 0};
    // Chair 2's shown count matches its three cards, so the body keeps the offsets listed above.
    scene.handCounts = {25, 25, 3, 25};
    scene.hands[2] = {0x31, 0x32, 0x33};
    scene.banker = 2;
    scene.bid = 85;
    scene.trumpColor = 0x30;
    scene.buriedCards = CardList(8, 0x13);
    scene.trickCards[1] = {0x3A, 0x3A};
    scene.trickLeader = 2;
    scene.currentChair = 3;
    scene.caughtPoints = {0, 20, 0, 35};
    scene.elapsedByte = 4;
    scene.elapsedWord = 6;
    return scene;
}

Bytes Cut(const Bytes& body, std::size_t size)
{
    return Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(size));
}

// One cut: size is the number of body bytes kept, and reached and chairs are the progress
// expected. For example, size 16 ends inside chair 1's signal cards at 13..17, so only chair 0 is
// complete and chairs is 1. Size 19 ends after chair 2's cards at 17..19, giving 3.
struct CutCase {
    const char* name;
    std::size_t size;
    Part reached;
    std::uint16_t chairs;
};

class SceneCut : public testing::TestWithParam<CutCase> {};

TEST_P(SceneCut, TheClientsReadSaysHowFarTheBodyWent)
{
    const Bytes body = GameMessageWriter::WriteBody(PlayScene());
    // The cut sizes below are offsets into this 84-byte layout, so a change in the writer's layout
    // shows here first.
    ASSERT_EQ(body.size(), 84u);
    GameScene read;
    // The lenient read has no status argument, so the record's status is set before it.
    read.status = GAME_STATUS_PLAY;
    const GameSceneProgress progress = GameMessageReader::ReadSceneAsFarAsItGoes(Cut(body, GetParam().size), read);
    EXPECT_EQ(progress.reached, GetParam().reached);
    EXPECT_EQ(progress.chairs, GetParam().chairs);
}

// Bytes 21..33 count under Hands, so a cut at 30 reports Hands with no chair done. At 82 bytes the
// result is Whole because the elapsed word may be absent, while 81 bytes stop at Elapsed.
INSTANTIATE_TEST_SUITE_P(
    GameSceneProgress, SceneCut,
    testing::Values(CutCase{"NoBody", 0, Part::TimeLimits, 0}, CutCase{"InTheLimits", 7, Part::TimeLimits, 0},
                    CutCase{"BeforeThePackCount", 10, Part::PackCount, 0},
                    CutCase{"BeforeTheSignalCards", 11, Part::SignalCards, 0},
                    CutCase{"InTheSecondChairsSignalCards", 16, Part::SignalCards, 1},
                    CutCase{"BeforeTheLastChairsSignalCards", 19, Part::SignalCards, 3},
                    CutCase{"InTheShownCounts", 30, Part::Hands, 0}, CutCase{"InTheThirdHand", 40, Part::Hands, 2},
                    CutCase{"BeforeTheLastHand", 42, Part::Hands, 3}, CutCase{"BeforeTheBanker", 44, Part::Banker, 0},
                    CutCase{"BeforeTheTrump", 48, Part::TrumpColor, 0}, CutCase{"InTheBottom", 55, Part::BuriedCards, 0},
                    CutCase{"InTheSecondTrick", 63, Part::Tricks, 1}, CutCase{"BeforeTheTurn", 69, Part::TrickTurn, 0},
                    CutCase{"InTheLastPoints", 80, Part::CaughtPoints, 3},
                    CutCase{"BeforeTheElapsedByte", 81, Part::Elapsed, 0},
                    CutCase{"BeforeTheElapsedWord", 82, Part::Whole, 0}, CutCase{"Whole", 84, Part::Whole, 0}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(GameSceneProgress, AWholeBodyGivesTheRecordTheTablesReadingGives)
{
    const GameScene scene = PlayScene();
    GameScene read;
    read.status = GAME_STATUS_PLAY;
    const GameSceneProgress progress =
        GameMessageReader::ReadSceneAsFarAsItGoes(GameMessageWriter::WriteBody(scene), read);
    EXPECT_EQ(progress.reached, Part::Whole);
    EXPECT_EQ(read, scene);
}

// The fields before the cut are in the record; those after it keep the caller's values.
TEST(GameSceneProgress, AShortBodyKeepsWhatWasReadAndTheCallersValuesBeyond)
{
    const Bytes body = GameMessageWriter::WriteBody(PlayScene());
    GameScene read;
    read.status = GAME_STATUS_PLAY;
    read.timeLimits = {1, 2, 3, 4, 5};
    read.trickCards[1] = {0x01};
    read.trickLeader = 7;
    // Five bytes hold the first two two-byte limits and one byte of the third, so the third keeps
    // the caller's 3.
    GameMessageReader::ReadSceneAsFarAsItGoes(Cut(body, 5), read);
    EXPECT_EQ(read.timeLimits, (GameTimeLimits{300, 15, 3, 4, 5}));
    // 63 bytes end inside chair 1's trick at 61..65, so that trick and the leader after it keep
    // the caller's values.
    GameMessageReader::ReadSceneAsFarAsItGoes(Cut(body, 63), read);
    EXPECT_EQ(read.timeLimits, (GameTimeLimits{300, 15, 16, 90, 31}));
    EXPECT_EQ(read.hands[2], (CardList{0x31, 0x32, 0x33}));
    EXPECT_EQ(read.trickCards[1], CardList{0x01});
    EXPECT_EQ(read.trickLeader, 7);
}

TEST(GameSceneProgress, TheClientTakesAHandAboveTheRowAsEmptyAndABankerOffTheTableAsRead)
{
    GameScene scene = PlayScene();
    scene.banker = 0;
    Bytes body = GameMessageWriter::WriteBody(scene);
    // The first hand's count, 61, is not followed by cards; the banker's chair is 7.
    body[33] = 61;
    body[44] = 7;
    EXPECT_THROW(GameMessageReader::ReadScene(GAME_STATUS_PLAY, body), GameMessageRefusal);
    GameScene read;
    read.status = GAME_STATUS_PLAY;
    // hands[2] and the points still match the writer's scene. So taking the 61 as an empty hand
    // reads no card bytes for it, and the rest of the body stays aligned.
    const GameSceneProgress progress = GameMessageReader::ReadSceneAsFarAsItGoes(body, read);
    EXPECT_EQ(progress.reached, Part::Whole);
    EXPECT_EQ(read.hands[0], CardList{});
    EXPECT_EQ(read.hands[2], (CardList{0x31, 0x32, 0x33}));
    EXPECT_EQ(read.banker, 7);
    EXPECT_EQ(read.caughtPoints, (std::array<std::uint16_t, kGameChairCount>{0, 20, 0, 35}));
}

TEST(GameSceneProgress, ARefusedCountEndsTheClientsReadWithoutThrowing)
{
    Bytes body = GameMessageWriter::WriteBody(PlayScene());
    // The second chair's signal cards count 13, one more than the row holds.
    body[13] = 13;
    GameScene read;
    read.status = GAME_STATUS_PLAY;
    // Chair 0's signal cards are read, and the refused count of chair 1 stops the read there.
    const GameSceneProgress progress = GameMessageReader::ReadSceneAsFarAsItGoes(body, read);
    EXPECT_EQ(progress.reached, Part::SignalCards);
    EXPECT_EQ(progress.chairs, 1);
}

} // namespace
