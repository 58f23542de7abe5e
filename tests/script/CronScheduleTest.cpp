/*
 * Tests how CronSchedule parses second, minute, hour, day-of-month, month, day-of-week and
 * optional year fields, and how it finds the next matching time. SetExpression either accepts a
 * text or stores a refusal that GetError returns, after which GetTimeAfter answers 0. A parsed
 * schedule answers the first matching time after a given second, or 0 when none is left, and
 * GetValues exposes each field's parsed set. Times are given and read back as local calendar text,
 * through a time zone the fixture pins.
 */
#include "script/CronSchedule.h"
#include "tests/script/LocalTime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using testing_support::LocalTime;
using testing_support::LocalTimeText;

class CronScheduleTest : public ::testing::Test {
protected:
    // Pins the process zone to universal time for each test, so the calendar texts in the cases
    // read as universal time.
    testing_support::FixedTimeZone zone_{"UTC0"};
};

// One search: the first time strictly after `after` that `expression` matches.
struct NextCase {
    const char* expression;
    const char* after;
    const char* expected; // empty: no later time
};

TEST_F(CronScheduleTest, NextTimeOfEveryFieldForm)
{
    // Worked cases: 50-10 wraps past 59 to 0, so after second 10 the next match is second 50. L-30
    // in a 28-day month falls before day 1 and matches nothing, so the first match is day 1 of the
    // next 31-day month. Day-of-week numbers run from Sunday = 1 to Saturday = 7, as the FRI-MON
    // set {6, 7, 1, 2} below shows, so 2#5 is a fifth Monday and 6L the last Friday.
    const NextCase cases[] = {
        {"0 0 12 * * ?", "2026-12-14 12:00:00", "2026-12-15 12:00:00"},
        {"0 0 12 * * ?", "2026-12-14 11:59:59", "2026-12-14 12:00:00"},
        {"0 0 12 * * ?", "2026-12-31 12:00:00", "2027-01-01 12:00:00"},
        // Ranges, wrapping ranges, steps and lists.
        {"0/15 * * * * ?", "2026-12-14 12:00:07", "2026-12-14 12:00:15"},
        {"*/20 * * * * ?", "2026-12-14 12:00:40", "2026-12-14 12:01:00"},
        {"50-10 * * * * ?", "2026-12-14 12:00:10", "2026-12-14 12:00:50"},
        {"50-10 * * * * ?", "2026-12-14 12:00:59", "2026-12-14 12:01:00"},
        {"0 10-20/5 * * * ?", "2026-12-14 12:16:00", "2026-12-14 12:20:00"},
        {"0 0 22-2 * * ?", "2026-12-14 02:00:00", "2026-12-14 22:00:00"},
        {"0 0 8,12,18 * * ?", "2026-12-14 12:00:00", "2026-12-14 18:00:00"},
        {"0 0 12 1/10 * ?", "2026-12-21 12:00:00", "2026-12-31 12:00:00"},
        {"0 0 0 31 * ?", "2027-02-01 00:00:00", "2027-03-31 00:00:00"},
        {"0 0 0 1 jan,JUL ?", "2026-12-14 00:00:00", "2027-01-01 00:00:00"},
        {"0 0 0 1 NOV-FEB ?", "2027-02-01 00:00:00", "2027-11-01 00:00:00"},
        {"0 0 0 1 1 ? 2030,2028", "2026-12-14 00:00:00", "2028-01-01 00:00:00"},
        {"0 0 0 1 1 ? 2027/2", "2027-01-01 00:00:00", "2029-01-01 00:00:00"},
        {"0 0 0 1 1 ? 2001", "2026-12-14 00:00:00", ""},
        {"0 0 0 30 2 ?", "2026-12-14 00:00:00", ""},
        // Days of the week: names, ranges, wrapping, L, d#n and dL.
        {"0 0 10 ? * MON-FRI", "2026-12-19 10:00:00", "2026-12-21 10:00:00"},
        {"0 0 10 ? * FRI-MON", "2026-12-15 10:00:00", "2026-12-18 10:00:00"},
        {"0 0 0 ? * L", "2026-12-14 00:00:00", "2026-12-19 00:00:00"},
        {"0 0 10 ? * 2#3", "2026-12-01 00:00:00", "2026-12-21 10:00:00"},
        {"0 0 10 ? * MON#3", "2026-12-21 10:00:00", "2027-01-18 10:00:00"},
        {"0 0 10 ? * 2#5", "2026-12-01 00:00:00", "2027-03-29 10:00:00"},
        {"0 15 10 ? * 6L", "2026-12-01 00:00:00", "2026-12-25 10:15:00"},
        {"0 15 10 ? * FRIL", "2026-12-25 10:15:00", "2027-01-29 10:15:00"},
        // Days of the month: L, L-n, W, LW.
        {"0 0 0 L * ?", "2028-02-10 00:00:00", "2028-02-29 00:00:00"},
        {"0 0 0 L * ?", "2027-02-01 00:00:00", "2027-02-28 00:00:00"},
        {"0 30 8 L-2 * ?", "2026-12-01 00:00:00", "2026-12-29 08:30:00"},
        {"0 30 8 L-30 * ?", "2027-02-01 00:00:00", "2027-03-01 08:30:00"},
        {"0 0 9 15W * ?", "2026-08-01 00:00:00", "2026-08-14 09:00:00"},
        {"0 0 9 1W * ?", "2026-07-31 00:00:00", "2026-08-03 09:00:00"},
        {"0 0 9 LW * ?", "2027-01-01 00:00:00", "2027-01-29 09:00:00"},
        {"0 0 9 L-30W * ?", "2027-02-01 00:00:00", "2027-03-01 09:00:00"},
    };
    // A fresh schedule per case; a refusal prints its reason.
    for (const NextCase& c : cases) {
        CronSchedule schedule;
        ASSERT_TRUE(schedule.SetExpression(c.expression)) << c.expression << ": " << schedule.GetError();
        const std::int64_t next = schedule.GetTimeAfter(LocalTime(c.after));
        // 0 stands for no later time and is compared as the empty expected text.
        EXPECT_EQ(next == 0 ? std::string() : LocalTimeText(next), c.expected) << c.expression << " after " << c.after;
    }
}

