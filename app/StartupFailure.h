#pragma once

#include <stdexcept>
#include <string>

// A start-up step that failed. `what()` is the text the user is shown; the reason, when
// there is one, says why in the system's own words (a library that cannot be loaded and
// what the loader said) and goes to the log right after that text.
class StartupFailure : public std::runtime_error {
public:
    StartupFailure(const std::string& text, std::string reason)
        : std::runtime_error(text), m_reason(std::move(reason))
    {
    }

    const std::string& Reason() const { return m_reason; }

private:
    std::string m_reason;
};
