#pragma once

#include <cstddef>
#include <string_view>

// The deepest element nesting of an XML text, counted before a recursive parser sees it, so
// that an outside file nested beyond a limit is refused instead of exhausting the stack.
// Declarations, comments and closing tags do not count; a self-closing element counts while
// it is open. Text that is not XML gives some count, never more than its '<' characters.
std::size_t XmlNestingDepth(std::string_view text);
