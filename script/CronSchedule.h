#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

// A calendar schedule written as a cron expression of six or seven fields (second, minute,
// hour, day of month, month, day of week, optional year) in the syntax of the Quartz
// scheduler, and the next matching second after a given time. Times are seconds since 1970;
// the calendar work is done in local time; 0 stands for "no such time".
class CronSchedule {
public:
    enum Field { Second, Minute, Hour, DayOfMonth, Month, DayOfWeek, Year, FieldCount };
    // Markers in a field's set: "*" (besides every value) and "?".
    static constexpr int AllValues = 99;
    static constexpr int NoSpecificValue = 98;
    // No answer lies beyond this year.
    static constexpr int LastSearchYear = 2999;

    static bool IsValidExpression(std::string_view text);
    // Parses the text into this schedule, replacing what was there. False when it is
    // refused; `GetError` then holds the reason.
    bool SetExpression(std::string_view text);
    // The next matching second strictly after `after`, or 0.
    std::int64_t GetTimeAfter(std::int64_t after) const;

    bool IsParsed() const { return parsed_; }
    const std::string& GetExpression() const { return expression_; }
    const std::string& GetError() const { return error_; }
    const std::set<int>& GetValues(Field field) const { return values_[field]; }
    // The current local year plus 100, taken once per process: the year field's end.
    static int UpperYear();

private:
    friend class CronExpressionParser;

    std::string expression_;
    std::array<std::set<int>, FieldCount> values_;
    bool lastDayOfWeek_ = false;
    int nthDayOfWeek_ = 0;
    bool lastDayOfMonth_ = false;
    bool nearestWeekday_ = false;
    int lastDayOffset_ = 0;
    bool parsed_ = false;
    std::string error_;
};
