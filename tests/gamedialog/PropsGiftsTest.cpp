/*
 * Tests how the game dialog answers the kernel's prop events. These cover prop definitions and
 * counts filling the catalogue, the prop bar and the chat, and gift-effect bodies of three dwords
 * (giver, prop, receiver) turning into a chat line, a sound and an animation. They also cover the
 * fireworks timer, and the seat menu and prop bar either sending a prop message or opening the
 * shop. PropsDlg scripts the buy dialog and records minimising, so tests can check what was
 * offered and in which order the calls came. PropsGiftsTest seats users, resets the four gifts,
 * and reads every result back through the chat text, the bar, the animations and the kernel feed's
 * call log.
 */
#include "app/CGlobalOption.h"
#include "panels/CBuyPropDlg.h"
#include "panels/CChatView.h"
#include "panels/CPropManager.h"
#include "panels/CPropertyDlg.h"
#include "skin/CSkinButton.h"
#include "tests/gamedialog/HandFixture.h"
#include "view/GiftAnimations.h"
#include "widgets/CLE_AniFrame.h"
#include "view/ViewMessageCodes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Kind = GiftAnimations::Kind;

// The game dialog with the buy dialog answered by the test and the minimising written down
// (with how many kernel calls came before it).
class PropsDlg : public OpenGameDlg {
public:
    // Left empty, the buy dialog is cancelled.
    std::function<int(CBuyPropDlg&)> answerBuyDialog;
    std::vector<std::vector<CBuyPropDlg::Target>> offeredTargets;
    // Holds the size of the kernel call log at each minimise; equal to the log's final size, it
    // shows that no kernel call came after the minimise.
    std::vector<std::size_t> minimisedAfterCalls;
    // Set in SetUp; while null, a minimise records 0.
    IKernelTestFeed* feed = nullptr;

    // Records the targets before anything else, checks that the dialog initialises, then returns
    // the scripted answer.
    int RunBuyPropDlg(CBuyPropDlg& dialog) override
    {
        offeredTargets.push_back(dialog.GetTargets());
        EXPECT_TRUE(dialog.OnInitDialog());
        return answerBuyDialog ? answerBuyDialog(dialog) : CBuyPropDlg::ResultCancel;
    }
    void OnMinimizeCommand() override { minimisedAfterCalls.push_back(feed != nullptr ? feed->CallLog().size() : 0); }
};

// Add in SetUp seats these users where their comments say.
constexpr std::uint32_t LeftUser = 500;    // chair 0
constexpr std::uint32_t AcrossUser = 503;  // chair 3
constexpr std::uint32_t Stranger = 777;    // another table, chair 5
constexpr std::uint32_t NextLeft = 610;    // another table, chair 0
constexpr std::uint32_t NextMine = 611;    // another table, chair 1
constexpr std::uint32_t Watcher = 620;     // this table, watching chair 0

// The client at chair 1 with players at chairs 0 and 3, fed the prop events of the kernel.
class PropsGiftsTest : public StartedClientTest<PropsDlg> {
protected:
    void SetUp() override
    {
        // Runs as chair 1, so that chair's user is the one the tests call me.
        Start({"/ChairID:1"});
        dialog->feed = feed;
        me = dialog->GetUserItemByChair(1)->GetUserID();
        const std::uint16_t table = dialog->GetUserItemByChair(1)->GetTableID();
        Add(LeftUser, "电脑甲", table, 0);
        Add(AcrossUser, "电脑丙", table, 3);
        Add(Stranger, "路人", static_cast<std::uint16_t>(table + 1), 5);
        Add(NextLeft, "邻桌甲", static_cast<std::uint16_t>(table + 1), 0);
        Add(NextMine, "邻桌乙", static_cast<std::uint16_t>(table + 1), 1);
        // A lookon of 1 makes this user watch chair 0 rather than sit there.
        Add(Watcher, "看客", table, 0, 1);
        // Users must be in place before the prop events below refer to them.
        Settle();
        // The catalogue lives for the process: every test begins with all four gifts defined
        // and none owned.
        for (std::uint32_t id = 1001; id <= 1004; ++id) {
            Feed([id](IClientKernelSink4& sink) { sink.OnPropInfo(id, "礼物", 0, 0, 0, 10, 0, "礼物"); });
            Feed([id](IClientKernelSink4& sink) { sink.OnUserPropChange(id, 0, 0, 0); });
        }
        Settle();
        // Marks where the chat stood after setup, so NewChat leaves out anything setup wrote.
        panelChatStart = Chat().size();
    }

