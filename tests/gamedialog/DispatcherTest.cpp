/*
 * Checks the game dialog's message dispatcher: which sub-commands reach a handler before and after
 * a game scene arrives, what OnGameMessage answers, and how each message changes GameDialogState.
 * A table of DispatchCase rows drives one parameterised test. It copies the state, applies the
 * row's change to the copy, sends the body and compares the whole state. Other tests sweep all
 * 65536 sub-commands through HandlesMessage, show ResetGameFrame closing the dispatcher until the
 * next scene, route messages through the kernel feed, and cut every sample body short one byte at
 * a time. Every test starts the client as chair 1 and calls ReceiveScene only where it needs a
 * scene.
 */
#include "tests/gamedialog/GameDialogFixture.h"
#include "tests/gamedialog/MessageBody.h"

#include "core/GameMessageWriter.h"
#include "tests/protocol/SampleGameMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using StateChange = std::function<void(GameDialogState&)>;

// HandlesMessage must accept exactly these while no scene has arrived; the sweep test compares
// every sub-command against this set, so a handler added before the scene must be added here too.
const std::set<std::uint16_t> HandledBeforeScene = {123, 124};
// Accepted once a scene arrived. 107, 109, 110, 113, 114 and 116 are gaps, and 123 and 124 are
// left out, so after the scene the session key and table flags change nothing, as the AfterScene
// rows show.
const std::set<std::uint16_t> HandledAfterScene = {100, 101, 102, 103, 104, 105, 106, 108, 111, 112,
                                                   115, 117, 118, 119, 120, 121, 122};

enum class Scene { Before, After };

// One row of the dispatch table: what is sent, the answer OnGameMessage must give, and the only
// state change it may cause.
struct DispatchCase {
    const char* name;
    Scene scene;
    std::uint16_t subCommand;
    Bytes body;
    // false appears only for the after-scene bid from chair 0xFFFF and the signal cards for chair
    // 4; malformed or out-of-range bodies still answer true.
    bool result;
    StateChange change;  // applied to the state before; empty: nothing changes
};

// Lets gtest print a failing row by its name instead of dumping its bytes.
void PrintTo(const DispatchCase& each, std::ostream* out)
{
    *out << each.name;
}

// An empty function tests false, so the parameterised test skips it and expects the state
// unchanged.
StateChange Nothing()
{
    return {};
}

