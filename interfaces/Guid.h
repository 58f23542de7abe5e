#pragma once

#include <cstdint>

// The 16-byte ids of the platform's classes and interfaces, laid out as on the original
// platform so that ids read from its documentation can be written as they stand.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID& a, const GUID& b)
    {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return false;
        return true;
    }
};

static_assert(sizeof(GUID) == 16);

namespace guid_detail {

constexpr std::uint32_t HexValue(const char* text, int first, int count)
{
    std::uint32_t value = 0;
    for (int i = first; i < first + count; ++i) {
        char c = text[i];
        std::uint32_t digit = c >= '0' && c <= '9' ? c - '0'
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : throw "not a hexadecimal digit";
        value = value * 16 + digit;
    }
    return value;
}

} // namespace guid_detail

// An id from its registry text "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", checked at compile time.
consteval GUID GuidFromText(const char (&text)[37])
{
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        throw "not an id";
    GUID id{guid_detail::HexValue(text, 0, 8), static_cast<std::uint16_t>(guid_detail::HexValue(text, 9, 4)),
            static_cast<std::uint16_t>(guid_detail::HexValue(text, 14, 4)), {}};
    const int byteStarts[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i)
        id.Data4[i] = static_cast<std::uint8_t>(guid_detail::HexValue(text, byteStarts[i], 2));
    return id;
}

// Results of the query and creation operations: negative means failure.
inline constexpr std::int32_t S_OK = 0;
inline constexpr std::int32_t E_FAIL = static_cast<std::int32_t>(0x80004005u);
inline constexpr std::int32_t E_NOINTERFACE = static_cast<std::int32_t>(0x80004002u);
inline constexpr std::int32_t CLASS_E_CLASSNOTAVAILABLE = static_cast<std::int32_t>(0x80040111u);
