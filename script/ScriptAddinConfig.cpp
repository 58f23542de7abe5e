/*
 * Turns an add-in's XML description into plain fields and judges them against a given time. Read
 * loads the file and either records why it cannot be used or fills the period and script fields;
 * ParseDateTime turns each period bound into local seconds through ReadPart, DaysInMonth and
 * mktime. Judge and Reason test the same conditions in the same order, so the logged reason
 * matches the verdict, and neither reads the file again.
 */
#include "script/ScriptAddinConfig.h"

#include "cl/CL_DomElement.h"
#include "cl/CL_Exception.h"

#include <charconv>
#include <ctime>

namespace {

// Reads 1 to `maxDigits` digits at `pos`, then expects `separator` (none at the end).
bool ReadPart(std::string_view text, std::size_t& pos, std::size_t maxDigits, char separator, int& value)
{
    const std::size_t begin = pos;
    // The loop stops after maxDigits digits even when more follow, so "20130-01-01" reads the year
    // 2013 and then fails on the '0' where '-' is expected.
    while (pos < text.size() && pos - begin < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    // Fails when no digit was read, so "2013--20" is refused.
    if (pos == begin || std::from_chars(text.data() + begin, text.data() + pos, value).ec != std::errc())
        return false;
    // The last part takes no separator and must end the text, so "08:00:00x" is refused.
    if (separator == '\0')
        return pos == text.size();
    if (pos >= text.size() || text[pos] != separator)
        return false;
    ++pos;
    return true;
}

int DaysInMonth(int month, int year)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is a leap year, while 1900 and 2100 are not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string_view Trimmed(std::string_view text)
{
    // Only spaces and tabs at either end are dropped. The single space between the date and the
    // time is still required.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::int64_t> ScriptAddinConfig::ParseDateTime(std::string_view text)
{
    text = Trimmed(text);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Each part has its own digit limit, and fewer digits are allowed, so "2013-1-5 8:0:0" parses
    // as 2013-01-05 08:00:00.
    if (!ReadPart(text, pos, 4, '-', year) || !ReadPart(text, pos, 2, '-', month) || !ReadPart(text, pos, 2, ' ', day)
        || !ReadPart(text, pos, 2, ':', hour) || !ReadPart(text, pos, 2, ':', minute)
        || !ReadPart(text, pos, 2, '\0', second))
        return std::nullopt;
    // Month is tested before DaysInMonth, because that function indexes a twelve-entry table with
    // month - 1. Example: 2013-02-29 fails, since February 2013 has 28 days.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year) || hour > 23
        || minute > 59 || second > 59)
        return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // With -1, mktime decides from the local time zone whether daylight saving applies on that
    // date.
    fields.tm_isdst = -1;
    const std::time_t time = std::mktime(&fields);
    // mktime answers -1 when it cannot represent the time, and that is taken as no date-time.
    if (time == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<std::int64_t>(time);
}

ScriptAddinConfig ScriptAddinConfig::Read(const std::filesystem::path& file)
{
    ScriptAddinConfig config;
    CL_DomElement root;
    try {
        root = CL_DomElement::load_file(file);
    } catch (const CL_Exception& error) {
        config.readError = error.get_message();
        return config;
    }
    if (root.get_tag_name() != "Config") {
        config.readError = "the root element is not \"Config\"";
        return config;
    }
    // This is set only once the root is right. A missing TimeRange or Script element still counts
    // as readable and is judged later.
    config.readable = true;
    if (const CL_DomElement* range = root.first_child("TimeRange")) {
        config.hasTimeRange = true;
        // A missing or unparseable attribute leaves start or end empty, and Judge then answers
        // Delete.
        if (range->has_attribute("start"))
            config.start = ParseDateTime(range->get_attribute("start"));
        if (range->has_attribute("end"))
            config.end = ParseDateTime(range->get_attribute("end"));
    }
    if (const CL_DomElement* script = root.first_child("Script"))
        config.scriptFile = script->get_attribute("file");
    return config;
}

ScriptAddinConfig::Verdict ScriptAddinConfig::Judge(std::int64_t now) const
{
    if (!readable)
        return Verdict::Unreadable;
    // Every deleting case is tested before NotYet, so a range that has ended is deleted even when
    // its start lies ahead: start 20, end 10, now 15 gives Delete.
    if (!hasTimeRange || !start || !end || *end < now || *end < *start)
        return Verdict::Delete;
    if (*start > now)
        return Verdict::NotYet;
    return Verdict::Run;
}

std::string ScriptAddinConfig::Reason(std::int64_t now) const
{
    // Follows Judge's order of tests; the empty text stands for Run.
    if (!readable)
        return readError;
    if (!hasTimeRange)
        return "no TimeRange";
    if (!start || !end)
        return "the TimeRange is not two date-times";
    if (*end < now)
        return "expired";
    if (*end < *start)
        return "the TimeRange ends before it starts";
    if (*start > now)
        return "not valid yet";
    return {};
}