// Several messages appear once before and once after the scene with the same body. For example,
// 100 with chair word 2 changes nothing before the scene, but afterwards sets firstBidder and
// currentUser to 2. Chair 4 maps to no seat, so messages naming it are dropped with no change.
const DispatchCase DispatchCases[] = {
    {"GameStartBeforeSceneIsIgnored", Scene::Before, 100, Body().Word(2), true, Nothing()},
    {"CallScoreFromNoChairBeforeSceneIsIgnored", Scene::Before, 102, Body().Word(0xFFFF).Word(0).Word(1), true,
     Nothing()},
    {"SessionKeyBeforeSceneIsStored", Scene::Before, 123, Body().Text("k7"), true,
     [](GameDialogState& s) { s.sessionKey = "k7"; }},
    {"SessionKeyCutShortKeepsTheKey", Scene::Before, 123, Body().Word(5).Word(0).Byte('a'), true, Nothing()},
    {"SessionKeyAfterSceneIsIgnored", Scene::After, 123, Body().Text("k7"), true, Nothing()},
    {"TableFlagsBeforeSceneAreStored", Scene::Before, 124, Body().Byte(1).Byte(0), true,
     [](GameDialogState& s) {
         // The first flag byte goes to keepSeat and the second to manualStart;
         // TableFlagsKeepWhatArrived shows that with one byte only keepSeat is taken.
         s.keepSeat = true;
         s.manualStart = false;
     }},
    {"TableFlagsKeepWhatArrived", Scene::Before, 124, Body().Byte(1), true,
     [](GameDialogState& s) { s.keepSeat = true; }},
    {"TableFlagsWithoutBodyChangeNothing", Scene::Before, 124, Body(), true, Nothing()},
    {"TableFlagsAfterSceneAreIgnored", Scene::After, 124, Body().Byte(1).Byte(0), true, Nothing()},
    {"Unused107AfterScene", Scene::After, 107, Body().Byte(1).Byte(2), true, Nothing()},
    {"Unused109AfterScene", Scene::After, 109, Body().Word(1), true, Nothing()},
    {"Unused116AfterScene", Scene::After, 116, Body(), true, Nothing()},
    {"BelowTheRangeAfterScene", Scene::After, 99, Body().Word(1), true, Nothing()},
    {"AboveTheRangeAfterScene", Scene::After, 0xFFFF, Body().Word(1), true, Nothing()},
    {"GameStartAfterSceneNamesTheFirstBidder", Scene::After, 100, Body().Word(2), true,
     [](GameDialogState& s) { s.firstBidder = s.currentUser = 2; }},
    {"PauseWithoutBodyAfterScene", Scene::After, 121, Body(), true, Nothing()},
    {"CallScoreFromNoChairIsFalse", Scene::After, 102, Body().Word(0xFFFF).Word(0).Word(1), false, Nothing()},
    {"CallScoreFromNoChairCutShortIsDropped", Scene::After, 102, Body().Word(0xFFFF).Word(0), true, Nothing()},
    {"CallScoreFromChairFourIsDropped", Scene::After, 102, Body().Word(4).Word(100).Word(1), true, Nothing()},
    {"SignalCardsForChairFourAreFalse", Scene::After, 115, Body().Word(4).Word(1).Byte(0x11), false, Nothing()},
    {"SignalCardsForChairFourWithoutCountAreFalse", Scene::After, 115, Body().Word(4), false, Nothing()},
    {"SignalCardsWithChairCutShortAreDropped", Scene::After, 115, Body().Byte(4), true, Nothing()},
    {"TenSignalCardsAreDropped", Scene::After, 115, Body().Word(0).Word(10).Run(10, 0x11), true, Nothing()},
    {"SixtyOneCardsPlayedAreDropped", Scene::After, 106, Body().Word(1).Byte(1).Word(61).Run(61, 1).Word(2), true,
     Nothing()},
    {"NineBottomCardsAreDropped", Scene::After, 104, Body().Word(1).Word(9).Run(9, 0x11), true, Nothing()},
    {"NineBuriedCardsAreDropped", Scene::After, 105, Body().Word(9).Run(9, 0x11), true, Nothing()},
    {"DealOfTwentySixIsDropped", Scene::After, 101, Body().Word(26).Run(25, 0x11), true, Nothing()},
    {"SettlementWithSixtyOneDealtCardsIsDropped", Scene::After, 108, Body().Byte(1).Word(61).Run(61, 1), true,
     Nothing()},
    {"PlayByChairFourIsDropped", Scene::After, 106, Body().Word(4).Byte(1).Word(1).Byte(0x11).Word(0), true,
     Nothing()},
    {"BankerBottomForChairFourIsDropped", Scene::After, 104, Body().Word(4).Word(0), true, Nothing()},
    {"TrusteeOfChairFourIsDropped", Scene::After, 111, Body().Word(4).Byte(1), true, Nothing()},
    {"TrickWonByChairFourIsDropped", Scene::After, 112, Body().Word(4), true, Nothing()},
    {"BankerInfoForChairFourIsDropped", Scene::After, 118, Body().Word(4), true, Nothing()},
    {"BankerInfoBetweenHandsIsStored", Scene::After, 118, Body().Word(3), true,
     [](GameDialogState& s) { s.bankerUser = 3; }},
    {"TrickEndOfNobodyChangesNothing", Scene::After, 112, Body().Word(0xFFFF), true, Nothing()},
    {"HurryOfChairFourIsDropped", Scene::After, 119, Body().Word(0).Word(4), true, Nothing()},
    {"EscapeOfChairFourIsDropped", Scene::After, 108, Body().Byte(2).Word(4), true, Nothing()},
};

class DispatcherTest : public GameDialogFixture {
protected:
    // Own chair 1 puts the remaining chairs at known seats; every test in this file relies on
    // that.
    void SetUp() override { Start({"/ChairID:1"}); }

    void ReceiveScene()
    {
        // Status 0 is one of the statuses that open the dispatcher. A failing assertion here
        // returns only from this helper, not from the calling test.
        ASSERT_TRUE(dialog->OnGameScene(0, 0, nullptr, 0));
        ASSERT_TRUE(dialog->GetState().sceneReceived);
    }
};

class DispatchRuleTest : public DispatcherTest, public testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchRuleTest, AnswersAndChangesWhatTheRuleSays)
{
    const DispatchCase& rule = GetParam();
    if (rule.scene == Scene::After)
        ReceiveScene();
    // The copy is taken after the optional scene so that only the message's own effect is
    // compared.
    GameDialogState expected = dialog->GetState();
    if (rule.change)
        rule.change(expected);
    EXPECT_EQ(dialog->OnGameMessage(rule.subCommand, rule.body.data(), static_cast<std::uint16_t>(rule.body.size())),
              rule.result);
    // The whole state is compared, so a handler touching any field beyond the row's change fails
    // the case.
    EXPECT_TRUE(dialog->GetState() == expected);
}

// Row names become test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, DispatchRuleTest, testing::ValuesIn(DispatchCases),
                         [](const testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, OnlySessionKeyAndTableFlagsReachTheirHandlersBeforeTheScene)
{
    // The counter is 32-bit so the loop can reach 0xFFFF and then stop; a 16-bit counter would
    // wrap to 0 and never end.
    for (std::uint32_t sub = 0; sub <= 0xFFFF; ++sub)
        ASSERT_EQ(dialog->HandlesMessage(static_cast<std::uint16_t>(sub)), HandledBeforeScene.contains(sub)) << sub;
}

TEST_F(DispatcherTest, TheHandMessagesReachTheirHandlersOnceASceneArrived)
{
    ReceiveScene();
    for (std::uint32_t sub = 0; sub <= 0xFFFF; ++sub)
        ASSERT_EQ(dialog->HandlesMessage(static_cast<std::uint16_t>(sub)), HandledAfterScene.contains(sub)) << sub;
}