    void Add(std::uint32_t id, const char* name, std::uint16_t table, std::uint16_t chair, std::uint8_t lookon = 0)
    {
        KernelUserSetup setup;
        setup.lookon = lookon;
        setup.userId = id;
        setup.nickname = name;
        setup.tableId = table;
        setup.chair = chair;
        feed->AddUser(setup);
    }

    // Settling after each event means it is handled before the test checks anything.
    void Feed(IKernelTestFeed::SinkEvent event)
    {
        feed->QueueSinkEvent(std::move(event));
        Settle();
    }

    // Makes 12 bytes; giver 500, for example, comes first as F4 01 00 00.
    static Bytes GiftBody(std::uint32_t giver, std::uint32_t prop, std::uint32_t receiver)
    {
        return Body().Dword(giver).Dword(prop).Dword(receiver);
    }

    void FeedGift(const Bytes& body)
    {
        Feed([body](IClientKernelSink4& sink) {
            // The size goes in as 16 bits, and an empty body passes a null pointer with size 0.
            sink.OnGiftEffect(static_cast<std::uint16_t>(body.size()), body.empty() ? nullptr : body.data());
        });
    }

    std::string Chat() const { return dialog->GetFacePanel()->GetChatViewControl()->toPlainText().toStdString(); }
    // The chat written since the test began.
    std::string NewChat() const { return Chat().substr(std::min(panelChatStart, Chat().size())); }
    const std::vector<std::uint32_t>& BarProps() const { return dialog->GetFacePanel()->GetPropBar()->GetCommonProps(); }
    // rfind at position 0 tests for the prefix, so every SendPropMessage line is kept, together
    // with exact OpenShop lines.
    std::vector<std::string> PropCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& line : feed->CallLog())
            if (line.rfind("SendPropMessage", 0) == 0 || line == "OpenShop")
                calls.push_back(line);
        return calls;
    }
    bool Shown(Kind kind) const
    {
        GiftAnimations* gifts = dialog->GetView().GetGiftAnimations();
        // False while no animation object exists yet or the kind has none.
        return gifts != nullptr && gifts->Get(kind) != nullptr && gifts->Get(kind)->is_visible();
    }
    const CPropManager& Catalogue() const { return g_GlobalOption.GetPropManager(); }

    std::uint32_t me = 0;
    std::size_t panelChatStart = 0;
};

