#pragma once

#include <string>
#include <string_view>

// Filling the placeholders of web-address templates.
class UrlTemplate {
public:
    // Replaces every occurrence of the placeholder, left to right; a value that holds the
    // placeholder itself is not replaced again.
    static void ReplaceEvery(std::string& text, std::string_view placeholder, std::string_view value);
    // The same with the value percent-encoded (UTF-8, everything but the unreserved
    // characters), so that a name with "&", "#" or blanks stays one value of the address.
    static void ReplaceEveryEncoded(std::string& text, std::string_view placeholder, std::string_view value);
};