// ResetGameFrame clears sceneReceived, so hand messages such as game start are refused while the
// session key still passes, until ReceiveScene opens the dispatcher again.
TEST_F(DispatcherTest, ANewConnectionClosesTheDispatcherUntilTheNextScene)
{
    ReceiveScene();
    dialog->ResetGameFrame();
    EXPECT_FALSE(dialog->HandlesMessage(SUB_S_GAME_START));
    EXPECT_TRUE(dialog->HandlesMessage(SUB_S_SESSION_KEY));
    ReceiveScene();
    EXPECT_TRUE(dialog->HandlesMessage(SUB_S_GAME_START));
}

// Messages queued on the feed are delivered only by Settle. The same bid from no chair answers 1
// before the queued scene and 0 after it, matching the table's CallScoreFromNoChair rows.
TEST_F(DispatcherTest, MessagesFromTheKernelTakeTheSameRules)
{
    const Bytes key = Body().Text("abc");
    feed->QueueSocketMessage(100, SUB_S_SESSION_KEY, key.data(), static_cast<std::uint16_t>(key.size()));
    Settle();
    EXPECT_EQ(dialog->GetState().sessionKey, "abc");
    const Bytes noChair = Body().Word(0xFFFF).Word(0).Word(1);
    feed->QueueSocketMessage(100, SUB_S_CALL_SCORE, noChair.data(), static_cast<std::uint16_t>(noChair.size()));
    Settle();
    EXPECT_EQ(feed->LastSocketAnswer(), 1);
    feed->QueueGameScene(101, 0, nullptr, 0);
    feed->QueueSocketMessage(100, SUB_S_CALL_SCORE, noChair.data(), static_cast<std::uint16_t>(noChair.size()));
    Settle();
    EXPECT_EQ(feed->LastSocketAnswer(), 0);
}

// Every sample body, whole, is taken; only a bid from no chair answers false.
TEST_F(DispatcherTest, WholeSampleBodiesAreTaken)
{
    ReceiveScene();
    for (const auto& sample : testing_support::SampleGameMessages::All()) {
        const Bytes body = GameMessageWriter::WriteMessage(sample.message);
        // Only the sample with this name should answer false; any other sample that answers false
        // fails with its name printed.
        const bool expected = sample.name != "CallScoreNoChair";
        EXPECT_EQ(dialog->OnGameMessage(GameMessageWriter::SubCommandOf(sample.message), body.data(),
                                        static_cast<std::uint16_t>(body.size())),
                  expected)
            << sample.name;
    }
}

// The table flags are left out: the server may cut them short and what arrived is kept.
TEST_F(DispatcherTest, EveryBodyCutShortIsDroppedWithoutAnyChange)
{
    // The Before pass runs on the freshly started dialog; the After pass receives one scene and
    // keeps it for every sample.
    for (Scene scene : {Scene::Before, Scene::After}) {
        if (scene == Scene::After)
            ReceiveScene();
        for (const auto& sample : testing_support::SampleGameMessages::All()) {
            const std::uint16_t sub = GameMessageWriter::SubCommandOf(sample.message);
            // Only before the scene, because after it 124 reaches no handler and cut bodies change
            // nothing anyway.
            if (sub == SUB_S_TABLE_FLAGS && scene == Scene::Before)
                continue;
            const Bytes body = GameMessageWriter::WriteMessage(sample.message);
            // Every strict prefix is tried, from the empty body up to one byte short; the whole
            // body is never sent here.
            for (std::size_t cut = 0; cut < body.size(); ++cut) {
                const GameDialogState before = dialog->GetState();
                const Bytes shortBody(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut));
                // An empty prefix is sent as a null pointer with length 0, so each handler must
                // cope with a null body.
                EXPECT_TRUE(dialog->OnGameMessage(sub, shortBody.empty() ? nullptr : shortBody.data(),
                                                  static_cast<std::uint16_t>(cut)))
                    << sample.name << " cut at " << cut;
                // A fatal assertion stops at the first cut that changes the state, instead of
                // reporting every later cut against a state already changed.
                ASSERT_TRUE(dialog->GetState() == before) << sample.name << " cut at " << cut;
            }
        }
    }
}

} // namespace

namespace {

// A handler reaches the view, the widgets and the frame; any of them may throw something
// that is no standard exception.
class ThrowingPromptDlg : public OpenGameDlg {
public:
    // A type derived from nothing, so a handler guarded only by std::exception would let it
    // escape.
    struct PromptFailure {};
    void ShowPrompt(const char*, std::int32_t) override { throw PromptFailure{}; }
};

using ThrowingHandlerTest = StartedClientTest<ThrowingPromptDlg>;

} // namespace

TEST_F(ThrowingHandlerTest, AnythingAHandlerThrowsDropsTheMessage)
{
    Start({"/ChairID:1"});
    ASSERT_TRUE(dialog->OnGameScene(0, 0, nullptr, 0));
    // Sub-command 121 after a scene shows a prompt, which throws here; the call must still return
    // true instead of letting the throw reach the test.
    EXPECT_TRUE(dialog->OnGameMessage(121, nullptr, 0));  // the pause shows a prompt
}
