/*
 * Turns a cron expression of six or seven blank-separated fields (second, minute, hour, day of
 * month, month, day of week, optional year) into per-field sets of allowed values, plus flags for
 * the 'L', 'W' and '#' forms, and finds the next matching local time after a given one.
 * SetExpression upper-cases the text and hands it to CronExpressionParser, which splits fields on
 * blanks and items on commas and writes straight into the schedule. Any refusal is thrown, caught
 * in SetExpression and kept as the error text, with the schedule otherwise reset. GetTimeAfter
 * walks a Calendar forward from one second after its argument, settling second, minute, hour, day,
 * month and year in turn, restarting after each change and letting mktime roll fields over; it
 * returns 0 when nothing was parsed or no match lies within the year limits.
 */
#include "script/CronSchedule.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <ctime>
#include <optional>
#include <stdexcept>

namespace {

// A refusal of the expression; its text is kept in the schedule.
struct CronRefusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws, so parsing stops at the first refused item; SetExpression catches only CronRefusal and
// keeps its text.
[[noreturn]] void Refuse(const std::string& text)
{
    throw CronRefusal(text);
}

// Formats one int into a 160-byte buffer; snprintf cuts longer output short rather than writing
// past it.
std::string Format(const char* format, int value)
{
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Accepts only upper-case ASCII, which is enough because SetExpression upper-cases the expression
// before parsing.
bool IsLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// NameNumber gives each name its position, so JAN is 1 and DEC is 12, matching the numeric month
// values.
constexpr std::array<const char*, 12> MonthNames{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// SUN is 1 and SAT is 7, the same numbering that Calendar uses for dayOfWeek.
constexpr std::array<const char*, 7> DayNames{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// 1-based position of the name in the list, 0 when it is none of them.
template <std::size_t N>
int NameNumber(std::string_view name, const std::array<const char*, N>& names)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i])
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// "L-" with any digits and an optional "W": the last-day forms of the day of month.
bool IsLastDayOffsetForm(std::string_view item)
{
    if (item.size() < 2 || item[0] != 'L' || item[1] != '-')
        return false;
    std::size_t i = 2;
    while (i < item.size() && IsDigit(item[i]))
        ++i;
    // "L-3" and "L-3W" pass; so do "L-" and "L-W", which then reach ParseLast and are refused
    // there because no digit follows the '-'.
    return i == item.size() || (i + 1 == item.size() && item[i] == 'W');
}

} // namespace

// Reads the fields of an expression into a schedule, one item at a time.
class CronExpressionParser {
public:
    // Writes directly into the schedule's value sets and flags, so the schedule must be freshly
    // reset before Parse and must outlive the parser.
    explicit CronExpressionParser(CronSchedule& schedule) : s_(schedule) {}

    // Reads at most FieldCount fields; anything after the last one read is left unexamined.
    void Parse(const std::string& expression)
    {
        int field = CronSchedule::Second;
        std::size_t start = 0;
        while (field < CronSchedule::FieldCount) {
            start = expression.find_first_not_of(" \t", start);
            if (start == std::string::npos)
                break;
            // For the last field find_first_of returns npos, so the min clamps the end to the
            // text's size.
            const std::size_t end = std::min(expression.find_first_of(" \t", start), expression.size());
            ParseField(std::string_view(expression).substr(start, end - start), static_cast<CronSchedule::Field>(field));
            ++field;
            start = end;
        }
        // Fewer than six fields is refused; for example five fields leave field at DayOfWeek.
        if (field <= CronSchedule::DayOfWeek)
            Refuse("Unexpected end of expression.");
        // With exactly six fields the year defaults to every year from 1970 up to UpperYear().
        if (field == CronSchedule::Year)
            AddValues(CronSchedule::AllValues, -1, 0, CronSchedule::Year);
        for (int f = CronSchedule::Second; f < CronSchedule::FieldCount; ++f) {
            // A day of month given only as an 'L' form sets flags and adds no values, so it is
            // exempt from the empty-field check.
            if (s_.values_[f].empty() && !(f == CronSchedule::DayOfMonth && s_.lastDayOfMonth_))
                Refuse("Illegal cron expression format (a field without values)");
        }
        const bool dayOfMonthGiven = !s_.values_[CronSchedule::DayOfMonth].contains(CronSchedule::NoSpecificValue);
        const bool dayOfWeekGiven = !s_.values_[CronSchedule::DayOfWeek].contains(CronSchedule::NoSpecificValue);
        // Exactly one of the two day fields must be '?': both '?' or neither '?' is refused.
        if (dayOfMonthGiven == dayOfWeekGiven)
            Refuse("Support for specifying both a day-of-week AND a day-of-month parameter is not implemented.");
    }

private:
    using Field = CronSchedule::Field;

