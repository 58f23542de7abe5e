#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What an add-in folder's "Config.xml" says: the validity period ("TimeRange" with "start"
// and "end", local date-times like 2013-01-20 08:00:00) and the script to run ("Script"
// with "file"), and what the host does with the folder at a given time.
struct ScriptAddinConfig {
    enum class Verdict {
        Unreadable, // missing, not XML, or no root "Config": skipped, left on disk
        Delete,     // no period, a period that is not two date-times, expired or reversed
        NotYet,     // valid from a later time: skipped, left on disk
        Run,        // inside its period
    };

    static constexpr const char* FileName = "Config.xml";

    // Reads the description; never throws.
    static ScriptAddinConfig Read(const std::filesystem::path& file);
    // "year-month-day hour:minute:second" in local time as seconds since 1970; nothing when
    // the text is not such a date-time or names no real day.
    static std::optional<std::int64_t> ParseDateTime(std::string_view text);

    Verdict Judge(std::int64_t now) const;
    // Why the verdict is not Run, for the log.
    std::string Reason(std::int64_t now) const;

    bool readable = false;
    std::string readError;
    bool hasTimeRange = false;
    std::optional<std::int64_t> start;
    std::optional<std::int64_t> end;
    std::string scriptFile;
};
