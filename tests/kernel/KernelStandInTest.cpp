#include "interfaces/HallCommandLine.h"
#include "interfaces/IClientKernelUserList.h"
#include "interfaces/IKernelTestFeed.h"
#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"
#include "tests/kernel/RecordingSink.h"
#include "tests/support/StagedTree.h"
#include "tests/support/StandInKernel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>

namespace {

using testing::ElementsAre;

class KernelStandInTest : public testing::Test {
protected:
    // One QCoreApplication is made for the whole suite as a function-local static; argc and argv
    // are static too, because Qt requires them to stay valid for the application's whole lifetime.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "kernel_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    // The sink is given the kernel so that OnGameScene can ask it for the game status in the
    // middle of a delivery.
    void SetUp() override
    {
        loaded_.Load(tree_.PlatformFolder());
        kernel_ = loaded_.kernel;
        feed_ = loaded_.feed;
        create_ = loaded_.create;
        sink_.kernel = kernel_;
    }

    // Init takes the command line and the recording sink; events queued before StartKernel wait
    // for it, as the first test shows.
    void InitAndStart(const char* commandLine = "")
    {
        ASSERT_TRUE(kernel_->InitKernel(commandLine, &sink_));
        kernel_->StartKernel();
    }

    // The kernel hands queued events over only during turns of the event loop, and one turn may
    // leave some for the next, so fifty turns are run to let every queued delivery, including ones
    // queued by handlers, finish.
    static void RunEvents()
    {
        for (int turn = 0; turn < 50; ++turn)
            QCoreApplication::processEvents();
    }

    // Only the id, nickname and chair are set; everything else keeps KernelUserSetup's defaults.
    // For example, User(5, 0) is user 5, nickname "user5", on chair 0.
    static KernelUserSetup User(std::uint32_t id, std::uint16_t chair)
    {
        KernelUserSetup setup;
        setup.userId = id;
        setup.nickname = "user" + std::to_string(id);
        setup.chair = chair;
        return setup;
    }

