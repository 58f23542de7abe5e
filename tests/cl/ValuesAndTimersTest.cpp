/*
 * Checks the CL value types and the callback, signal and timer machinery. Timers run on the manual
 * clock: each test advances it and then calls CL_KeepAlive::process, which is where due timers
 * fire. The later tests cover a timer that is destroyed, restarted or left waiting by an earlier
 * callback in the same step.
 */
#include <gtest/gtest.h>

#include "ClTestSupport.h"
#include "cl/CL_Callback.h"
#include "cl/CL_Color.h"
#include "cl/CL_KeepAlive.h"
#include "cl/CL_Origin.h"
#include "cl/CL_Rect.h"
#include "cl/CL_Signal.h"
#include "cl/CL_Timer.h"

using cl_test::ManualClock;

TEST(ClValues, RectangleRightAndBottomAreExclusive)
{
    // Right and bottom are exclusive, so this rectangle holds x 10 to 19 and y 10 to 29. A
    // rectangle starting at x 20 only touches it, and the intersection is empty.
    const CL_Rect rect(10, 10, 20, 30);
    EXPECT_EQ(rect.get_size(), CL_Size(10, 20));
    EXPECT_TRUE(rect.contains({10, 10}));
    EXPECT_TRUE(rect.contains({19, 29}));
    EXPECT_FALSE(rect.contains({20, 15}));
    EXPECT_FALSE(rect.contains({15, 30}));
    EXPECT_TRUE(rect.intersection(CL_Rect(20, 10, 30, 30)).is_empty());
}

TEST(ClValues, ColourPacksAsArgbAndConvertsToFloats)
{
    CL_Color grey(128, 128, 128);
    // Opaque alpha 0xFF sits in the top byte, followed by red, green and blue, each 128, which is
    // 0x80.
    EXPECT_EQ(grey.color, 0xFF808080u);
    grey.color = 0x80FF0000u;
    EXPECT_EQ(grey.get_red(), 255);
    EXPECT_EQ(grey.get_alpha(), 128);
    EXPECT_EQ(CL_Colorf(1.0f, 1.0f, 0.0f).to_color(), CL_Color::yellow());
}

TEST(ClValues, OriginPointsOfARectangle)
{
    EXPECT_EQ(CL_OriginPoint(origin_center, CL_Sizef(100, 60)), CL_Pointf(50, 30));
    EXPECT_EQ(CL_OriginPoint(origin_bottom_right, CL_Sizef(100, 60)), CL_Pointf(100, 60));
    EXPECT_EQ(CL_OriginFromName("center_left"), origin_center_left);
    EXPECT_EQ(CL_OriginFromName("nonsense"), origin_top_left);
}

namespace {

struct Counter {
    int calls = 0;
    int last = 0;
    void take(int value) { ++calls; last = value; }
};

} // namespace

TEST(ClCallback, UnsetCallbackDoesNothingAndGivesTheDefault)
{
    CL_Callback_1<bool, int> callback;
    EXPECT_TRUE(callback.is_null());
    // An unset callback returns the default of its result type, which is false for bool.
    EXPECT_FALSE(callback.invoke(3));
    callback.set([](int v) { return v > 2; });
    EXPECT_TRUE(callback.invoke(3));

    Counter counter;
    CL_Callback_v1<int> member;
    member.set(&counter, &Counter::take);
    member.invoke(7);
    EXPECT_EQ(counter.last, 7);
}

TEST(ClSignal, ListenerStopsWhenItsSlotDies)
{
    CL_Signal_v0 signal;
    int calls = 0;
    CL_Slot kept = signal.connect([&] { ++calls; });
    {
        CL_Slot dropped = signal.connect([&] { calls += 10; });
        // Both listeners run here, adding 11. Once dropped leaves scope, only kept runs, adding 1
        // for a total of 12.
        signal.invoke();
    }
    signal.invoke();
    EXPECT_EQ(calls, 12);
}

TEST(ClTimer, FiresOnlyWhenDueOnTheInjectedClock)
{
    ManualClock clock;
    CL_Timer once;
    CL_Timer repeating;
    int once_calls = 0;
    int repeat_calls = 0;
    once.func_expired().set([&] { ++once_calls; });
    repeating.func_expired().set([&] { ++repeat_calls; });
    once.start(500);
    repeating.start(1000, true);

    struct Step {
        int advance;
        int once;
        int repeat;
    };
    // Each step gives the milliseconds to advance and the expected counts after it. The one-shot
    // fires at 500 and then stops. The repeating timer fires at 1000 and 2000, and the later 5000
    // ms jump adds just one call, not five.
    const Step steps[] = {{499, 0, 0}, {1, 1, 0}, {499, 1, 0}, {1, 1, 1}, {1000, 1, 2}, {5000, 1, 3}};
    for (const Step& step : steps) {
        clock.advance(uint64_t(step.advance));
        CL_KeepAlive::process(1);
        EXPECT_EQ(once_calls, step.once);
        EXPECT_EQ(repeat_calls, step.repeat);
    }
    EXPECT_FALSE(once.is_running());
    EXPECT_TRUE(repeating.is_running());
}

TEST(ClTimer, TimerStoppedByAnotherDueTimerStaysSilent)
{
    ManualClock clock;
    auto second = std::make_unique<CL_Timer>();
    CL_Timer first;
    int second_calls = 0;
    // Both timers are due in the same step; first destroys second, which must then not be called.
    first.func_expired().set([&] { second.reset(); });
    second->func_expired().set([&] { ++second_calls; });
    first.start(10);
    second->start(10);
    clock.advance(10);
    CL_KeepAlive::process(1);
    EXPECT_EQ(second_calls, 0);
}

TEST(ClSystem, ClockWrapsAt32BitsLikeTheTickCount)
{
    ManualClock clock;
    // Brings the clock to the last 32-bit value, so the next advance wraps; unsigned subtraction
    // still gives 10.
    clock.advance(0xFFFFFFFFull - clock.now());
    const unsigned int before = CL_System::get_time();
    clock.advance(10);
    EXPECT_EQ(CL_System::get_time() - before, 10u);
}

TEST(ClTimer, TimersAfterAThrowingCallbackFireOnTheNextStep)
{
    ManualClock clock;
    CL_Timer throwing;
    CL_Timer after;
    int after_calls = 0;
    throwing.func_expired().set([] { throw std::runtime_error("callback failed"); });
    after.func_expired().set([&] { ++after_calls; });
    throwing.start(10);
    after.start(10);
    clock.advance(10);
    // The exception leaves process, so the other due timer waits for the next call.
    EXPECT_THROW(CL_KeepAlive::process(1), std::runtime_error);
    EXPECT_EQ(after_calls, 0);
    CL_KeepAlive::process(1);
    EXPECT_EQ(after_calls, 1);
}

TEST(ClTimer, RestartedByAnEarlierCallbackWaitsItsNewTime)
{
    ManualClock clock;
    CL_Timer first;
    CL_Timer second;
    int second_calls = 0;
    // first restarts second within the same step, so second's new 100 ms wait starts now and it
    // must not fire yet.
    first.func_expired().set([&] { second.start(100); });
    second.func_expired().set([&] { ++second_calls; });
    first.start(10);
    second.start(10);
    clock.advance(10);
    CL_KeepAlive::process(1);
    EXPECT_EQ(second_calls, 0);
    clock.advance(100);
    CL_KeepAlive::process(1);
    EXPECT_EQ(second_calls, 1);
}
