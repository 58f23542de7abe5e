#include "interfaces/IClientKernelUserList.h"
#include "interfaces/IKernelTestFeed.h"
#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"
#include "platform/ModuleLoader.h"
#include "tests/kernel/RecordingSink.h"
#include "tests/support/StagedTree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>

namespace {

using testing::ElementsAre;

class KernelStandInTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "kernel_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    void SetUp() override
    {
        std::string error;
        module_ = platform::ModuleLoader::Load((tree_.PlatformFolder() / "Kestrune.so").string(), error);
        ASSERT_NE(module_, nullptr) << error;
        create_ = reinterpret_cast<DllGetClassObjectFunction>(
            platform::ModuleLoader::Symbol(module_, "DllGetClassObject", error));
        ASSERT_NE(create_, nullptr) << error;
        void* created = nullptr;
        ASSERT_EQ(create_(&CLSID_ClientKernel, &IID_IClientKernel, &created), S_OK);
        kernel_ = static_cast<IClientKernel*>(created);
        void* feed = nullptr;
        ASSERT_EQ(kernel_->QueryInterface(IID_IKernelTestFeed, &feed), S_OK);
        feed_ = static_cast<IKernelTestFeed*>(feed);
        sink_.kernel = kernel_;
    }

    void TearDown() override
    {
        if (feed_)
            feed_->Release();
        if (kernel_)
            kernel_->Release();
        if (module_)
            platform::ModuleLoader::Unload(module_);
    }

    void InitAndStart(const char* commandLine = "")
    {
        ASSERT_TRUE(kernel_->InitKernel(commandLine, &sink_));
        kernel_->StartKernel();
    }

    static void RunEvents()
    {
        for (int turn = 0; turn < 50; ++turn)
            QCoreApplication::processEvents();
    }

    static KernelUserSetup User(std::uint32_t id, std::uint16_t chair)
    {
        KernelUserSetup setup;
        setup.userId = id;
        setup.nickname = "user" + std::to_string(id);
        setup.chair = chair;
        return setup;
    }

    testing_support::StagedTree tree_;
    void* module_ = nullptr;
    DllGetClassObjectFunction create_ = nullptr;
    IClientKernel* kernel_ = nullptr;
    IKernelTestFeed* feed_ = nullptr;
    RecordingSink sink_;
};

TEST_F(KernelStandInTest, NothingArrivesBeforeTheStartAndTheRoomComesFirst)
{
    ASSERT_TRUE(kernel_->InitKernel("/UserID:77 /ChairID:1", &sink_));
    feed_->AddUser(User(5, 0));
    feed_->QueueSocketMessage(100, 3, "ab", 2);
    RunEvents();
    EXPECT_TRUE(sink_.events.empty());

    kernel_->StartKernel();
    EXPECT_TRUE(sink_.events.empty()) << "delivered from inside the start call";
    RunEvents();
    EXPECT_THAT(sink_.events, ElementsAre("ServerAttribute 4", "Enter 77 1", "Enter 5 0", "Socket 100/3 2"));
    EXPECT_EQ(feed_->LastSocketAnswer(), 1);
}

TEST_F(KernelStandInTest, PausedDeliveryQueuesEventsAndResumesInOrder)
{
    InitAndStart();
    RunEvents();
    sink_.events.clear();
    kernel_->SetMessageDelivery(0);
    EXPECT_EQ(kernel_->IsMessageDelivery(), 0);
    feed_->QueueSocketMessage(100, 1, nullptr, 0);
    feed_->QueueSocketMessage(101, 2, nullptr, 0);
    RunEvents();
    EXPECT_TRUE(sink_.events.empty());
    EXPECT_EQ(feed_->QueuedEventCount(), 2u);

    kernel_->SetMessageDelivery(1);
    RunEvents();
    EXPECT_THAT(sink_.events, ElementsAre("Socket 100/1 0", "Socket 101/2 0"));
}

TEST_F(KernelStandInTest, AfterCloseNoEventArrivesAndTheSinkIsReleased)
{
    InitAndStart();
    EXPECT_GT(sink_.references, 0u);
    feed_->QueueSocketMessage(100, 1, nullptr, 0);
    kernel_->CloseKernel();
    feed_->QueueSocketMessage(100, 2, nullptr, 0);
    RunEvents();
    EXPECT_TRUE(sink_.events.empty());
    EXPECT_EQ(sink_.references, 0u);
    EXPECT_FALSE(kernel_->SendSocketData(100, 1, nullptr, 0));
}

