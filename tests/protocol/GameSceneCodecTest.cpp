/*
 * Round-trips game scene bodies through GameMessageWriter::WriteBody and
 * GameMessageReader::ReadScene, which is handed the status beside the bytes. SceneOf fills only
 * the fields a given status carries. The parameterised suite runs each of the five statuses
 * through a whole round trip and through every truncated body. Two single tests pin the exact
 * free-status body and check that a hand above the row capacity is refused when written and when
 * read back from patched bytes.
 */
#include "core/CArchive.h"
#include "core/GameMessageReader.h"
#include "core/GameMessageRefusal.h"
#include "core/GameMessageWriter.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a scene for one status with only the fields that status's body carries. The free status
// returns after the limits and signal cards. Bidding adds the bid fields, the other statuses add
// the banker and bid, and trick state is set only in play.
GameScene SceneOf(std::uint8_t status)
{
    GameScene scene;
    scene.status = status;
    scene.timeLimits = {300, 15, 16, 90, 31};
    scene.signalCards[1] = {0x11, 0x5F};
    if (status == GAME_STATUS_FREE)
        return scene;
    scene.trustee = {0, 1, 0, 0};
    scene.handCounts = {25, 25, 33, 25};
    scene.hands[2] = CardList(33, 0x31);
    if (status == GAME_STATUS_CALL_SCORE) {
        scene.firstBidder = 3;
        scene.bestBidChair = 0;
        scene.currentBidder = 1;
        scene.bids = {95, 0, 0, 100};
        scene.passedDeals = 2;
    } else {
        scene.banker = 2;
        scene.bid = 85;
    }
    // Which statuses get a trump follows the numeric order of the status constants, not the order
    // of the parameter list.
    if (status >= GAME_STATUS_SEND_CONCEAL)
        scene.trumpColor = 0x30;
    if (status == GAME_STATUS_PLAY) {
        scene.buriedCards = CardList(8, 0x13);
        scene.trickCards[2] = {0x3A, 0x3A};
        scene.trickLeader = 2;
        scene.currentChair = 3;
        scene.caughtPoints = {0, 20, 0, 35};
    }
    scene.elapsedByte = 4;
    scene.elapsedWord = 4;
    return scene;
}

class EveryStatus : public testing::TestWithParam<std::uint8_t> {};

TEST_P(EveryStatus, WriteThenReadGivesTheSameScene)
{
    const GameScene scene = SceneOf(GetParam());
    const Bytes body = GameMessageWriter::WriteBody(scene);
    // ReadScene takes the status beside the body, as the layout differs from one status to
    // another.
    EXPECT_EQ(GameMessageReader::ReadScene(scene.status, body), scene);
}

// The elapsed word (and in bidding the passed deals before it) may be left out; every
// cut before them is an archive error, every cut within them keeps the fields before.
TEST_P(EveryStatus, CutsBeforeTheTailsFailAndCutsInTheTailsKeepTheHead)
{
    const GameScene scene = SceneOf(GetParam());
    const Bytes body = GameMessageWriter::WriteBody(scene);
    // tail is how many trailing bytes may be missing: none in the free status, three in bidding,
    // two otherwise. In play, with a body of N bytes, cuts N-2 and N-1 read back while N-3 and
    // below throw. In the free status every cut throws.
    const std::size_t tail = scene.status == GAME_STATUS_FREE ? 0
                             : scene.status == GAME_STATUS_CALL_SCORE ? 3 : 2;
    for (std::size_t cut = 0; cut < body.size(); ++cut) {
        const Bytes shortBody(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut));
        if (cut < body.size() - tail) {
            EXPECT_THROW(GameMessageReader::ReadScene(scene.status, shortBody), CArchiveException) << cut;
            continue;
        }
        const GameScene read = GameMessageReader::ReadScene(scene.status, shortBody);
        // One byte of the two-byte word is not enough, so the word is left empty while the elapsed
        // byte before it is kept.
        EXPECT_FALSE(read.elapsedWord.has_value()) << cut;
        EXPECT_EQ(read.elapsedByte, scene.elapsedByte) << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(GameScene, EveryStatus,
                         testing::Values(GAME_STATUS_FREE, GAME_STATUS_CALL_SCORE, GAME_STATUS_CALL_COLOR,
                                         GAME_STATUS_SEND_CONCEAL, GAME_STATUS_PLAY));

TEST(GameScene, FreeStatusBodyIsTheCommonHeadOnly)
{
    GameScene scene;
    scene.signalCards[3] = {0x21};
    const Bytes expected = {30, 0, 10, 0, 10, 0, 60, 0, 30, 0, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0x21};
    EXPECT_EQ(GameMessageWriter::WriteBody(scene), expected);
}

TEST(GameScene, HandAboveTheRowCapacityIsRefused)
{
    GameScene scene = SceneOf(GAME_STATUS_CALL_COLOR);
    EXPECT_THROW(
        {
            scene.hands[0] = CardList(61, 0x11);
            GameMessageWriter::WriteBody(scene);
        },
        GameMessageRefusal);
    scene.hands[0].clear();
    Bytes body = GameMessageWriter::WriteBody(scene);
    // The first hand's count follows the common head, the four flags and the four counts.
    GameScene head = scene;
    head.status = GAME_STATUS_FREE;
    // The offset is the free-status body size plus four flag bytes and eight count bytes. The
    // count there was 0 after the hand was cleared.
    body[GameMessageWriter::WriteBody(head).size() + 4 + 8] = 61;
    EXPECT_THROW(GameMessageReader::ReadScene(scene.status, body), GameMessageRefusal);
}

} // namespace