// Each prop event of the kernel, and what the catalogue, the prop bar and the chat show after it.
TEST_F(PropsGiftsTest, PropEventsFillTheCatalogueTheBarAndTheChat)
{
    // Each step's event comes with the whole bar expected after it and the chat it alone appends.
    struct Step {
        const char* name;
        IKernelTestFeed::SinkEvent event;
        std::vector<std::uint32_t> bar;
        const char* chat;
    };
    // The bar follows the order in which props became owned; a count of zero or below takes a prop
    // off it, and 2001 never enters it because it is never defined.
    const Step steps[] = {
        {"a gift's definition", [](IClientKernelSink4& s) { s.OnPropInfo(1002, "鲜花", 0, 0, 0, 10, 0, "一束花"); },
         {}, ""},
        {"a prop the game does not take", [](IClientKernelSink4& s) { s.OnPropInfo(2001, "喇叭", 0, 0, 0, 9, 0, ""); },
         {}, ""},
        {"three flowers owned", [](IClientKernelSink4& s) { s.OnUserPropChange(1002, 3, 0, 0); }, {1002}, ""},
        {"two fireworks owned", [](IClientKernelSink4& s) { s.OnUserPropChange(1001, 2, 0, 0); }, {1002, 1001}, ""},
        {"flowers down to none", [](IClientKernelSink4& s) { s.OnUserPropChange(1002, 0, 0, 0); }, {1001}, ""},
        {"a negative count owns none", [](IClientKernelSink4& s) { s.OnUserPropChange(1001, -1, 0, 0); }, {}, ""},
        {"a prop of another game", [](IClientKernelSink4& s) { s.OnUserPropChange(2001, 5, 0, 0); }, {}, ""},
        {"bought a known prop", [](IClientKernelSink4& s) { s.OnBuyPropSuccess(1002); }, {}, "[系统消息]购买 鲜花 成功\n"},
        {"bought an unknown prop", [](IClientKernelSink4& s) { s.OnBuyPropSuccess(4242); }, {}, "[系统消息]无此道具ID\n"},
        {"a failed purchase", [](IClientKernelSink4& s) { s.OnBuyPropFailed(7); }, {}, "[系统消息]购买道具失败: 错误码:7 \n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Measured for each step, so only this step's chat is compared.
        const std::size_t before = Chat().size();
        Feed(step.event);
        EXPECT_EQ(BarProps(), step.bar);
        EXPECT_EQ(Chat().substr(before), step.chat);
        EXPECT_TRUE(PropCalls().empty()) << "the kernel is asked nothing";
        // Prop events alone never create the gift animations.
        EXPECT_EQ(dialog->GetView().GetGiftAnimations(), nullptr) << "the table shows nothing";
        EXPECT_TRUE(dialog->sounds.empty());
    }
    ASSERT_NE(Catalogue().FindPropInfo(1002), nullptr);
    EXPECT_EQ(Catalogue().FindPropInfo(1002)->GetName(), "鲜花");
    EXPECT_EQ(Catalogue().FindPropInfo(2001), nullptr);
    EXPECT_EQ(Catalogue().FindUserProp(2001), nullptr);
    // The count last set to -1 reads back as zero owned.
    EXPECT_EQ(Catalogue().FindUserProp(1001)->OwnedCount(), 0u);
    EXPECT_TRUE(PropCalls().empty());
}

// Every gift between two players of the table: the chat line, the animation, the sound.
TEST_F(PropsGiftsTest, AGiftBetweenTwoPlayersShowsItsLineAnimationAndSound)
{
    struct Case {
        std::uint32_t prop;
        std::uint32_t giver;
        std::uint32_t receiver;
        const char* line;
        Kind animation;
        const char* sound;
    };
    const Case cases[] = {
        {1002, LeftUser, AcrossUser, "用户 [电脑甲] 向用户 [电脑丙] 献了束鲜花\n", Kind::Flower, "Flower.wav"},
        {1004, AcrossUser, LeftUser, "用户 [电脑丙] 向用户 [电脑甲] 献爱心\n", Kind::Love, "Love.wav"},
        {1003, LeftUser, AcrossUser, "用户 [电脑甲] 向用户 [电脑丙] 扔了个臭鸡蛋\n", Kind::FlyingEgg, "ThrowEgg.wav"},
        {1001, AcrossUser, LeftUser, "用户 [电脑丙] 向用户 [电脑甲] 放了个礼花\n", Kind::Firework1, "Firework.wav"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.prop);
        const std::size_t before = Chat().size();
        // Cleared for each case so that ElementsAre sees only this gift's single sound.
        dialog->sounds.clear();
        FeedGift(GiftBody(each.giver, each.prop, each.receiver));
        EXPECT_EQ(Chat().substr(before), each.line);
        EXPECT_THAT(dialog->sounds, ElementsAre(each.sound));
        // Fireworks are skipped because their first burst appears only on the timer, as the next
        // test shows.
        if (each.prop != 1001) {
            EXPECT_TRUE(Shown(each.animation));
        }
        EXPECT_TRUE(BarProps().empty()) << "a gift between others costs the own bar nothing";
        EXPECT_TRUE(PropCalls().empty());
    }
}

// Fireworks: a first burst loaded, then three bursts half a second apart.
TEST_F(PropsGiftsTest, FireworksBurstThreeTimesOnTheTimerAndStop)
{
    // The gift goes from LeftUser to me.
    FeedGift(GiftBody(LeftUser, 1001, me));
    ASSERT_TRUE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerFireworks));
    EXPECT_FALSE(Shown(Kind::Firework1));
    const Kind bursts[] = {Kind::Firework1, Kind::Firework2, Kind::Firework3};
    for (const Kind burst : bursts) {
        dialog->OnTimer(CGameClientDlg::TimerFireworks);
        EXPECT_TRUE(Shown(burst));
    }
    // After three bursts the timer is still running; the fourth tick stops it.
    EXPECT_TRUE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerFireworks));
    dialog->OnTimer(CGameClientDlg::TimerFireworks);
    EXPECT_FALSE(dialog->GetMessagePort().IsTimerRunning(CGameClientDlg::TimerFireworks));
}

