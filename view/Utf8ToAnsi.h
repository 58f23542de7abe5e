#pragma once

#include <string>
#include <string_view>

// Texts read from XML files in the program's own narrow encoding, which is UTF-8 here; a
// text that is not well-formed UTF-8 comes back empty, as one that does not convert.
std::string Utf8ToAnsi(std::string_view utf8);