    void ParseField(std::string_view text, Field field)
    {
        // These checks look at the whole field before it is split, so "L,5" in the day of month is
        // refused even though each item alone would parse.
        const bool hasList = text.find(',') != std::string_view::npos;
        if (field == CronSchedule::DayOfMonth && text.find('L') != std::string_view::npos && hasList)
            Refuse("Support for specifying 'L' and 'LW' with other days of the month is not implemented");
        if (field == CronSchedule::DayOfWeek && text.find('L') != std::string_view::npos && hasList)
            Refuse("Support for specifying 'L' with other days of the week is not implemented");
        if (field == CronSchedule::DayOfWeek && std::count(text.begin(), text.end(), '#') > 1)
            Refuse("Support for specifying multiple \"nth\" days is not implemented.");
        std::size_t start = 0;
        // Splits on commas; an empty item, as between the commas of "1,,3", is skipped, and start
        // ends one past the size to stop the loop.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find(',', start), text.size());
            if (end > start)
                ParseItem(text.substr(start, end - start), field);
            start = end + 1;
        }
    }

    void ParseItem(std::string_view item, Field field)
    {
        const char c = item[0];
        // The 'L', 'LW' and 'L-n[W]' forms begin with a letter but go to ParseLast; any other
        // word, such as "MON" or "LX", is read as a name.
        if (IsLetter(c) && item != "L" && item != "LW" && !IsLastDayOffsetForm(item))
            ParseNames(item, field);
        else if (c == '?')
            ParseNoSpecificValue(item, field);
        else if (c == '*' || c == '/')
            ParseEvery(item, field);
        else if (c == 'L')
            ParseLast(item, field);
        else if (IsDigit(c))
            ParseNumber(item, field);
        else
            Refuse(std::string("Unexpected character: ") + c);
    }

    void ParseNames(std::string_view item, Field field)
    {
        if (field != CronSchedule::Month && field != CronSchedule::DayOfWeek)
            Refuse("Illegal characters for this position: '" + std::string(item.substr(0, 3)) + "'");
        const bool months = field == CronSchedule::Month;
        const auto number = [&](std::string_view name) {
            const int value = months ? NameNumber(name, MonthNames) : NameNumber(name, DayNames);
            if (value == 0)
                Refuse(std::string(months ? "Invalid Month value: '" : "Invalid Day-of-Week value: '") + std::string(name)
                       + "'");
            return value;
        };
        // Only the first three letters are looked up; in "MONDAY" the rest "DAY" is then refused
        // at its 'D'.
        const int first = number(item.substr(0, 3));
        int last = -1;
        std::string_view rest = item.size() > 3 ? item.substr(3) : std::string_view();
        if (!rest.empty() && rest[0] == '-') {
            last = number(rest.substr(1, 3));
            rest = rest.size() > 4 ? rest.substr(4) : std::string_view();
        } else if (!months && !rest.empty() && rest[0] == '#') {
            s_.nthDayOfWeek_ = NthOfMonth(rest.substr(1));
            rest = {};
        } else if (!months && !rest.empty() && rest[0] == 'L') {
            s_.lastDayOfWeek_ = true;
            rest.remove_prefix(1);
        }
        if (!rest.empty())
            Refuse(std::string("Unexpected character: ") + rest[0]);
        // A range like "MON-FRI" adds 2 to 6 in steps of 1; "FRI-MON" wraps and adds 6, 7, 1, 2; a
        // lone name adds one value.
        AddValues(first, last, last != -1 ? 1 : 0, field);
    }

