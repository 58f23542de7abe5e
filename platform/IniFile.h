#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// INI files read and written the way the Windows profile functions do: section and key
// names compared without case, values trimmed and stripped of one pair of enclosing
// quotes, the default when the file, section or key is missing. Files are GBK on disk;
// every string here is UTF-8. Paths go through PathLookup, so '\\' and case do not matter.
class IniFile {
public:
    static std::string GetString(std::string_view file, std::string_view section,
                                 std::string_view key, std::string_view fallback);
    // Read like the Windows integer reader: leading blanks, a sign, an optional 0x/0o/0b
    // base prefix, then digits up to the first non-digit; no digits give 0. A missing or
    // empty value gives the fallback. The result is the 32-bit value, wrapped as on Windows.
    static std::int32_t GetInt(std::string_view file, std::string_view section,
                               std::string_view key, std::int32_t fallback);
    // Changes or adds one key; every other line, comment and blank stays as it was, and new
    // lines take the line end the file already uses. The section is appended when missing,
    // the file created when missing (with this platform's line end). Nothing is written
    // when the value is already there, so a file that holds it needs no write permission.
    // A file that may not be read or written is left alone (false), never replaced by a
    // fresh one; a symbolic link is written through. False when the file cannot be
    // written, with the log's line for it in `failure` when one is given
    // ("cannot write <file>: <reason>[; the previous file is kept]").
    static bool WriteString(std::string_view file, std::string_view section,
                            std::string_view key, std::string_view value, std::string* failure = nullptr);
    // The integer reader's rules on a value already in hand.
    static std::int32_t ParseInt(std::string_view text);
};

} // namespace platform