TEST_F(KernelStandInTest, GameStatusIsSetBeforeTheSceneIsDelivered)
{
    InitAndStart();
    const std::uint8_t body[3] = {1, 2, 3};
    feed_->QueueGameScene(104, 0, body, sizeof body);
    RunEvents();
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
    EXPECT_FALSE(kernel_->SendSocketData(100, 5, nullptr, 4));

    ASSERT_EQ(feed_->SentMessages().size(), 2u);
    EXPECT_EQ(feed_->SentMessages()[0].mainCmd, 100);
    EXPECT_EQ(feed_->SentMessages()[0].subCmd, 4);
    EXPECT_THAT(feed_->SentMessages()[0].body, ElementsAre(9, 8));
    EXPECT_TRUE(feed_->SentMessages()[1].body.empty());
}

TEST_F(KernelStandInTest, RoomRecordAndUsersFollowTheCommandLine)
{
    InitAndStart("game.exe /ServerType:2 /UserID:31 /ChairID:3");
    const ServerAttribute* room = kernel_->GetServerAttribute();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(sizeof *room, 336u);
    EXPECT_EQ(room->wServerType, 2);
    EXPECT_EQ(room->wChairCount, 4);
    EXPECT_LT(strnlen(room->szServerName, sizeof room->szServerName), sizeof room->szServerName);
    EXPECT_LT(strnlen(room->szKindName, sizeof room->szKindName), sizeof room->szKindName);

    EXPECT_EQ(kernel_->GetMeChairID(), 3);
    ASSERT_NE(kernel_->GetMeUserItem(), nullptr);
    EXPECT_EQ(kernel_->GetMeUserItem()->GetUserID(), 31u);
    EXPECT_EQ(kernel_->GetUserItem(3), kernel_->GetMeUserItem());
    EXPECT_EQ(kernel_->GetUserItem(0), nullptr);
    EXPECT_EQ(kernel_->GetUserItem(INVALID_CHAIR), nullptr);
}

TEST_F(KernelStandInTest, SwitchesAreWholeArgumentsAndQuotedArgumentsStayWhole)
{
    InitAndStart("\"/opt/My Games/Mardle\" \"/replays/a /UserID:9 b.rep\" /userid:31");
    EXPECT_THAT(feed_->CommandLineArguments(),
                ElementsAre("/opt/My Games/Mardle", "/replays/a /UserID:9 b.rep", "/userid:31"));
    ASSERT_NE(kernel_->GetMeUserItem(), nullptr);
    EXPECT_EQ(kernel_->GetMeUserItem()->GetUserID(), 31u);
}

TEST_F(KernelStandInTest, UsersLeaveButTheirItemsStayValid)
{
    InitAndStart();
    IClientUserItem* user = feed_->AddUser(User(8, 2));
    EXPECT_EQ(kernel_->SearchUserItem(8), user);
    EXPECT_TRUE(feed_->RemoveUser(8));
    EXPECT_FALSE(feed_->RemoveUser(8));
    EXPECT_EQ(kernel_->SearchUserItem(8), nullptr);
    RunEvents();
    EXPECT_EQ(sink_.events.back(), "Leave 8");
    EXPECT_EQ(user->GetUserID(), 8u);
}

TEST_F(KernelStandInTest, EveryInterfaceIsServedByItsId)
{
    for (const GUID* id : {&IID_IUnknownEx, &IID_IClientKernel, &IID_IClientKernelEx, &IID_IClientKernelUserList}) {
        void* out = nullptr;
        ASSERT_EQ(kernel_->QueryInterface(*id, &out), S_OK);
        static_cast<IUnknownEx*>(static_cast<IClientKernel*>(out))->Release();
    }
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(kernel_->QueryInterface(IID_IClientKernelSink, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);

    void* none = nullptr;
    EXPECT_LT(create_(&IID_IClientKernel, &IID_IClientKernel, &none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(KernelStandInTest, UserItemsAnswerTheirMatchInterfaces)
{
    InitAndStart();
    KernelUserSetup setup = User(12, 1);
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
    users->Release();
}

TEST_F(KernelStandInTest, EventsFromInsideAHandlerWaitForTheNextTurn)
{
    InitAndStart();
    RunEvents();
    sink_.events.clear();
    feed_->QueueSinkEvent([this](IClientKernelSink4& sink) {
        feed_->QueueSinkEvent([](IClientKernelSink4& inner) { inner.OnSafeQuitResult(1); });
        sink.OnSafeQuitResult(0);
        sink_.events.push_back("handler done");
    });
    RunEvents();
    EXPECT_THAT(sink_.events, ElementsAre("SafeQuit 0", "handler done", "SafeQuit 1"));
}

TEST_F(KernelStandInTest, ASinkWithoutTheLastInterfaceIsRefused)
{
    struct PlainSink : IUnknownEx {
        std::uint32_t AddRef() override { return 1; }
        std::uint32_t Release() override { return 1; }
        std::int32_t QueryInterface(const GUID&, void** out) override
        {
            *out = nullptr;
            return E_NOINTERFACE;
        }
    } plain;
    EXPECT_FALSE(kernel_->InitKernel("", &plain));
    EXPECT_FALSE(kernel_->InitKernel("", nullptr));
}

} // namespace
