#pragma once

#include <string>

// The operator's web site, whose pages the table links to (the signal-card rules).
inline constexpr const char* OperatorSite = "https://www.mardle-games.example";

inline std::string OperatorPage(const std::string& path)
{
    return OperatorSite + path;
}
