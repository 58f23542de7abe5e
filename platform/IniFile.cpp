#include "platform/IniFile.h"

#include "platform/GbkCodec.h"
#include "platform/PathLookup.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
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

// The file's lines as GBK bytes, without their line ends.
std::vector<std::string> ReadRawLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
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
    bool inSection = false;
    for (const std::string& raw : ReadRawLines(PathLookup::Resolve(file))) {
        const std::string line = GbkCodec::ToUtf8(raw);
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
    // Lines other than the key's are written back as the bytes they were, so text that
    // is not GBK survives a write of another key.
    std::filesystem::path path = PathLookup::Resolve(file);
    std::vector<std::string> lines = ReadRawLines(path);
    const std::string newLine = GbkCodec::FromUtf8(std::string(key) + "=" + std::string(value));

    std::optional<size_t> sectionLine;
    std::optional<size_t> lastInSection;
    bool written = false;
    for (size_t i = 0; i < lines.size() && !written; ++i) {
        const std::string line = GbkCodec::ToUtf8(lines[i]);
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
            lines[i] = newLine;
            written = true;
        }
    }
    if (!written && sectionLine) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*lastInSection + 1), newLine);
    } else if (!written) {
        lines.push_back(GbkCodec::FromUtf8("[" + std::string(section) + "]"));
        lines.push_back(newLine);
    }

    std::ostringstream text;
    for (const std::string& line : lines)
        text << line << "\r\n";
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    bool stored;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        stored = static_cast<bool>(out.flush());
    }
    std::error_code error;
    if (stored)
        std::filesystem::rename(temporary, path, error);
    if (!stored || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace platform
