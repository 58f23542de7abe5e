#pragma once

#include <string>

// A number as the table's texts show it: decimal, or hexadecimal with base 16 ("0x1a"),
// and with `stripPrefix` every "0x" taken out ("1a").
std::string FormatNumber(int value, int base, bool stripPrefix);