    void ParseNoSpecificValue(std::string_view item, Field field)
    {
        if (item.size() > 1)
            Refuse(std::string("Illegal character after '?': ") + item[1]);
        if (field != CronSchedule::DayOfWeek && field != CronSchedule::DayOfMonth)
            Refuse("'?' can only be specfied for Day-of-Month or Day-of-Week.");
        const std::set<int>& daysOfMonth = s_.values_[CronSchedule::DayOfMonth];
        // The day-of-month field is parsed first, so a '?' there is already in its set when the
        // day of week meets another '?'.
        if (field == CronSchedule::DayOfWeek && !s_.lastDayOfMonth_ && !daysOfMonth.empty()
            && *daysOfMonth.rbegin() == CronSchedule::NoSpecificValue)
            Refuse("'?' can only be specfied for Day-of-Month -OR- Day-of-Week.");
        AddValues(CronSchedule::NoSpecificValue, -1, 0, field);
    }

    void ParseEvery(std::string_view item, Field field)
    {
        // A bare '*' stores the AllValues marker as well as every value of the field.
        if (item == "*") {
            AddValues(CronSchedule::AllValues, -1, 0, field);
            return;
        }
        if (item == "/")
            Refuse("'/' must be followed by an integer.");
        std::size_t i = item[0] == '*' ? 1 : 0;
        if (item[i] != '/')
            Refuse(std::string("Unexpected character: ") + item[i]);
        ++i;
        if (i >= item.size())
            Refuse("Unexpected end of string.");
        const int step = ReadStep(item, i);
        if (i < item.size())
            Refuse(std::string("Unexpected character '") + item[i] + "' after '/'");
        CheckIncrement(step, field);
        AddValues(CronSchedule::AllValues, -1, step, field);
    }

    void ParseLast(std::string_view item, Field field)
    {
        // In the day of week a bare 'L' adds only 7 (Saturday) and does not set lastDayOfWeek_.
        if (field == CronSchedule::DayOfWeek) {
            if (item != "L")
                Refuse(std::string("Unexpected character: ") + item[1]);
            AddValues(7, 7, 0, field);
            return;
        }
        if (field != CronSchedule::DayOfMonth)
            Refuse(Format("'L' option is not valid here. (pos=%d)", 0));
        // The day-of-month 'L' forms add no values; GetTimeAfter works the day out from these
        // flags and the month's length.
        s_.lastDayOfMonth_ = true;
        std::size_t i = 1;
        if (i < item.size() && item[i] == '-') {
            ++i;
            if (i >= item.size() || !IsDigit(item[i]))
                Refuse("Offset from last day must be a number");
            const int offset = ReadNumber(item, i);
            if (offset > 30)
                Refuse("Offset from last day must be <= 30");
            s_.lastDayOffset_ = offset;
        }
        if (i < item.size() && item[i] == 'W') {
            s_.nearestWeekday_ = true;
            ++i;
        }
        if (i < item.size())
            Refuse(std::string("Unexpected character: ") + item[i]);
    }

    void ParseNumber(std::string_view item, Field field)
    {
        std::size_t i = 0;
        const int value = ReadNumber(item, i);
        if (i >= item.size()) {
            // Step -1 makes AddValues store the single value after its range check.
            AddValues(value, -1, -1, field);
            return;
        }
        const char c = item[i];
        if (c == 'L')
            NumberWithLast(value, item, i, field);
        else if (c == 'W')
            NumberWithNearestWeekday(value, item, i, field);
        else if (c == '#')
            NumberWithNth(value, item, i, field);
        else if (c == '-')
            NumberRange(value, item, i, field);
        else if (c == '/')
            NumberStep(value, item, i, field);
        else
            Refuse(std::string("Unexpected character: ") + c);
    }

