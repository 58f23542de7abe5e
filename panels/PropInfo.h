#pragma once

#include <cstdint>
#include <string>

// One prop as the kernel defines it. The icons are files of the icon folder at the time of
// the definition; the prop bar and the buy dialog draw them through the picture cache.
class PropInfo {
public:
    static constexpr std::size_t NameUnits = 63;
    static constexpr std::size_t DescriptionUnits = 255;

    std::uint32_t id = 0;
    std::string name;
    std::uint8_t timed = 0;
    std::uint16_t valueA = 0;
    std::uint8_t valueB = 0;
    std::uint32_t price = 0;
    std::uint8_t valueC = 0;
    std::string description;
    std::string iconPath;
    std::string largeIconPath;

    const std::string& GetName() const { return name; }
    const std::string& GetDescription() const { return description; }
    bool IsTimed() const { return timed != 0; }
    std::uint32_t GetPrice() const { return price; }
};
