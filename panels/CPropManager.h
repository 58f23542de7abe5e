#pragma once

#include <cstdint>
#include <vector>

// The catalogue of props. So far it holds the ids of the props this game supplies; only
// supplied props are ever accepted.
class CPropManager {
public:
    // Appends `propId` unless it is already there.
    void AddSupplyPropId(std::uint32_t propId);
    bool IsSupplyProp(std::uint32_t propId) const;
    const std::vector<std::uint32_t>& GetSupplyPropIds() const { return m_supplyPropIds; }

private:
    std::vector<std::uint32_t> m_supplyPropIds;
};
