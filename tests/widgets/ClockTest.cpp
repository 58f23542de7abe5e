/*
 * Checks the countdown widget and its hours-minutes-seconds variant by driving a ManualClock by
 * hand and calling Update, so each test decides exactly when time passes. ClockLog binds both
 * callbacks of a timer and records each report with the remaining time the callback reads at that
 * moment. The countdown tests compare those records and the final visibility. The drawing tests
 * give the timer a Backdrop-filled background and a ten-digit strip, then read table pixels to
 * find where each digit landed.
 */
#include "widgets/CLE_Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cl/ClTestSupport.h"
#include "tests/widgets/WidgetTestBed.h"
#include "widgets/CLE_TimerEx.h"

using cl_test::ManualClock;
using widgets_test::CellColour;
using widgets_test::CellSheet;
using widgets_test::TableBed;

namespace {

// Size of one cell of the digit strip; the pixel checks below add Digit.width to a digit's left
// edge to reach its right side.
constexpr CL_Size Digit(20, 30);
// A colour no strip cell uses, so a pixel read can tell the background from a digit.
const QRgb Backdrop = qRgb(200, 40, 40);

// Builds a plain background of the requested size; SetImg makes the clock take this size.
CL_Image Background(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Backdrop);
    return CL_Image(picture);
}

// Digit d of the strip is CellColour(d, 0).
CL_Image DigitStrip()
{
    // Ten 20 x 30 cells in one row make a 200 x 30 strip, one cell per digit 0 to 9.
    return CL_Image(CellSheet(10, 1, Digit));
}

// Records what the clock reports, as "s<remaining>" and "t<remaining>".
struct ClockLog {
    // Replaces whatever callbacks the timer had, so only one log can watch a timer.
    void Attach(CLE_Timer& clock)
    {
        // The lambdas keep `this`, so the log must outlive every Update that can fire them.
        clock.FuncSecond().set([this](CLE_Timer* c) { events.push_back("s" + std::to_string(c->GetRemainTime())); });
        clock.FuncTimeOut().set([this](CLE_Timer* c) { events.push_back("t" + std::to_string(c->GetRemainTime())); });
    }
    std::vector<std::string> events;
};

struct CountdownCase {
    const char* name;
    int seconds;
    // Milliseconds after the start at which the owner ticks the clock.
    std::vector<unsigned> ticks;
    std::vector<std::string> events;
    // Whether the timer should still be shown after the last tick; it is only true when the count
    // has not run out.
    bool visibleAtEnd;
};

class ClockCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(ClockCountdown, ReportsEachSecondAndTheTimeOutOverTheLibraryClock)
{
    const CountdownCase& c = GetParam();
    ManualClock clock;
    TableBed bed;
    auto* timer = new CLE_Timer(bed.root);
    ClockLog log;
    log.Attach(*timer);
    // The start is taken before ShowTimer so every tick offset counts from the start of the
    // countdown.
    const std::uint64_t start = clock.now();
    timer->ShowTimer(c.seconds);
    for (unsigned at : c.ticks) {
        // Ticks must ascend: the unsigned difference would wrap for a tick earlier than the
        // clock's current time.
        clock.advance(start + at - clock.now());
        timer->Update();
    }
    EXPECT_EQ(log.events, c.events);
    EXPECT_EQ(timer->is_visible(), c.visibleAtEnd);
}