    void NumberWithLast(int value, std::string_view item, std::size_t i, Field field)
    {
        if (field != CronSchedule::DayOfWeek)
            Refuse(Format("'L' option is not valid here. (pos=%d)", static_cast<int>(i)));
        if (value < 1 || value > 7)
            Refuse("Day-of-Week values must be between 1 and 7");
        ExpectEnd(item, i + 1);
        s_.lastDayOfWeek_ = true;
        // Inserted directly, so AddValues' range check is bypassed; the 1 to 7 test above takes
        // its place.
        s_.values_[field].insert(value);
    }

    void NumberWithNearestWeekday(int value, std::string_view item, std::size_t i, Field field)
    {
        if (field != CronSchedule::DayOfMonth)
            Refuse(Format("'W' option is not valid here. (pos=%d)", static_cast<int>(i)));
        if (value > 31)
            Refuse("The 'W' option does not make sense with values larger than 31 (max number of days in a month)");
        if (value < 1)
            Refuse("Day of month values must be between 1 and 31");
        ExpectEnd(item, i + 1);
        s_.nearestWeekday_ = true;
        s_.values_[field].insert(value);
    }

    void NumberWithNth(int value, std::string_view item, std::size_t i, Field field)
    {
        if (field != CronSchedule::DayOfWeek)
            Refuse(Format("'#' option is not valid here. (pos=%d)", static_cast<int>(i)));
        if (value < 1 || value > 7)
            Refuse("Day-of-Week values must be between 1 and 7");
        // The digits after '#' must end the item, as NthOfMonth refuses anything but one or two
        // digits.
        s_.nthDayOfWeek_ = NthOfMonth(item.substr(i + 1));
        s_.values_[field].insert(value);
    }

    void NumberRange(int value, std::string_view item, std::size_t i, Field field)
    {
        ++i;
        if (i >= item.size() || !IsDigit(item[i]))
            Refuse("Illegal cron expression format (a range needs its end)");
        // A range with a step, such as hours "8-18/5", adds 8, 13, 18; a range whose end is below
        // its start wraps, as in AddValues.
        const int end = ReadNumber(item, i);
        int step = 1;
        if (i < item.size() && item[i] == '/') {
            ++i;
            step = ReadStep(item, i);
        }
        ExpectEnd(item, i);
        AddValues(value, end, step, field);
    }

    void NumberStep(int value, std::string_view item, std::size_t i, Field field)
    {
        ++i;
        const int step = ReadStep(item, i);
        if (i < item.size())
            Refuse(std::string("Unexpected character '") + item[i] + "' after '/'");
        // Runs from the value to the field's last one: minutes "5/20" give 5, 25, 45.
        AddValues(value, -1, step, field);
    }

    static void ExpectEnd(std::string_view item, std::size_t i)
    {
        if (i < item.size())
            Refuse(std::string("Unexpected character: ") + item[i]);
    }

    // Decimal digits from i on, as many as follow; i moves past them. Values beyond every
    // field's range are refused before they could overflow.
    static int ReadNumber(std::string_view item, std::size_t& i)
    {
        int value = 0;
        while (i < item.size() && IsDigit(item[i])) {
            value = value * 10 + (item[i] - '0');
            // The check runs after each digit, so the value never exceeds 999999 and cannot
            // overflow an int; "123456" is refused at its sixth digit.
            if (value > 99999)
                Refuse("Illegal cron expression format (a number too large)");
            ++i;
        }
        return value;
    }

    // The step after a '/': at least one digit, and at least 1.
    static int ReadStep(std::string_view item, std::size_t& i)
    {
        if (i >= item.size() || !IsDigit(item[i]))
            Refuse("'/' must be followed by an integer.");
        const int step = ReadNumber(item, i);
        if (step < 1)
            Refuse("Increment must be at least 1");
        return step;
    }

    static int NthOfMonth(std::string_view digits)
    {
        // One or two digits only, so stoi cannot fail; "#05" is read as 5, while "#" alone or "#6"
        // is refused.
        const bool allDigits = !digits.empty() && digits.size() <= 2
            && std::all_of(digits.begin(), digits.end(), IsDigit);
        const int n = allDigits ? std::stoi(std::string(digits)) : 0;
        if (n < 1 || n > 5)
            Refuse("A numeric value between 1 and 5 must follow the '#' option");
        return n;
    }