    // Members are destroyed in reverse order, so loaded_ goes first, then the sink, then the tree
    // the kernel was loaded from.
    testing_support::StagedTree tree_;
    // Before the kernel: the kernel gives its reference back when it goes.
    RecordingSink sink_;
    testing_support::StandInKernel loaded_;
    // Copies of the pointers loaded_ holds, used only while loaded_ lives.
    DllGetClassObjectFunction create_ = nullptr;
    IClientKernel* kernel_ = nullptr;
    IKernelTestFeed* feed_ = nullptr;
};

TEST_F(KernelStandInTest, NothingArrivesBeforeTheStartAndTheRoomComesFirst)
{
    ASSERT_TRUE(kernel_->InitKernel("/UserID:77 /ChairID:1", &sink_));
    feed_->AddUser(User(5, 0));
    // Main command 100, sub command 3, a two-byte body: recorded by the sink as "Socket 100/3 2".
    feed_->QueueSocketMessage(100, 3, "ab", 2);
    RunEvents();
    EXPECT_TRUE(sink_.events.empty());

    kernel_->StartKernel();
    EXPECT_TRUE(sink_.events.empty()) << "delivered from inside the start call";
    RunEvents();
    // The room record comes first ("ServerAttribute 4" carries the chair count 4), then the own
    // user from /UserID:77 /ChairID:1, then the added user, then the queued message.
    EXPECT_THAT(sink_.events, ElementsAre("ServerAttribute 4", "Enter 77 1", "Enter 5 0", "Socket 100/3 2"));
    EXPECT_EQ(feed_->LastSocketAnswer(), 1);
}

TEST_F(KernelStandInTest, PausedDeliveryQueuesEventsAndResumesInOrder)
{
    InitAndStart();
    RunEvents();
    // The room and own-user events of the start are dropped so that only the socket messages are
    // compared.
    sink_.events.clear();
    kernel_->SetMessageDelivery(0);
    EXPECT_EQ(kernel_->IsMessageDelivery(), 0);
    // A null body of size 0 is accepted and recorded with size 0.
    feed_->QueueSocketMessage(100, 1, nullptr, 0);
    feed_->QueueSocketMessage(101, 2, nullptr, 0);
    RunEvents();
    EXPECT_TRUE(sink_.events.empty());
    // Paused delivery keeps both events queued rather than dropping them.
    EXPECT_EQ(feed_->QueuedEventCount(), 2u);

    kernel_->SetMessageDelivery(1);
    RunEvents();
    EXPECT_THAT(sink_.events, ElementsAre("Socket 100/1 0", "Socket 101/2 0"));
}

// A burst of events is handed over many to a turn of the event loop, not a turn (and a
// repaint of the window) for each; a handler that pauses delivery still stops the turn where
// it is. The 300 events take microseconds, far inside a turn's slice; only a thread held up
// for the whole slice right after the first event could see a turn of one.
TEST_F(KernelStandInTest, ABurstIsHandedOverManyToATurnUntilAHandlerPausesDelivery)
{
    InitAndStart();
    RunEvents();
    int handled = 0;
    for (int event = 0; event < 300; ++event)
        feed_->QueueSinkEvent([&handled](IClientKernelSink4&) { ++handled; });
    // A single turn: more than one handler running here shows that several events are handed over
    // in one turn.
    QCoreApplication::processEvents();
    EXPECT_GT(handled, 1) << "one event handed over in the turn";
    RunEvents();
    EXPECT_EQ(handled, 300);
    EXPECT_EQ(feed_->QueuedEventCount(), 0u);

    // The second handler pauses delivery from inside its call, so the third event stays queued
    // (count 1) until delivery is resumed.
    handled = 0;
    feed_->QueueSinkEvent([&handled](IClientKernelSink4&) { ++handled; });
    feed_->QueueSinkEvent([&handled, this](IClientKernelSink4&) {
        ++handled;
        kernel_->SetMessageDelivery(0);
    });
    feed_->QueueSinkEvent([&handled](IClientKernelSink4&) { ++handled; });
    RunEvents();
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(feed_->QueuedEventCount(), 1u);
    kernel_->SetMessageDelivery(1);
    RunEvents();
    EXPECT_EQ(handled, 3);
}

TEST_F(KernelStandInTest, AfterCloseNoEventArrivesAndTheSinkIsReleased)
{
    InitAndStart();
    // While running, the kernel holds at least one reference to the sink.
    EXPECT_GT(sink_.references, 0u);
    feed_->QueueSocketMessage(100, 1, nullptr, 0);
    kernel_->CloseKernel();
    feed_->QueueSocketMessage(100, 2, nullptr, 0);
    RunEvents();
    EXPECT_TRUE(sink_.events.empty());
    // Neither the message queued before the close nor the one after it is delivered, and every
    // sink reference is given back.
    EXPECT_EQ(sink_.references, 0u);
    EXPECT_FALSE(kernel_->SendSocketData(100, 1, nullptr, 0));
}

TEST_F(KernelStandInTest, GameStatusIsSetBeforeTheSceneIsDelivered)
{
    InitAndStart();
    const std::uint8_t body[3] = {1, 2, 3};
    feed_->QueueGameScene(104, 0, body, sizeof body);
    RunEvents();
    // The sink read 104 from the kernel inside OnGameScene, so the status was set before the
    // scene's handler ran.
    EXPECT_EQ(sink_.statusSeenByScene, 104);
    EXPECT_EQ(kernel_->GetGameStatus(), 104);
    EXPECT_EQ(kernel_->IsQuitFree(), 0);
}

TEST_F(KernelStandInTest, SentDataIsKeptWithItsCommands)
{
    InitAndStart();
    const std::uint8_t body[2] = {9, 8};
    EXPECT_TRUE(kernel_->SendSocketData(100, 4, body, sizeof body));
    EXPECT_TRUE(kernel_->SendSocketCommand(100, 6));
    // A null body with a non-zero size is refused and not recorded, so only two messages are kept;
    // the command alone is recorded with an empty body.
    EXPECT_FALSE(kernel_->SendSocketData(100, 5, nullptr, 4));

    ASSERT_EQ(feed_->SentMessages().size(), 2u);
    EXPECT_EQ(feed_->SentMessages()[0].mainCmd, 100);
    EXPECT_EQ(feed_->SentMessages()[0].subCmd, 4);
    EXPECT_THAT(feed_->SentMessages()[0].body, ElementsAre(9, 8));
    EXPECT_TRUE(feed_->SentMessages()[1].body.empty());
}

TEST_F(KernelStandInTest, RoomRecordAndUsersFollowTheCommandLine)
{
    // The first word, game.exe, is not a switch; server type 2, user 31 and chair 3 are taken from
    // the switches.
    InitAndStart("game.exe /ServerType:2 /UserID:31 /ChairID:3");
    const ServerAttribute* room = kernel_->GetServerAttribute();
    ASSERT_NE(room, nullptr);
    // The room record's size is checked, since its layout is shared with the sink's
    // OnServerAttribute.
    EXPECT_EQ(sizeof *room, 336u);
    EXPECT_EQ(room->wServerType, 2);
    EXPECT_EQ(room->wChairCount, 4);
    EXPECT_EQ(RoomText(room->szServerName), "玛朵");
    EXPECT_EQ(RoomText(room->szRoomName), "本地练习房");
    EXPECT_EQ(RoomText(room->szKindName), "");

    EXPECT_EQ(kernel_->GetMeChairID(), 3);
    ASSERT_NE(kernel_->GetMeUserItem(), nullptr);
    EXPECT_EQ(kernel_->GetMeUserItem()->GetUserID(), 31u);
    EXPECT_EQ(kernel_->GetUserItem(3), kernel_->GetMeUserItem());
    // Chair 0 is empty here, and INVALID_CHAIR also gives null rather than failing.
    EXPECT_EQ(kernel_->GetUserItem(0), nullptr);
    EXPECT_EQ(kernel_->GetUserItem(INVALID_CHAIR), nullptr);
}

TEST_F(KernelStandInTest, SwitchesAreWholeArgumentsAndQuotedArgumentsStayWhole)
{
    // Quotes are removed and a quoted argument stays one argument, so the /UserID:9 inside it is
    // not read as a switch.
    InitAndStart("\"/opt/My Games/Mardle\" \"/replays/a /UserID:9 b.rep\" /userid:31");
    EXPECT_THAT(feed_->CommandLineArguments(),
                ElementsAre("/opt/My Games/Mardle", "/replays/a /UserID:9 b.rep", "/userid:31"));
    ASSERT_NE(kernel_->GetMeUserItem(), nullptr);
    // The lower-case /userid:31 still sets the user id, while the HallCommandLine test shows
    // /servertype:3 is not read as a server type.
    EXPECT_EQ(kernel_->GetMeUserItem()->GetUserID(), 31u);
}

TEST_F(KernelStandInTest, UsersLeaveButTheirItemsStayValid)
{
    InitAndStart();
    IClientUserItem* user = feed_->AddUser(User(8, 2));
    EXPECT_EQ(kernel_->SearchUserItem(8), user);
    // A second removal of the same id reports false, since no user with that id is left.
    EXPECT_TRUE(feed_->RemoveUser(8));
    EXPECT_FALSE(feed_->RemoveUser(8));
    EXPECT_EQ(kernel_->SearchUserItem(8), nullptr);
    RunEvents();
    EXPECT_EQ(sink_.events.back(), "Leave 8");
    // The item still answers its id after its leave event has been delivered.
    EXPECT_EQ(user->GetUserID(), 8u);
}

// Users are found by their id at once; of two users entered with one id the first is found,
// and once he left, the second.
TEST_F(KernelStandInTest, OfTwoUsersOfOneIdTheOneStillPresentIsFound)
{
    InitAndStart();
    IClientUserItem* first = feed_->AddUser(User(8, 1));
    IClientUserItem* second = feed_->AddUser(User(8, 2));
    ASSERT_NE(first, second);
    EXPECT_EQ(kernel_->SearchUserItem(8), first);
    // The first removal takes the first of the two users entered, as the next search shows.
    EXPECT_TRUE(feed_->RemoveUser(8));
    EXPECT_EQ(kernel_->SearchUserItem(8), second);
    EXPECT_TRUE(feed_->RemoveUser(8));
    EXPECT_EQ(kernel_->SearchUserItem(8), nullptr);
    EXPECT_FALSE(feed_->RemoveUser(8));
}

TEST_F(KernelStandInTest, EveryInterfaceIsServedByItsId)
{
    for (const GUID* id : {&IID_IUnknownEx, &IID_IClientKernel, &IID_IClientKernelEx, &IID_IClientKernelUserList}) {
        void* out = nullptr;
        ASSERT_EQ(kernel_->QueryInterface(*id, &out), S_OK);
        // Each successful query adds a reference, given back here through the IUnknownEx base.
        static_cast<IUnknownEx*>(static_cast<IClientKernel*>(out))->Release();
    }
    // The output is set to a non-null value first, so the check below shows that a refused query
    // writes null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(kernel_->QueryInterface(IID_IClientKernelSink, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);

    void* none = nullptr;
    // Asking the factory with an interface id as the class id fails with a negative result and
    // leaves the output null.
    EXPECT_LT(create_(&IID_IClientKernel, &IID_IClientKernel, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(KernelStandInTest, UserItemsAnswerTheirMatchInterfaces)
{
    InitAndStart();
    KernelUserSetup setup = User(12, 1);
    // The flags set here are read back unchanged through IMatchUserStatus; the match name is the
    // nickname.
    setup.matchStatusFlags = 0x5;
    IClientUserItem* user = feed_->AddUser(setup);
    void* status = nullptr;
    void* match = nullptr;
    ASSERT_EQ(user->QueryInterface(IID_IMatchUserStatus, &status), S_OK);
    ASSERT_EQ(user->QueryInterface(IID_IMatchUserItem, &match), S_OK);
    EXPECT_EQ(static_cast<IMatchUserStatus*>(status)->GetMatchStatusFlags(), 0x5u);
    EXPECT_STREQ(static_cast<IMatchUserItem*>(match)->GetMatchName(), "user12");

    void* list = nullptr;
    ASSERT_EQ(kernel_->QueryInterface(IID_IClientKernelUserList, &list), S_OK);
    auto* users = static_cast<IClientKernelUserList*>(list);
    EXPECT_EQ(users->EnumUserItem(1), user);
    EXPECT_EQ(users->EnumUserItem(2), nullptr);
    // The list interface came from QueryInterface and holds a reference, given back here.
    users->Release();
}

TEST_F(KernelStandInTest, EventsQueuedFromInsideAHandlerComeAfterIt)
{
    InitAndStart();
    RunEvents();
    sink_.events.clear();
    feed_->QueueSinkEvent([this](IClientKernelSink4& sink) {
        // This inner event is queued while the outer handler runs, so it is delivered only after
        // the handler returns: "SafeQuit 0", "handler done", then "SafeQuit 1".
        feed_->QueueSinkEvent([](IClientKernelSink4& inner) { inner.OnSafeQuitResult(1); });
        sink.OnSafeQuitResult(0);
        sink_.events.push_back("handler done");
    });
    RunEvents();
    EXPECT_THAT(sink_.events, ElementsAre("SafeQuit 0", "handler done", "SafeQuit 1"));
}

TEST_F(KernelStandInTest, AUserItemAnswersEveryValueOfItsRecord)
{
    InitAndStart();
    KernelUserSetup setup = User(40, 2);
    setup.accounts = "acc40";
    setup.displayId = 4040;
    setup.faceId = 7;
    setup.customFaceKey = 99;
    // Five thousand million does not fit in 32 bits, so this checks that the item keeps the full
    // 64-bit value.
    setup.goldEggs = 5'000'000'000;
    setup.happyBeans = 123;
    // The score's first value is lScore (-50) and its fifth is lFleeCount (2), as the getters
    // below read them.
    setup.score = {-50, 3, 4, 1, 2, 0};
    setup.regionKey = 11;
    setup.tableId = 6;
    setup.status = US_PLAYING;
    setup.allowLookon = 1;
    setup.allowUserLookon = 1;
    setup.memberOrder = 3;
    setup.rank = 17;
    setup.gender = GENDER_FEMALE;
    setup.chatRights = 0;
    setup.matchRank = 2;
    IClientUserItem* user = feed_->AddUser(setup);
    EXPECT_STREQ(user->GetAccounts(), "acc40");
    EXPECT_STREQ(user->GetNickName(), "user40");
    EXPECT_EQ(user->GetDisplayID(), 4040u);
    EXPECT_EQ(user->GetFaceID(), 7u);
    EXPECT_EQ(user->GetCustomFaceKey(), 99u);
    EXPECT_EQ(user->GetGoldEggs(), 5'000'000'000);
    EXPECT_EQ(user->GetHappyBeans(), 123);
    EXPECT_EQ(user->GetUserScore()->lScore, -50);
    EXPECT_EQ(user->GetUserScore()->lFleeCount, 2);
    EXPECT_EQ(user->GetRegionKey(), 11u);
    EXPECT_EQ(user->GetTableID(), 6);
    EXPECT_EQ(user->GetChairID(), 2);
    EXPECT_EQ(user->GetUserStatus(), US_PLAYING);
    EXPECT_EQ(user->GetAllowLookon(), 1);
    EXPECT_EQ(user->GetAllowUserLookon(), 1);
    EXPECT_EQ(user->GetMemberOrder(), 3);
    EXPECT_EQ(user->GetUserRank(), 17u);
    EXPECT_EQ(user->GetGender(), GENDER_FEMALE);
    EXPECT_EQ(user->GetChatRights(), 0u);
    void* match = nullptr;
    ASSERT_EQ(user->QueryInterface(IID_IMatchUserItem, &match), S_OK);
    EXPECT_EQ(static_cast<IMatchUserItem*>(match)->GetMatchRank(), 2u);

    // With no accounts, display id or chat rights set, the item answers the nickname, the user id
    // and CHAT_RIGHT_TALK.
    IClientUserItem* plain = feed_->AddUser(User(41, 3));
    EXPECT_STREQ(plain->GetAccounts(), "user41");
    EXPECT_EQ(plain->GetDisplayID(), 41u);
    EXPECT_EQ(plain->GetChatRights(), CHAT_RIGHT_TALK);
}

// The item holds the new values when its event arrives, and not before.
TEST_F(KernelStandInTest, AUserChangesInPlaceJustBeforeItsEvent)
{
    InitAndStart("/UserID:77");
    IClientUserItem* user = feed_->AddUser(User(8, 2));
    RunEvents();
    sink_.events.clear();

    KernelUserSetup changed = User(8, 2);
    changed.score.lScore = 120;
    EXPECT_TRUE(feed_->UpdateUser(changed, KernelUserEvent::Score));
    changed.status = US_PLAYING;
    EXPECT_TRUE(feed_->UpdateUser(changed, KernelUserEvent::Status));
    changed.status = US_PLAYING | US_OFFLINE_FLAG;
    EXPECT_TRUE(feed_->UpdateUser(changed, KernelUserEvent::NetState));
    changed.goldEggs = 9;
    EXPECT_TRUE(feed_->UpdateUser(changed, KernelUserEvent::Update));
    KernelUserSetup me = User(77, 0);
    me.score.lScore = -5;
    EXPECT_TRUE(feed_->UpdateUser(me, KernelUserEvent::Score));
    // An update for an id nobody has is refused.
    EXPECT_FALSE(feed_->UpdateUser(User(999, 1), KernelUserEvent::Score));
    // The updates are queued with their events; the item still holds the old score until delivery.
    EXPECT_EQ(user->GetUserScore()->lScore, 0) << "changed before its event";

    RunEvents();
    // NetState records the status before the change next to the new one, here US_PLAYING becoming
    // US_PLAYING with the offline flag.
    EXPECT_THAT(sink_.events, ElementsAre("Score 8 120", "Status 8 5", "NetState 8 5->21", "Update 8 9", "Score 77 -5"));
}

TEST_F(KernelStandInTest, ChatComesBackToEverybodyOrAsAWhisperToTheChosenUser)
{
    InitAndStart("/UserID:77");
    feed_->AddUser(User(8, 2));
    RunEvents();
    sink_.events.clear();

    // Receiver 0 sends to everybody, recorded with "-" as receiver; the sender is the own user 77.
    EXPECT_TRUE(kernel_->SendChatMessage(0, "hello", 255, -1));
    EXPECT_TRUE(kernel_->SendChatMessage(8, "psst", 16, -1));
    // An unknown receiver is refused and produces no event.
    EXPECT_FALSE(kernel_->SendChatMessage(12345, "nobody", 16, -1));
    feed_->RemoveUser(8);
    RunEvents();
    EXPECT_THAT(sink_.events, ElementsAre("Chat 77 - hello 255", "Chat 77 8 psst 16", "Leave 8"));
}

TEST_F(KernelStandInTest, TheNetworkSpeedTestIsAnsweredWithTheKernelsRoundTrip)
{
    InitAndStart();
    RunEvents();
    sink_.events.clear();
    kernel_->TestNetSpeed(8);
    EXPECT_TRUE(sink_.events.empty()) << "answered from inside the call";
    RunEvents();
    EXPECT_THAT(sink_.events, ElementsAre("NetSpeed 8"));
    // A measured round trip under a minute shows the reply carried a real time, not the sink's
    // initial all-ones value.
    EXPECT_LT(sink_.lastNetSpeedMs, 60'000u);
}

TEST_F(KernelStandInTest, CallsWithoutAnEventAreLogged)
{
    InitAndStart();
    kernel_->KickUser(8);
    kernel_->SetLookonRight(8, 1);
    kernel_->ShowTaskPage();
    // OpenShop is logged whether or not a hall is present, so it appears twice below.
    EXPECT_FALSE(kernel_->OpenShop()) << "no hall shows the shop";
    feed_->SetHallPresent(true);
    EXPECT_TRUE(kernel_->OpenShop());
    EXPECT_THAT(feed_->CallLog(),
                ElementsAre("KickUser 8", "SetLookonRight 8 1", "ShowTaskPage", "OpenShop", "OpenShop"));
}

// The platform keeps the look-on permission with the user: the own item answers the new
// value at once.
TEST_F(KernelStandInTest, TheOwnLookOnPermissionIsKeptWithTheOwnUser)
{
    InitAndStart();
    IClientUserItem* me = kernel_->GetMeUserItem();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->GetAllowUserLookon(), 0);
    kernel_->AllowUserLookon(1);
    EXPECT_EQ(me->GetAllowUserLookon(), 1);
    kernel_->AllowUserLookon(0);
    EXPECT_EQ(me->GetAllowUserLookon(), 0);
    // Only the AllowUserLookon calls are logged; reading the own item adds nothing to the log.
    EXPECT_THAT(feed_->CallLog(), ElementsAre("AllowUserLookon 1", "AllowUserLookon 0"));
}

TEST(HallCommandLine, TheRoomKindIsTheFirstExactServerTypeWord)
{
    // The switch must match exactly in case and begin a whole word, the first one wins, non-digits
    // give 0, and the number is kept in 16 bits: 65538 - 65536 = 2.
    const std::pair<const char*, std::uint16_t> cases[] = {
        {"", 0},
        {"game /ServerType:3 -x", 3},
        {"/ServerTypes:3", 0},
        {"/servertype:3", 0},
        {"a /ServerType:4 /ServerType:2", 4},
        {"a  /ServerType:2", 2},
        {"/ServerType:abc", 0},
        {"/ServerType:65538", 2},
        {"x/ServerType:3", 0},
    };
    for (const auto& [line, kind] : cases)
        EXPECT_EQ(ServerTypeFromCommandLine(line), kind) << line;
}

TEST_F(KernelStandInTest, ASinkWithoutTheLastInterfaceIsRefused)
{
    // The sink lives on the stack, so its reference counting only answers a constant and it
    // answers no interface at all.
    struct PlainSink : IUnknownEx {
        std::uint32_t AddRef() override { return 1; }
        std::uint32_t Release() override { return 1; }
        std::int32_t QueryInterface(const GUID&, void** out) override
        {
            *out = nullptr;
            return E_NOINTERFACE;
        }
    } plain;
    // A sink that offers no IClientKernelSink4, or no sink at all, is refused by InitKernel.
    EXPECT_FALSE(kernel_->InitKernel("", &plain));
    EXPECT_FALSE(kernel_->InitKernel("", nullptr));
}

} // namespace
