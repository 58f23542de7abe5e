#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The platform hands a program's arguments on as one command-line text. Arguments are
// joined and split with the Windows quoting rules, so that an argument with blanks or
// quotes arrives whole: a quote starts or ends a quoted stretch, backslashes count only
// before a quote (2n give n and a quote that quotes, 2n+1 give n and a plain quote), and
// "" inside a quoted stretch is one plain quote.
class CommandLine {
public:
    // Each argument as it stands when it holds no blank or quote, else quoted.
    static std::string Join(const std::vector<std::string>& arguments);
    static std::vector<std::string> Split(std::string_view commandLine);
};

} // namespace platform
