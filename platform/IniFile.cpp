#include "platform/IniFile.h"

#include "platform/BoundedFile.h"
#include "platform/FileRewrite.h"
#include "platform/GbkCodec.h"
#include "platform/PathLookup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

std::string_view Trim(std::string_view text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// One line of the file as GBK bytes, with its own line end ("", "\n" or "\r\n").
struct RawLine {
    std::string text;
    std::string end;
};

std::vector<RawLine> SplitLines(std::string_view bytes)
{
    std::vector<RawLine> lines;
    while (!bytes.empty()) {
        size_t newline = bytes.find('\n');
        std::string_view text = bytes.substr(0, newline);
        std::string_view end = newline == std::string_view::npos ? "" : "\n";
        if (!end.empty() && !text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            end = "\r\n";
        }
        lines.push_back({std::string(text), std::string(end)});
        bytes.remove_prefix(newline == std::string_view::npos ? bytes.size() : newline + 1);
    }
    return lines;
}

std::string JoinLines(const std::vector<RawLine>& lines)
{
    std::string bytes;
    for (const RawLine& line : lines)
        bytes += line.text + line.end;
    return bytes;
}

// The line end the file already uses (its first one), else this platform's.
std::string LineEndOf(const std::vector<RawLine>& lines)
{
    for (const RawLine& line : lines) {
        if (!line.end.empty())
            return line.end;
    }
    return "\n";
}

// The name of a "[section]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != '[')
        return std::nullopt;
    size_t close = trimmed.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> SplitKey(std::string_view line)
{
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';')
        return std::nullopt;
    size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

std::string_view StripQuotes(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string LowerName(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

// A section and key as one name, whatever their case.
std::string EntryName(std::string_view section, std::string_view key)
{
    return LowerName(section) + '\n' + LowerName(key);
}

// Every value of a file by section and key, the first one of each where a key is there
// twice.
using Entries = std::unordered_map<std::string, std::string>;

Entries Parse(std::string_view bytes)
{
    Entries entries;
    std::optional<std::string> section;
    for (const RawLine& raw : SplitLines(bytes)) {
        const std::string line = GbkCodec::ToUtf8(raw.text);
        if (auto name = SectionName(line)) {
            section = std::string(*name);
            continue;
        }
        if (!section)
            continue;
        if (auto entry = SplitKey(line))
            entries.emplace(EntryName(*section, entry->key), std::string(StripQuotes(entry->value)));
    }
    return entries;
}

// What tells one version of a file from the next: a change of content changes one of
// these (a rewrite replaces the file, an edit in place moves its time).
struct FileVersion {
    dev_t device;
    ino_t inode;
    off_t size;
    std::int64_t modifiedSeconds;
    long modifiedNanoseconds;
    bool operator==(const FileVersion&) const = default;
};

struct ParsedFile {
    FileVersion version;
    std::shared_ptr<const Entries> entries;
};

// Files are parsed once per version, not once per lookup: start-up looks up hundreds of
// keys. Only a handful of files are ever read, so the cache is simply emptied when full.
constexpr std::size_t CachedFileLimit = 32;
constexpr std::time_t RecentSeconds = 2;
std::mutex cacheLock;
std::unordered_map<std::string, ParsedFile> cache;

// The parsed file; nothing when it is missing or refused (no regular file, too large,
// unreadable), which reads like a missing one: every key has its default.
std::shared_ptr<const Entries> ParsedEntries(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    const FileVersion version{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    {
        const std::lock_guard lock(cacheLock);
        if (const auto found = cache.find(path); found != cache.end() && found->second.version == version)
            return found->second.entries;
    }
    std::string refusal;
    const std::optional<std::string> bytes = BoundedFile::Read(path, FileRewrite::OptionFileLimit, refusal);
    if (!bytes)
        return nullptr;
    auto entries = std::make_shared<const Entries>(Parse(*bytes));
    const std::lock_guard lock(cacheLock);
    cache.erase(path);
    // File times move in coarse steps: a file changed within the last moments may change
    // again without a new time or size, so it is kept only once it is older than that.
    if (status.st_mtim.tv_sec + RecentSeconds >= std::time(nullptr))
        return entries;
    if (cache.size() >= CachedFileLimit)
        cache.clear();
    cache[path] = ParsedFile{version, entries};
    return entries;
}

std::optional<std::string> FindValue(std::string_view file, std::string_view section, std::string_view key)
{
    const std::shared_ptr<const Entries> entries = ParsedEntries(PathLookup::Resolve(file).string());
    if (!entries)
        return std::nullopt;
    const auto found = entries->find(EntryName(section, key));
    return found != entries->end() ? std::optional<std::string>(found->second) : std::nullopt;
}

// The file's bytes with the key set (the same bytes when it reads as `value` already): lines other than the key's keep the bytes and line
// ends they had, so text that is not GBK survives a write of another key; new lines take
// the line end the file already uses.
std::string WithKey(std::string_view bytes, std::string_view section, std::string_view key, std::string_view value)
{
    std::vector<RawLine> lines = SplitLines(bytes);
    const std::string lineEnd = LineEndOf(lines);
    const std::string keyLine = GbkCodec::FromUtf8(std::string(key) + "=" + std::string(value));

    std::optional<size_t> sectionLine;
    std::optional<size_t> lastInSection;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = GbkCodec::ToUtf8(lines[i].text);
        if (auto name = SectionName(line)) {
            if (sectionLine)
                break;
            if (SameName(*name, section))
                sectionLine = lastInSection = i;
            continue;
        }
        if (!sectionLine)
            continue;
        if (!Trim(line).empty())
            lastInSection = i;
        if (auto entry = SplitKey(line); entry && SameName(entry->key, key)) {
            if (StripQuotes(entry->value) == value)
                return std::string(bytes);
            lines[i].text = keyLine;
            return JoinLines(lines);
        }
    }
    // The line before a new one must end first.
    if (!lines.empty() && lines.back().end.empty())
        lines.back().end = lineEnd;
    if (sectionLine)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*lastInSection + 1), RawLine{keyLine, lineEnd});
    else {
        lines.push_back({GbkCodec::FromUtf8("[" + std::string(section) + "]"), lineEnd});
        lines.push_back({keyLine, lineEnd});
    }
    return JoinLines(lines);
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

} // namespace

std::string IniFile::GetString(std::string_view file, std::string_view section, std::string_view key,
                               std::string_view fallback)
{
    return FindValue(file, section, key).value_or(std::string(fallback));
}

std::int32_t IniFile::ParseInt(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int base = 10;
    if (at + 1 < text.size() && text[at] == '0') {
        char mark = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
        base = mark == 'x' ? 16 : mark == 'o' ? 8 : mark == 'b' ? 2 : 10;
        if (base != 10)
            at += 2;
    }
    std::uint32_t value = 0;
    for (; at < text.size() && DigitValue(text[at]) < base; ++at)
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(DigitValue(text[at]));
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

std::int32_t IniFile::GetInt(std::string_view file, std::string_view section, std::string_view key,
                             std::int32_t fallback)
{
    std::optional<std::string> value = FindValue(file, section, key);
    if (!value || value->empty())
        return fallback;
    return ParseInt(*value);
}

bool IniFile::WriteString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view value, std::string* failure)
{
    const std::filesystem::path target = FileRewrite::FinalTarget(PathLookup::Resolve(file));
    errno = 0;
    if (const std::optional<std::string> current = FileRewrite::ReadForRewrite(target)) {
        const std::string updated = WithKey(*current, section, key, value);
        errno = 0;
        if (updated == *current || FileRewrite::Store(target, updated))
            return true;
    } else {
        const int refused = errno;
        // A file that is left alone but holds the value already needs no write.
        std::string unread;
        const std::optional<std::string> held = BoundedFile::Read(target, FileRewrite::OptionFileLimit, unread);
        if (held && WithKey(*held, section, key, value) == *held)
            return true;
        errno = refused;
    }
    if (failure != nullptr)
        *failure = FileRewrite::FailureReport(target, errno);
    return false;
}

} // namespace platform
