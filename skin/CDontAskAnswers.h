#pragma once

#include <cstdint>
#include <string>

// The answers a user asked the message box to remember ("don't ask me again"), kept in a
// small file of the user's own: one answer a line, keyed by the box's place name and a
// value name made from the caller's module text and line. Keys are case-sensitive.
class CDontAskAnswers {
public:
    static constexpr std::size_t MaxModuleBytes = 490;

    // The user's answers file (in the user's configuration folder).
    static std::string DefaultFile();
    // Tests point every box at a file of their own.
    static void SetFile(const std::string& path);
    static std::string File();

    // "Software\<company>\<program>\XMessageBox"; an empty company leaves its part out.
    static std::string KeyName(const std::string& company, const std::string& program);
    // The module text's bytes (at most 490) each replaced through a fixed alphabet without
    // digits — the index being (5 × position + byte) mod 64 — followed by the line in
    // decimal, so name and line never run into each other.
    static std::string ValueName(const std::string& moduleText, int line);

    // 0 when nothing is remembered or the file cannot be read.
    static std::uint32_t Read(const std::string& key, const std::string& value);
    // False when the file cannot be written (the answer is then forgotten).
    static bool Write(const std::string& key, const std::string& value, std::uint32_t answer);
};