// A body cut short, an unknown or absent user, a user away from the table, users who do
// not sit at this table although their chairs are in range, another prop: nothing at all.
TEST_F(PropsGiftsTest, AGiftEffectThatDoesNotHoldShowsNothing)
{
    // 0x01F7 and 0x01F4 are the low halves of AcrossUser and LeftUser, so the cut bodies hold 10
    // and 2 bytes. Prop 1005 lies outside the gifts 1001 to 1004 defined in SetUp.
    const struct {
        const char* name;
        Bytes body;
    } cases[] = {
        {"empty", {}},
        {"cut before the receiver", Body().Dword(LeftUser).Dword(1002).Word(0x01F7)},
        {"cut inside the giver", Body().Word(0x01F4)},
        {"no giver", GiftBody(0, 1002, AcrossUser)},
        {"no receiver", GiftBody(LeftUser, 1002, 0)},
        {"unknown receiver", GiftBody(LeftUser, 1002, 4242)},
        {"receiver at a chair off the table", GiftBody(LeftUser, 1002, Stranger)},
        {"two users of another table", GiftBody(NextLeft, 1002, NextMine)},
        {"from another table to this one", GiftBody(NextLeft, 1003, AcrossUser)},
        {"from this table to another", GiftBody(LeftUser, 1004, NextMine)},
        {"to a watcher", GiftBody(LeftUser, 1002, Watcher)},
        {"from a watcher", GiftBody(Watcher, 1001, AcrossUser)},
        {"not a gift", GiftBody(LeftUser, 1005, AcrossUser)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        FeedGift(each.body);
    }
    // Checked once after all cases, so output from any single case fails the test.
    EXPECT_EQ(NewChat(), "");
    EXPECT_TRUE(dialog->sounds.empty());
    EXPECT_EQ(dialog->GetView().GetGiftAnimations(), nullptr);
}

// The seat menu's gift: sent when owned, else the offer to go to the shop.
TEST_F(PropsGiftsTest, TheSeatMenusGiftIsSentWhenOwnedElseTheShopIsOffered)
{
    feed->SetHallPresent(true);
    Feed([](IClientKernelSink4& s) { s.OnUserPropChange(1002, 2, 0, 0); });
    // After "SendPropMessage" come the prop, the body length 8, and the body in hex: prop 1002
    // (0x3EA) then receiver 503 (0x1F7), each a little-endian dword.
    EXPECT_EQ(dialog->SendMessage(WM_SEND_GIFT, AcrossUser, 1002), 0);
    EXPECT_THAT(PropCalls(), ElementsAre("SendPropMessage 1002 8 EA030000F7010000"));

    // An unknown user id sends nothing.
    EXPECT_EQ(dialog->SendMessage(WM_SEND_GIFT, 4242, 1002), 0);
    EXPECT_EQ(PropCalls().size(), 1u) << "an unknown target";

    // The box answers are used in order: the first box gets IDNO, the second IDYES.
    app.answers = {IDNO, IDYES};
    // Prop 1004 is not owned, so the shop box appears; the IDNO answer leaves the kernel and the
    // window alone.
    dialog->SendMessage(WM_SEND_GIFT, AcrossUser, 1004);
    EXPECT_THAT(app.boxTexts, ElementsAre("您没有该道具,是否转到大厅商城购买"));
    EXPECT_EQ(PropCalls().size(), 1u);
    EXPECT_TRUE(dialog->minimisedAfterCalls.empty());
    dialog->SendMessage(WM_SEND_GIFT, AcrossUser, 1004);
    EXPECT_THAT(PropCalls(), ElementsAre("SendPropMessage 1002 8 EA030000F7010000", "OpenShop"));
    ASSERT_EQ(dialog->minimisedAfterCalls.size(), 1u);
    // Equal to the final log size, so OpenShop was the last kernel call before the minimise.
    EXPECT_EQ(dialog->minimisedAfterCalls[0], feed->CallLog().size()) << "the shop opens first";
}

// A click in the prop bar opens the buy dialog with the other players of the table as targets.
TEST_F(PropsGiftsTest, APropClickedInTheBarIsBoughtUsedOrLeft)
{
    Feed([](IClientKernelSink4& s) { s.OnUserPropChange(1003, 4, 0, 0); });
    CPropertyDlg* bar = dialog->GetFacePanel()->GetPropBar();
    ASSERT_THAT(bar->GetCommonProps(), ElementsAre(1003u));

    // Cancelling still records the targets: me at chair 1, the watcher and the other table's users
    // are all left out.
    dialog->answerBuyDialog = [](CBuyPropDlg&) { return CBuyPropDlg::ResultCancel; };
    bar->OnItemClicked(1003);
    ASSERT_EQ(dialog->offeredTargets.size(), 1u);
    const auto& targets = dialog->offeredTargets[0];
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].userId, LeftUser);
    EXPECT_EQ(targets[0].name, "电脑甲");
    EXPECT_EQ(targets[1].userId, AcrossUser);
    EXPECT_TRUE(PropCalls().empty());

    dialog->answerBuyDialog = [](CBuyPropDlg& buy) {
        // Checking the second target button picks AcrossUser, so the body below is prop 1003
        // (0x3EB) and receiver 503.
        buy.GetButton(CBuyPropDlg::TargetButtonIds[1])->setChecked(true);
        buy.OnUseCommand();
        return buy.result();
    };
    bar->OnItemClicked(1003);
    EXPECT_THAT(PropCalls(), ElementsAre("SendPropMessage 1003 8 EB030000F7010000"));

    feed->SetHallPresent(true);
    // With a hall present, choosing to buy opens the shop and then minimises.
    dialog->answerBuyDialog = [](CBuyPropDlg&) { return CBuyPropDlg::ResultBuy; };
    bar->OnItemClicked(1003);
    EXPECT_THAT(PropCalls(), ElementsAre("SendPropMessage 1003 8 EB030000F7010000", "OpenShop"));
    ASSERT_EQ(dialog->minimisedAfterCalls.size(), 1u);
    EXPECT_EQ(dialog->minimisedAfterCalls[0], feed->CallLog().size()) << "the shop opens first";
}

// Mend: without a hall to show the shop, both ways to it ask for it and leave the window
// as it is.
TEST_F(PropsGiftsTest, WithoutAHallTheShopLeavesTheWindowAsItIs)
{
    // No SetHallPresent(true) here. Three routes are tried: the seat menu with 1004 unowned and
    // IDYES, the dialog's OnPropAction, and the base CGameFrameDlg version called directly.
    app.answers = {IDYES};
    dialog->SendMessage(WM_SEND_GIFT, AcrossUser, 1004);
    dialog->answerBuyDialog = [](CBuyPropDlg&) { return CBuyPropDlg::ResultBuy; };
    // The override returns 0 after the scripted buy.
    EXPECT_EQ(dialog->OnPropAction(1003), 0);
    dialog->CGameFrameDlg::OnPropAction(1003);
    EXPECT_THAT(PropCalls(), ElementsAre("OpenShop", "OpenShop", "OpenShop"));
    EXPECT_TRUE(dialog->minimisedAfterCalls.empty());
    EXPECT_FALSE(dialog->isMinimized());
}

} // namespace
