#pragma once

#include "panels/PropInfo.h"
#include "panels/UserPropInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The catalogue of props: the definitions the kernel announces, the props the local user
// owns and the ids this game supplies. Only supplied props are ever accepted, and an owned
// prop only once its definition is known.
class CPropManager {
public:
    // Appends `propId` unless it is already there.
    void AddSupplyPropId(std::uint32_t propId);
    bool IsSupplyProp(std::uint32_t propId) const;
    const std::vector<std::uint32_t>& GetSupplyPropIds() const { return m_supplyPropIds; }

    // Stores a definition (a second one of the same id overwrites the first in place, its
    // icons looked for again in the current icon folder); false for a prop not supplied.
    // The name keeps at most 63, the description 255 GBK bytes of whole characters.
    bool AddPropInfo(std::uint32_t propId, const char* name, std::uint8_t timed, std::uint16_t valueA,
                     std::uint8_t valueB, std::uint32_t price, std::uint8_t valueC, const char* description);
    // Stores what the user owns of a prop; false unless the prop is supplied and defined.
    bool SetUserProp(std::uint32_t propId, std::int32_t count, std::uint32_t expiryLow, std::uint32_t expiryHigh);
    const PropInfo* FindPropInfo(std::uint32_t propId) const;
    const UserPropInfo* FindUserProp(std::uint32_t propId) const;
    // The folder the icons of later definitions are looked for in (ends with '/').
    void SetIconFolder(std::string folder) { m_iconFolder = std::move(folder); }
    const std::string& GetIconFolder() const { return m_iconFolder; }

private:
    std::vector<std::uint32_t> m_supplyPropIds;
    std::vector<std::unique_ptr<PropInfo>> m_propInfos;
    std::vector<std::unique_ptr<UserPropInfo>> m_userProps;
    std::string m_iconFolder;
};
