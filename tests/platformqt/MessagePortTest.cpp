/*
 * Checks that a MessagePort delivers posted messages later through the Qt event loop, answers sent
 * messages at once, drops what is queued for a destroyed port, and runs and kills timers by id; a
 * last suite checks that termination signals reach the same loop. Every test drives the loop by
 * hand with processEvents, so a QCoreApplication must exist first, and the fixture creates it once
 * for the whole process. Recorder is the receiver each port reports to, and it only records what
 * arrives.
 */
#include "platform/MessagePort.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowMessageCodes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <memory>
#include <vector>

namespace {

using platform::MessagePort;

// Collects each message code, lParam and timer id in arrival order, so a test can compare whole
// sequences.
struct Recorder : platform::MessageReceiver {
    std::vector<std::uint32_t> codes;
    std::vector<std::intptr_t> lParams;
    std::vector<std::uint32_t> timers;
    // When set, each tick kills its own timer on this port, which lets a test kill a timer from
    // inside its tick.
    MessagePort* killOnTimer = nullptr;

    std::intptr_t OnWindowMessage(std::uint32_t code, std::uintptr_t, std::intptr_t lParam) override
    {
        codes.push_back(code);
        lParams.push_back(lParam);
        // Answers with the code plus one, so a reply can be told apart from the code sent: WM_USER
        // + 3 comes back as WM_USER + 4.
        return static_cast<std::intptr_t>(code) + 1;
    }
    void OnTimer(std::uint32_t timerId) override
    {
        timers.push_back(timerId);
        if (killOnTimer)
            killOnTimer->KillTimer(timerId);
    }
};

class MessagePortTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Kept static because the application holds on to argc and argv for its whole life; the
        // function-local static application is built on the first call only and lives until the
        // process ends.
        static int argc = 1;
        static char name[] = "platformqt_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    static void RunEventsFor(int milliseconds)
    {
        RunEventsUntil([] { return false; }, milliseconds);
    }

    // Runs the event loop until `done` holds or `limit` passes: a loaded machine may start a
    // short timer late, so a test that waits for a tick waits for the tick, not for a time.
    template <typename Done>
    static void RunEventsUntil(Done done, int limit = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        // Each turn handles events for at most 5 ms before it checks done and the clock again.
        while (!done() && clock.elapsed() < limit)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    bool Ticked() const { return !recorder.timers.empty(); }

    Recorder recorder;
};

TEST_F(MessagePortTest, PostedMessagesArriveLaterInOrderWithTheirCodes)
{
    MessagePort port(recorder);
    port.PostMessage(platform::WM_CLOSE);
    port.PostMessage(platform::WM_USER + 100, 0, -7);
    // Posting only queues, so nothing may reach the receiver before the loop runs.
    EXPECT_TRUE(recorder.codes.empty());

    // One pass of the loop is enough for both messages, and they must come in the order posted.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.codes, (std::vector<std::uint32_t>{platform::WM_CLOSE, platform::WM_USER + 100}));
    EXPECT_EQ(recorder.lParams.back(), -7);
}

TEST_F(MessagePortTest, SentMessageIsAnsweredAtOnce)
{
    MessagePort port(recorder);
    EXPECT_EQ(port.SendMessage(platform::WM_USER + 3), platform::WM_USER + 4);
    EXPECT_EQ(recorder.codes.size(), 1u);
}

TEST_F(MessagePortTest, MessagesQueuedForAGonePortAreDropped)
{
    auto port = std::make_unique<MessagePort>(recorder);
    port->PostMessage(platform::WM_CLOSE);
    // The port is gone before the loop runs, so its queued WM_CLOSE must not reach the receiver.
    port.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.codes.empty());
}

TEST_F(MessagePortTest, TimerRunsByItsIdUntilKilled)
{
    MessagePort port(recorder);
    port.SetTimer(20, 5);
    // The timer counts as running as soon as it is set, before any tick.
    EXPECT_TRUE(port.IsTimerRunning(20));
    RunEventsUntil([this] { return Ticked(); });
    ASSERT_FALSE(recorder.timers.empty());
    EXPECT_EQ(recorder.timers.front(), 20u);

    EXPECT_TRUE(port.KillTimer(20));
    // A second kill of the same id reports that nothing was running.
    EXPECT_FALSE(port.KillTimer(20));
    const auto fired = recorder.timers.size();
    // Waiting 20 ms after the kill must add no tick.
    RunEventsFor(20);
    EXPECT_EQ(recorder.timers.size(), fired);
}

TEST_F(MessagePortTest, TimerKilledFromItsOwnTickFiresOnce)
{
    MessagePort port(recorder);
    recorder.killOnTimer = &port;
    port.SetTimer(304, 1);
    // Setting id 304 again must leave a single timer under it, since the kill from the first tick
    // has to stop all ticking under that id.
    port.SetTimer(304, 2);
    RunEventsUntil([this] { return Ticked(); });
    // Gives a second timer, if one were left, time to tick after the first.
    RunEventsFor(30);
    EXPECT_EQ(recorder.timers, (std::vector<std::uint32_t>{304}));
    EXPECT_FALSE(port.IsTimerRunning(304));
}

// The termination signals share the event loop of the messages.
class TerminationSignalsTest : public MessagePortTest {};

TEST_F(TerminationSignalsTest, EachSignalReachesTheEventLoopInTurnAndTheDefaultsComeBackAtTheEnd)
{
    std::vector<int> received;
    {
        const platform::TerminationSignals termination([&received](int signalNumber) { received.push_back(signalNumber); });
        raise(SIGTERM);
        raise(SIGINT);
        raise(SIGHUP);
        EXPECT_TRUE(received.empty()) << "the handler itself calls nothing";
        // Signals raised before this point reach the callback only from the event loop, which gets
        // up to 10 s here.
        RunEventsUntil([&] { return received.size() == 3; }, 10000);
    }
    EXPECT_THAT(received, testing::ElementsAre(SIGTERM, SIGINT, SIGHUP));
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        // A null new action only reads the current one; once the scope has ended, each of the
        // three must be back at SIG_DFL.
        sigaction(signalNumber, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signalNumber;
    }
}

} // namespace
