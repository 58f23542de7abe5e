/*
 * Estimates the deepest element nesting of XML text by scanning angle brackets without parsing;
 * declarations and comments are skipped.
 */
#include "core/XmlNestingDepth.h"

#include <algorithm>

std::size_t XmlNestingDepth(std::string_view text)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::size_t close = text.find('>', at + 1);
        // A '<' with no later '>' takes the rest of the text as its tag and ends the scan.
        const std::string_view tag = text.substr(at + 1, close == std::string_view::npos ? text.npos : close - at - 1);
        at = close == std::string_view::npos ? text.size() : close + 1;
        if (tag.empty() || tag.front() == '?' || tag.front() == '!')
            continue;
        if (tag.front() == '/') {
            // A stray closing tag cannot take the depth below zero.
            depth -= depth > 0 ? 1 : 0;
            continue;
        }
        deepest = std::max(deepest, ++depth);
        // A self-closing tag counts at its depth and is then undone: "<a><b/></a>" gives 2.
        if (tag.back() == '/')
            --depth;
    }
    return deepest;
}