// The one-second and fifteen-second cases show that the last second's report and the time-out can
// arrive on the same Update. In LateTickShiftsTheNextSecond, the tick at 1500 reports 5 and the
// next second falls due at 2500, so 2400 reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockCountdown,
    ::testing::Values(
        CountdownCase{"OneSecondEndsOnTheFirstFullSecond", 1, {999, 1000}, {"s1", "t0"}, false},
        CountdownCase{"ZeroReportsOnceThenNothing", 0, {1000, 2000, 5000}, {"s0", "t-1"}, false},
        CountdownCase{"ThreeSecondsDownToZero", 3, {1000, 2000, 2999, 3000, 4000}, {"s3", "s2", "s1", "t0"}, false},
        // A late tick restarts the second from itself: the next one is due a second later.
        CountdownCase{"LateTickShiftsTheNextSecond", 5, {1500, 2400, 2500}, {"s5", "s4"}, true},
        CountdownCase{"ToZeroOverInjectedTime", 15,
                      {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000},
                      {"s15", "s14", "s13", "s12", "s11", "s10", "s9", "s8", "s7", "s6", "s5", "s4", "s3", "s2", "s1",
                       "t0"},
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// After one second the count reads 9. While hidden, 5000 ms and an Update pass with no report. The
// first Update after showing reports once, not five times, and the count drops to 8.
TEST(Clock, HidingStopsTheCountAndShowingResumesAfterAFullSecond)
{
    ManualClock clock;
    TableBed bed;
    auto* timer = new CLE_Timer(bed.root);
    ClockLog log;
    log.Attach(*timer);
    timer->ShowTimer(10);
    clock.advance(1000);
    timer->Update();
    timer->set_visible(false);
    clock.advance(5000);
    timer->Update();
    EXPECT_EQ(log.events, std::vector<std::string>{"s10"});
    EXPECT_EQ(timer->GetRemainTime(), 9);
    timer->set_visible(true);
    timer->Update();
    EXPECT_EQ(log.events.size(), 2u);
    EXPECT_EQ(timer->GetRemainTime(), 8);
}

// One clock serves both rounds, and each round advances it 1000 ms past its own ShowTimer. The
// 5-second timer is deleted from its second callback, and the 1-second timer is deleted from its
// time-out. `deleted` is local to the round, and the lambda holding a reference to it goes away
// with the timer.
TEST(Clock, OwnerMayDeleteTheClockFromEitherCallback)
{
    ManualClock clock;
    TableBed bed;
    for (int seconds : {5, 1}) {
        auto* timer = new CLE_Timer(bed.root);
        bool deleted = false;
        auto remove = [&deleted](CLE_Timer* c) {
            delete c;
            deleted = true;
        };
        if (seconds == 5)
            timer->FuncSecond().set(remove);
        else
            timer->FuncTimeOut().set(remove);
        timer->ShowTimer(seconds);
        clock.advance(1000);
        timer->Update();
        EXPECT_TRUE(deleted) << seconds;
    }
}

// The 1 x 1 rectangle at (7, 9) grows to the 100 x 60 background and keeps (7, 9). CenterAt(200,
// 100) then subtracts half the size: 200 - 50 = 150 and 100 - 30 = 70.
TEST(Clock, TakesTheBackgroundSizeKeepingItsCorner)
{
    TableBed bed;
    auto* timer = new CLE_Timer(bed.root);
    timer->set_geometry(CL_Rect(7, 9, 8, 10));
    timer->SetImg(Background(100, 60), DigitStrip());
    EXPECT_EQ(timer->get_geometry(), CL_Rect(7, 9, 107, 69));
    timer->CenterAt(200, 100);
    EXPECT_EQ(timer->get_geometry(), CL_Rect(150, 70, 250, 130));
}

struct DigitsCase {
    const char* name;
    int seconds;
    // Pixels between adjacent digits.
    int gap;
    // Left edges of the digits drawn, from the first to the units, with their digit.
    std::vector<std::pair<int, int>> digits;
};

class ClockDigits : public ::testing::TestWithParam<DigitsCase> {};

// The clock is 100 x 60 at the origin. Two digits are 40 wide, so they start at (100 - 40) / 2 =
// 30. A gap of 4 keeps the units at 50 and pushes the tens to 50 - 20 - 4 = 26. Three digits start
// at 20.
TEST_P(ClockDigits, DigitsAreCentredAsIfThereWereNoGap)
{
    const DigitsCase& c = GetParam();
    ManualClock clock;
    TableBed bed;
    auto* timer = new CLE_Timer(bed.root);
    timer->SetImg(Background(100, 60), DigitStrip());
    timer->SetNumSpac(c.gap);
    timer->ShowTimer(c.seconds);
    // The 30-pixel strip is centred in the 60-pixel height, so it covers rows 15 to 44, and row 30
    // falls inside.
    const int middle = 30;
    for (const auto& [left, digit] : c.digits) {
        // Reading at +1 and at width - 1 stays inside the 20-pixel cell on both sides.
        EXPECT_EQ(bed.Pixel(left + 1, middle), CellColour(digit, 0)) << left;
        EXPECT_EQ(bed.Pixel(left + Digit.width - 1, middle), CellColour(digit, 0)) << left;
    }
    // Left of the first digit the background shows.
    EXPECT_EQ(bed.Pixel(c.digits.front().first - 1, middle), Backdrop);
    // The digits stand in a band as high as the strip, centred on the clock.
    EXPECT_EQ(bed.Pixel(c.digits.back().first + 1, 14), Backdrop);
    // Row 14 is the last row above the digit band (60 - 30) / 2 = 15, and row 15 is its first.
    EXPECT_EQ(bed.Pixel(c.digits.back().first + 1, 15), CellColour(c.digits.back().second, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockDigits,
                         ::testing::Values(DigitsCase{"Fifteen", 15, 0, {{30, 1}, {50, 5}}},
                                           DigitsCase{"FifteenWithGap", 15, 4, {{26, 1}, {50, 5}}},
                                           DigitsCase{"SingleDigit", 7, 0, {{40, 7}}},
                                           DigitsCase{"ThreeDigits", 120, 0, {{20, 1}, {40, 2}, {60, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pixel stays as it was on the bare table, so without a strip not even the background shows at
// that point.
TEST(Clock, NothingIsDrawnWithoutADigitStrip)
{
    TableBed bed;
    const QRgb empty = bed.Pixel(50, 30);
    auto* timer = new CLE_Timer(bed.root);
    timer->SetImg(Background(100, 60), CL_Image());
    timer->ShowTimer(5);
    EXPECT_EQ(bed.Pixel(50, 30), empty);
}

// 3725 s is 1 h (3600), 2 min (120) and 5 s. Each field draws two digits 20 apart from its point.
// Reading at y = 20 falls inside digits placed at y = 8 that are 30 tall.
TEST(ClockEx, ShowsHoursMinutesAndSecondsAtTheirPlaces)
{
    ManualClock clock;
    TableBed bed;
    auto* timer = new CLE_TimerEx(bed.root);
    timer->SetImg(Background(200, 60), DigitStrip());
    timer->SetFieldPositions(CL_Point(5, 8), CL_Point(50, 8), CL_Point(100, 8));
    timer->ShowTimer(3725);
    const std::pair<int, int> expected[] = {{5, 0}, {25, 1}, {50, 0}, {70, 2}, {100, 0}, {120, 5}};
    for (const auto& [left, digit] : expected)
        EXPECT_EQ(bed.Pixel(left + 10, 20), CellColour(digit, 0)) << left;
    // The extended timer reports its own type name.
    EXPECT_EQ(timer->get_type_name(), "CLE_TimerEx");
}

} // namespace
