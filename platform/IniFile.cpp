#include "platform/IniFile.h"

#include "platform/FileRewrite.h"
#include "platform/GbkCodec.h"
#include "platform/PathLookup.h"

#include <algorithm>
#include <cctype>
#include <optional>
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

std::optional<std::string> FindValue(std::string_view file, std::string_view section, std::string_view key)
{
    // An unreadable file reads like a missing one: every key has its default.
    const std::string bytes = FileRewrite::ReadWhole(PathLookup::Resolve(file)).value_or(std::string());
    bool inSection = false;
    for (const RawLine& raw : SplitLines(bytes)) {
        const std::string line = GbkCodec::ToUtf8(raw.text);
        if (auto name = SectionName(line)) {
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (auto entry = SplitKey(line); entry && SameName(entry->key, key))
            return std::string(StripQuotes(entry->value));
    }
    return std::nullopt;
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
                          std::string_view value)
{
    const std::filesystem::path target = FileRewrite::FinalTarget(PathLookup::Resolve(file));
    const std::optional<std::string> current = FileRewrite::ReadForRewrite(target);
    if (!current)
        return false;
    const std::string updated = WithKey(*current, section, key, value);
    return updated == *current || FileRewrite::Store(target, updated);
}

} // namespace platform
