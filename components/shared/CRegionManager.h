#pragma once

#include "components/support/ComponentObject.h"
#include "interfaces/IRegionManager.h"

#include <string>

// Region names from the region file: section [Region], the region key as the key name.
class CRegionManager final : public ComponentObject<IRegionManager, IID_IRegionManager> {
public:
    bool LoadRegionFile(const char* file) override;
    bool GetRegionName(std::uint32_t regionKey, char* name, std::uint32_t size) override;

private:
    std::string m_regionFile;
};
