#pragma once

#include <string>
#include <string_view>

// The table's process-wide modes: replay mode, fixed by the command line, and whether
// animations are played, changed by the options.
class CTableModeFlags {
public:
    // `arguments` is the command line without the program path; any case of "-REVIEW"
    // in it selects replay mode.
    explicit CTableModeFlags(std::string_view arguments);

    bool IsReviewMode() const { return reviewMode_; }
    bool IsPlayAnimation() const { return playAnimation_ != 0; }
    void SetPlayAnimation(unsigned char playAnimation) { playAnimation_ = playAnimation; }

    // The one instance, built from this process's own command line before main runs.
    static CTableModeFlags& Instance();
    // This process's arguments joined by single blanks, the program path left out.
    static std::string ProcessArguments();
    // The same for a command line as the system keeps it: NUL-terminated strings, the
    // program path first.
    static std::string ArgumentsOf(std::string_view commandLine);

private:
    bool reviewMode_;
    unsigned char playAnimation_ = 1;
};