    static void CheckIncrement(int step, Field field)
    {
        if (step > 59 && (field == CronSchedule::Second || field == CronSchedule::Minute))
            Refuse(Format("Increment > 60 : %d", step));
        if (step > 23 && field == CronSchedule::Hour)
            Refuse(Format("Increment > 24 : %d", step));
        if (step > 31 && field == CronSchedule::DayOfMonth)
            Refuse(Format("Increment > 31 : %d", step));
        if (step > 7 && field == CronSchedule::DayOfWeek)
            Refuse(Format("Increment > 7 : %d", step));
        if (step > 12 && field == CronSchedule::Month)
            Refuse(Format("Increment > 12 : %d", step));
    }

    static void CheckRange(int value, int end, Field field)
    {
        // Only upper limits matter for second, minute and hour because ReadNumber yields no
        // negative values; '?' never reaches these fields.
        const bool every = value == CronSchedule::AllValues;
        const bool none = value == CronSchedule::NoSpecificValue;
        switch (field) {
        case CronSchedule::Second:
        case CronSchedule::Minute:
            if (!every && (value > 59 || end > 59))
                Refuse("Minute and Second values must be between 0 and 59");
            break;
        case CronSchedule::Hour:
            if (!every && (value > 23 || end > 23))
                Refuse("Hour values must be between 0 and 23");
            break;
        case CronSchedule::DayOfMonth:
            if (!every && !none && (value < 1 || value > 31 || end > 31))
                Refuse("Day of month values must be between 1 and 31");
            break;
        case CronSchedule::Month:
            if (!every && (value < 1 || value > 12 || end > 12))
                Refuse("Month values must be between 1 and 12");
            break;
        case CronSchedule::DayOfWeek:
            if (!every && !none && (value < 1 || value > 7 || end > 7))
                Refuse("Day-of-Week values must be between 1 and 7");
            break;
        case CronSchedule::Year:
            if (!every && (value < 1970 || value > CronSchedule::LastSearchYear || end > CronSchedule::LastSearchYear))
                Refuse("Year values must be between 1970 and 2999");
            break;
        default:
            break;
        }
    }

    // A single value (step 0 or -1), or the values from `value` (the field's first for
    // "*") to `end` (-1: the field's last) in steps; a range whose end lies before its
    // start wraps past the field's end.
    void AddValues(int value, int end, int step, Field field)
    {
        CheckRange(value, end, field);
        std::set<int>& set = s_.values_[field];
        // Step 0 or -1 with a real value stores just that value; '?' is stored this way as
        // NoSpecificValue.
        if ((step == 0 || step == -1) && value != CronSchedule::AllValues) {
            set.insert(value);
            return;
        }
        if (value == CronSchedule::AllValues && step <= 0) {
            step = 1;
            set.insert(CronSchedule::AllValues);
        }
        static constexpr std::array<int, CronSchedule::FieldCount> firsts{0, 0, 0, 1, 1, 1, 1970};
        static constexpr std::array<int, CronSchedule::FieldCount> wraps{60, 60, 24, 31, 12, 7, 0};
        // Built on each call because the year limit is computed at run time, not at compile time.
        const int lasts[CronSchedule::FieldCount] = {59, 59, 23, 31, 12, 7, CronSchedule::UpperYear()};
        int startAt = value == CronSchedule::AllValues ? firsts[field] : value;
        int stopAt = end == -1 ? lasts[field] : end;
        int wrap = 0;
        // A backwards range continues past the field's end: hours "22-2" run 22 to 26 and store
        // 22, 23, 0, 1, 2; a backwards year range is refused since years do not wrap.
        if (stopAt < startAt) {
            if (field == CronSchedule::Year)
                Refuse("Start year must be less than stop year");
            wrap = wraps[field];
            stopAt += wrap;
        }
        const bool oneBased = field == CronSchedule::Month || field == CronSchedule::DayOfWeek
            || field == CronSchedule::DayOfMonth;
        for (int i = startAt; i <= stopAt; i += step) {
            int v = wrap == 0 ? i : i % wrap;
            // For one-based fields a remainder of 0 means the field's top value: day of month
            // "28-3" runs 28 to 34 and stores 28, 29, 30, 31, 1, 2, 3.
            if (v == 0 && wrap != 0 && oneBased)
                v = wrap;
            set.insert(v);
        }
    }