TEST_F(CronScheduleTest, ValuesOfFieldForms)
{
    // Uses EXPECT, since gtest allows ASSERT only in functions returning void.
    const auto values = [](const char* expression, CronSchedule::Field field) {
        CronSchedule schedule;
        EXPECT_TRUE(schedule.SetExpression(expression)) << schedule.GetError();
        return schedule.GetValues(field);
    };
    // A wrapping range covers the start to 59 and 0 to the end: 10 + 11 = 21 seconds.
    EXPECT_EQ(values("50-10 * * * * ?", CronSchedule::Second),
              (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}));
    // A step after a number is not range-checked: 70 leaves only the start.
    EXPECT_EQ(values("0/70 * * * * ?", CronSchedule::Second), (std::set<int>{0}));
    // Wrapping weekdays: FRI-MON is 6, 7, 1, 2.
    EXPECT_EQ(values("0 0 0 ? * FRI-MON", CronSchedule::DayOfWeek), (std::set<int>{1, 2, 6, 7}));
    EXPECT_EQ(values("0 0 0 1 NOV-FEB ?", CronSchedule::Month), (std::set<int>{1, 2, 11, 12}));
    // A step with no start, or with '*', starts at the field's lowest value, which is 1 for
    // months: 1, 6, 11.
    EXPECT_EQ(values("0 0 0 1 */5 ?", CronSchedule::Month), (std::set<int>{1, 6, 11}));
    EXPECT_EQ(values("0 0 0 1 /5 ?", CronSchedule::Month), (std::set<int>{1, 6, 11}));
    // Day-of-month ranges also wrap, past 31 to 1.
    EXPECT_EQ(values("0 0 0 29-2 * ?", CronSchedule::DayOfMonth), (std::set<int>{29, 30, 31, 1, 2}));
    EXPECT_EQ(values("0 0 0 ? * L", CronSchedule::DayOfWeek), (std::set<int>{7}));
    // '*' is kept as the AllValues marker, not expanded.
    EXPECT_TRUE(values("0 0 0 ? * *", CronSchedule::DayOfWeek).contains(CronSchedule::AllValues));
    // With no year field, the set holds one entry more than the years from 1970 to UpperYear()
    // inclusive.
    EXPECT_EQ(values("0 0 0 1 1 ?", CronSchedule::Year).size(), CronSchedule::UpperYear() - 1970 + 2u);
}

// `refusal` is the exact text GetError must give.
struct RefusalCase {
    const char* expression;
    const char* refusal;
};

