/*
 * Checks that a TerminationSignals object turns raised SIGTERM, SIGINT and SIGHUP into calls of
 * its callback from the Qt event loop, in the order raised, and that destroying it puts the
 * default actions back.
 */
#include "platform/TerminationSignals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <vector>

namespace {

using testing::ElementsAre;

class TerminationSignalsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "platformqt_tests";
        static char* argv[] = {name, nullptr};
        // Only one application object may exist in a process, so one is made only when none exists
        // yet.
        if (QCoreApplication::instance() == nullptr)
            static QCoreApplication application(argc, argv);
    }

    // Runs the event loop until `count` signals arrived; a bound on the wall clock only
    // ends a stalled run.
    static void RunEventsUntil(const std::vector<int>& received, std::size_t count)
    {
        QElapsedTimer clock;
        clock.start();
        while (received.size() < count && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }

    static bool IsDefault(int signalNumber)
    {
        struct sigaction action {};
        // Passing null as the new action only reads the action that is installed.
        sigaction(signalNumber, nullptr, &action);
        return action.sa_handler == SIG_DFL;
    }
};

TEST_F(TerminationSignalsTest, EachSignalReachesTheEventLoopInTurnAndTheDefaultsComeBackAtTheEnd)
{
    std::vector<int> received;
    {
        const platform::TerminationSignals termination([&received](int signalNumber) { received.push_back(signalNumber); });
        raise(SIGTERM);
        raise(SIGINT);
        raise(SIGHUP);
        EXPECT_TRUE(received.empty()) << "the handler itself calls nothing";
        RunEventsUntil(received, 3);
    }
    EXPECT_THAT(received, ElementsAre(SIGTERM, SIGINT, SIGHUP));
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_TRUE(IsDefault(signalNumber)) << signalNumber;
}

} // namespace