    CronSchedule& s_;
};

bool CronSchedule::IsValidExpression(std::string_view text)
{
    // Parses into a throwaway schedule, so only the success flag is kept.
    CronSchedule schedule;
    return schedule.SetExpression(text);
}

bool CronSchedule::SetExpression(std::string_view text)
{
    *this = CronSchedule();
    expression_.assign(text);
    // Converting through unsigned char keeps toupper defined for bytes above 127; names and 'L',
    // 'W' letters may then be given in any case.
    std::transform(expression_.begin(), expression_.end(), expression_.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    try {
        CronExpressionParser(*this).Parse(expression_);
        parsed_ = true;
    } catch (const CronRefusal& refusal) {
        // Resets again so a partly filled schedule never survives a refusal, keeping only the text
        // and the refusal message.
        const std::string expression = expression_;
        *this = CronSchedule();
        expression_ = expression;
        error_ = refusal.what();
    }
    return parsed_;
}

int CronSchedule::UpperYear()
{
    // Computed once per process from the local current year plus 100, so it does not advance while
    // the process runs.
    static const int upperYear = [] {
        const std::time_t now = std::time(nullptr);
        std::tm fields{};
        localtime_r(&now, &fields);
        return fields.tm_year + 1900 + 100;
    }();
    return upperYear;
}

namespace {

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int LastDayOfMonth(int month, int year)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The index wraps months outside 1 to 12 into the table, so month 13 reads as January (31) and
    // month 0 as December.
    return month == 2 && IsLeapYear(year) ? 29 : days[(month - 1 + 1200) % 12];
}

// Local calendar fields with month 1 to 12 and day of week 1 (Sunday) to 7; fields out of
// their ranges roll over into the next larger ones when normalised.
struct Calendar {
    // Defaults are midnight, 1 January 1970; dayOfWeek is refreshed only by FromFields, so it is
    // stale after fields are changed until Normalise runs.
    int second = 0, minute = 0, hour = 0, day = 1, month = 1, year = 1970;
    int dayOfWeek = 1;

    static Calendar FromTime(std::int64_t time)
    {
        const std::time_t t = static_cast<std::time_t>(time);
        std::tm fields{};
        localtime_r(&t, &fields);
        return FromFields(fields);
    }

    static Calendar FromFields(const std::tm& f)
    {
        Calendar c;
        c.second = f.tm_sec;
        c.minute = f.tm_min;
        c.hour = f.tm_hour;
        c.day = f.tm_mday;
        c.month = f.tm_mon + 1;
        c.year = f.tm_year + 1900;
        c.dayOfWeek = f.tm_wday + 1;
        return c;
    }

    std::tm Fields() const
    {
        std::tm f{};
        f.tm_sec = second;
        f.tm_min = minute;
        f.tm_hour = hour;
        f.tm_mday = day;
        f.tm_mon = month - 1;
        f.tm_year = year - 1900;
        // Leaves mktime to decide whether daylight saving applies to these local fields.
        f.tm_isdst = -1;
        return f;
    }

    std::int64_t ToTime() const
    {
        std::tm f = Fields();
        return static_cast<std::int64_t>(std::mktime(&f));
    }

    void Normalise()
    {
        std::tm f = Fields();
        // mktime rolls overflowing fields into the larger ones, so day 32 of January becomes 1
        // February, and recomputes the weekday.
        std::mktime(&f);
        *this = FromFields(f);
    }

    // Leaves year and dayOfWeek untouched; a month of 13 is carried into January of the next year
    // by the next Normalise.
    void StartOfDay(int newDay, int newMonth)
    {
        second = minute = hour = 0;
        day = newDay;
        month = newMonth;
    }
};

// The first value not below `from`, if any.
std::optional<int> FirstFrom(const std::set<int>& values, int from)
{
    const auto it = values.lower_bound(from);
    // Returns values equal to `from` as well, so a caller can tell "already matching" from "must
    // move forward".
    return it != values.end() ? std::optional<int>(*it) : std::nullopt;
}

// Moves a day onto the nearest weekday of its month: Saturday back to Friday (or on to
// Monday the 3rd from the 1st), Sunday on to Monday (or back to Friday from the last day).
int NearestWeekday(int day, int month, int year)
{
    Calendar target;
    target.StartOfDay(day, month);
    target.year = year;
    target.Normalise();
    const int lastDay = LastDayOfMonth(month, year);
    // Here 7 is Saturday and 1 is Sunday; if the 15th is a Saturday the answer is the 14th, and a
    // Sunday on the last day moves back two days to Friday.
    if (target.dayOfWeek == 7)
        return day == 1 ? day + 2 : day - 1;
    if (target.dayOfWeek == 1)
        return day == lastDay ? day - 2 : day + 1;
    return day;
}

} // namespace

