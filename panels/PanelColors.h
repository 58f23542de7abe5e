#pragma once

#include <QColor>
#include <cstdint>

// A colour of the native windows (0x00BBGGRR) as Qt's colour.
inline QColor ColorOf(std::uint32_t colorRef)
{
    return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                  static_cast<int>((colorRef >> 16) & 0xFF));
}