TEST_F(CronScheduleTest, RefusedExpressionsSayWhy)
{
    // Texts are compared character for character, so each must stay exactly as the parser writes
    // it.
    const RefusalCase cases[] = {
        {"", "Unexpected end of expression."},
        {"0 0 12 * *", "Unexpected end of expression."},
        {"0 0 12 * * 1", "Support for specifying both a day-of-week AND a day-of-month parameter is not implemented."},
        {"0 0 12 ? * ?", "'?' can only be specfied for Day-of-Month -OR- Day-of-Week."},
        {"? 0 0 * * ?", "'?' can only be specfied for Day-of-Month or Day-of-Week."},
        {"0 0 0 ?X * 1", "Illegal character after '?': X"},
        {"0 0 0 L,5 * ?", "Support for specifying 'L' and 'LW' with other days of the month is not implemented"},
        {"0 0 0 ? * 6L,5", "Support for specifying 'L' with other days of the week is not implemented"},
        {"0 0 0 ? * 1#2,3#4", "Support for specifying multiple \"nth\" days is not implemented."},
        {"0 0 0 ? * 2#6", "A numeric value between 1 and 5 must follow the '#' option"},
        {"0 0 0 ? * MON#", "A numeric value between 1 and 5 must follow the '#' option"},
        {"0 JAN 0 1 1 ?", "Illegal characters for this position: 'JAN'"},
        {"0 0 0 1 FOO ?", "Invalid Month value: 'FOO'"},
        {"0 0 0 ? * FOO", "Invalid Day-of-Week value: 'FOO'"},
        {"0 0 0 ? * MONDAY", "Unexpected character: D"},
        {"*/70 * * * * ?", "Increment > 60 : 70"},
        {"0 0 */25 * * ?", "Increment > 24 : 25"},
        {"0 0 0 */32 * ?", "Increment > 31 : 32"},
        {"0 0 0 1 */13 ?", "Increment > 12 : 13"},
        {"0 0 0 ? * */8", "Increment > 7 : 8"},
        {"*/ * * * * ?", "Unexpected end of string."},
        {"/ * * * * ?", "'/' must be followed by an integer."},
        {"5/ * * * * ?", "'/' must be followed by an integer."},
        {"1-5/ * * * * ?", "'/' must be followed by an integer."},
        {"0/0 * * * * ?", "Increment must be at least 1"},
        {"0 0 0 1/5X * ?", "Unexpected character 'X' after '/'"},
        {"0 0 0 L-31 * ?", "Offset from last day must be <= 30"},
        {"0 0 0 5L * ?", "'L' option is not valid here. (pos=1)"},
        {"0 0 0 ? * 8L", "Day-of-Week values must be between 1 and 7"},
        {"0 0 5W * * ?", "'W' option is not valid here. (pos=1)"},
        {"0 0 0 32W * ?",
         "The 'W' option does not make sense with values larger than 31 (max number of days in a month)"},
        {"0 0 0 5#2 * ?", "'#' option is not valid here. (pos=1)"},
        {"& 0 0 * * ?", "Unexpected character: &"},
        {"60 0 0 * * ?", "Minute and Second values must be between 0 and 59"},
        {"0 0-70 0 * * ?", "Minute and Second values must be between 0 and 59"},
        {"0 0 24 * * ?", "Hour values must be between 0 and 23"},
        {"0 0 0 0 * ?", "Day of month values must be between 1 and 31"},
        {"0 0 0 1 13 ?", "Month values must be between 1 and 12"},
        {"0 0 0 ? * 0", "Day-of-Week values must be between 1 and 7"},
        {"0 0 0 1 1 ? 2030-2020", "Start year must be less than stop year"},
        {"0 0 0 1 1 ? 1969", "Year values must be between 1970 and 2999"},
        {"0 0 0 1 1 ? 99999999999", "Illegal cron expression format (a number too large)"},
    };
    // A refusal must show through every entry point: the error text, the static check and a next
    // time of 0.
    for (const RefusalCase& c : cases) {
        CronSchedule schedule;
        EXPECT_FALSE(schedule.SetExpression(c.expression)) << c.expression;
        EXPECT_EQ(schedule.GetError(), c.refusal) << c.expression;
        EXPECT_FALSE(CronSchedule::IsValidExpression(c.expression)) << c.expression;
        EXPECT_EQ(schedule.GetTimeAfter(LocalTime("2026-12-14 00:00:00")), 0) << c.expression;
    }
}

TEST_F(CronScheduleTest, ExtraFieldsAreIgnoredAndBlanksSeparate)
{
    CronSchedule schedule;
    // Spaces, a tab and runs of blanks all separate fields; everything after the seventh field is
    // ignored.
    ASSERT_TRUE(schedule.SetExpression(" 0\t0  12 * * ? * ignored"));
    // The expression is kept as written but upper-cased.
    EXPECT_EQ(schedule.GetExpression(), " 0\t0  12 * * ? * IGNORED");
    // With only the leading fields matching daily at noon, a search from noon gives the next day's
    // noon.
    EXPECT_EQ(LocalTimeText(schedule.GetTimeAfter(LocalTime("2026-12-14 12:00:00"))), "2026-12-15 12:00:00");
}

TEST_F(CronScheduleTest, ARefusalReplacesAnEarlierSchedule)
{
    CronSchedule schedule;
    ASSERT_TRUE(schedule.SetExpression("0 0 12 * * ?"));
    // A refused text replaces the earlier accepted one rather than leaving it in force.
    EXPECT_FALSE(schedule.SetExpression("0 0 12 * * 1"));
    EXPECT_FALSE(schedule.IsParsed());
    EXPECT_EQ(schedule.GetTimeAfter(LocalTime("2026-12-14 00:00:00")), 0);
}

TEST(CronScheduleLocalTime, TheCalendarIsTheLocalOne)
{
    // A zone eight hours ahead of universal time, set for this test alone; its noon is 04:00
    // universal.
    testing_support::FixedTimeZone zone("CST-8");
    CronSchedule schedule;
    ASSERT_TRUE(schedule.SetExpression("0 0 12 * * ?"));
    // 04:00 universal time is noon in a zone eight hours ahead.
    const std::int64_t next = schedule.GetTimeAfter(1797220800 - 1); // 2026-12-14 04:00:00 UTC
    // The search starts one second before the expected instant, so the answer must be the very
    // next second.
    EXPECT_EQ(next, 1797220800);
}

} // namespace