// Works in whole seconds of local time and returns a time strictly after `after`, or 0 when none
// is found.
std::int64_t CronSchedule::GetTimeAfter(std::int64_t after) const
{
    if (!parsed_)
        return 0;
    // Adding one second makes a time equal to `after` ineligible even when it matches.
    const std::int64_t start = after + 1;
    Calendar cl = Calendar::FromTime(start);
    // Every round settles a field or moves forward in time; an expression that never
    // settles (a day that only exists before its month's start) ends the search.
    for (int round = 0; round < 100000; ++round) {
        // Every change below ends with continue, so this call settles rolled-over fields and a
        // fresh dayOfWeek before the next round checks them.
        cl.Normalise();
        if (cl.year > LastSearchYear)
            return 0;

        const auto second = FirstFrom(values_[Second], cl.second);
        // No allowed second is left in this minute, so the smallest one in the next minute is
        // used; normalising carries minute 60 into the next hour first.
        if (!second) {
            ++cl.minute;
            cl.second = *values_[Second].begin();
            cl.Normalise();
        } else {
            cl.second = *second;
        }

        const auto minute = FirstFrom(values_[Minute], cl.minute);
        // When the minute must move, the second drops to 0 and the round restarts, so the seconds
        // are chosen again for the new minute.
        if (!minute || *minute != cl.minute) {
            cl.second = 0;
            cl.hour += minute ? 0 : 1;
            cl.minute = minute ? *minute : *values_[Minute].begin();
            continue;
        }

        const auto hour = FirstFrom(values_[Hour], cl.hour);
        // As with minutes: the next allowed hour today, else the smallest tomorrow, with the time
        // below it reset.
        if (!hour || *hour != cl.hour) {
            cl.second = cl.minute = 0;
            cl.day += hour ? 0 : 1;
            cl.hour = hour ? *hour : *values_[Hour].begin();
            continue;
        }

        int day = cl.day;
        int month = cl.month;
        const std::set<int>& daysOfMonth = values_[DayOfMonth];
        const std::set<int>& daysOfWeek = values_[DayOfWeek];
        // A '?' in the day of week means the day of month decides which days match.
        if (daysOfWeek.contains(NoSpecificValue)) {
            bool changed = false;
            if (lastDayOfMonth_ && !nearestWeekday_) {
                // For "L-2" in a 30-day month the target is the 28th; if the search is already on
                // the 29th it jumps to the 1st of the next month, where the next round finds that
                // month's target.
                day = LastDayOfMonth(month, cl.year) - lastDayOffset_;
                if (cl.day > day) {
                    day = 1;
                    ++month;
                }
                changed = day != cl.day || month != cl.month;
            } else if (nearestWeekday_) {
                // Without 'L' only the smallest day-of-month value is used, the single day of an
                // "nW" item.
                const int target = lastDayOfMonth_ ? LastDayOfMonth(month, cl.year) - lastDayOffset_ : *daysOfMonth.begin();
                day = target >= 1 ? NearestWeekday(target, month, cl.year) : target;
                Calendar candidate = cl;
                candidate.day = day;
                // An offset beyond the month's first day names no day of this month.
                if (target < 1 || candidate.ToTime() < start) {
                    day = lastDayOfMonth_ ? 1 : *daysOfMonth.begin();
                    ++month;
                }
                changed = day != cl.day || month != cl.month;
            } else {
                const auto next = FirstFrom(daysOfMonth, cl.day);
                // A day beyond this month's length counts as missing, so "31" searched from 10
                // April continues at 31 May.
                if (!next || *next > LastDayOfMonth(month, cl.year)) {
                    day = *daysOfMonth.begin();
                    ++month;
                } else {
                    day = *next;
                }
                changed = day != cl.day || month != cl.month;
            }
            // Moving to another day resets the time to midnight and starts again; an unchanged day
            // keeps the settled time.
            if (changed) {
                cl.StartOfDay(day, month);
                continue;
            }
        } else {
            const int lastDay = LastDayOfMonth(month, cl.year);
            const auto daysUntil = [&](int wanted) {
                // Days forward to a weekday, 0 to 6: from Thursday (5) to Monday (2) is 2 + 7 - 5
                // = 4 days.
                return cl.dayOfWeek <= wanted ? wanted - cl.dayOfWeek : wanted + 7 - cl.dayOfWeek;
            };
            // Finds this month's last given weekday: on day 10, a Wednesday (4), seeking Friday
            // (6) in a 31-day month, add is 2, then weeks are added while they fit, 12, 19, 26, so
            // the search jumps to the 26th.
            if (lastDayOfWeek_) {
                int add = daysUntil(*daysOfWeek.begin());
                if (day + add > lastDay) {
                    cl.StartOfDay(1, month + 1);
                    continue;
                }
                while (day + add + 7 <= lastDay)
                    add += 7;
                if (add > 0) {
                    cl.StartOfDay(day + add, month);
                    continue;
                }
            } else if (nthDayOfWeek_ != 0) {
                const int add = daysUntil(*daysOfWeek.begin());
                day += add;
                // For "6#3" on day 2, a Monday (2): add is 4, day 6 is in week (6 + 6) / 7 = 1,
                // two more weeks give the 20th, the third Friday.
                const int weekOfMonth = (day + 6) / 7;
                const int weeks = (nthDayOfWeek_ - weekOfMonth) * 7;
                day += weeks;
                if (weeks < 0 || day > lastDay) {
                    cl.StartOfDay(1, month + 1);
                    continue;
                }
                if (weeks > 0 || add > 0) {
                    cl.StartOfDay(day, month);
                    continue;
                }
            } else {
                // The next allowed weekday later in this week, else the smallest one next week; if
                // that falls beyond the month, the search goes on from the 1st of the next month.
                const auto wanted = FirstFrom(daysOfWeek, cl.dayOfWeek);
                const int add = daysUntil(wanted ? *wanted : *daysOfWeek.begin());
                if (day + add > lastDay) {
                    cl.StartOfDay(1, month + 1);
                    continue;
                }
                if (add > 0) {
                    cl.StartOfDay(day + add, month);
                    continue;
                }
            }
        }

        // Stops once the search passes the year limit that also caps '*' in the year field.
        if (cl.year > UpperYear())
            return 0;
        const auto nextMonth = FirstFrom(values_[Month], cl.month);
        if (!nextMonth || *nextMonth != cl.month) {
            // Jumps to day 1 of the next allowed month, or of the smallest allowed month in the
            // following year.
            cl.StartOfDay(1, nextMonth ? *nextMonth : *values_[Month].begin());
            cl.year += nextMonth ? 0 : 1;
            continue;
        }

        const auto year = FirstFrom(values_[Year], cl.year);
        // No allowed year at or after the current one, so no time can match.
        if (!year)
            return 0;
        if (*year != cl.year) {
            // A later allowed year restarts the search at midnight on 1 January of that year.
            cl.StartOfDay(1, 1);
            cl.year = *year;
            continue;
        }
        return cl.ToTime();
    }
    // Reached only when 100000 rounds pass without settling every field.
    return 0;
}
