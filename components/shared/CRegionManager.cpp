/*
 * Looks up region names in an INI region file whose path LoadRegionFile keeps and GetRegionName
 * reads again on every call.
 */
#include "components/shared/CRegionManager.h"

#include "components/support/ComponentFiles.h"
#include "platform/IniFile.h"

#include <filesystem>

bool CRegionManager::LoadRegionFile(const char* file)
{
    if (!file)
        return false;
    // The path is stored before the existence check, so it is kept even when the call returns
    // false.
    m_regionFile = ComponentFiles::Resolve(file).string();
    std::error_code error;
    return std::filesystem::is_regular_file(m_regionFile, error);
}

bool CRegionManager::GetRegionName(std::uint32_t regionKey, char* name, std::uint32_t size)
{
    if (m_regionFile.empty())
        return false;
    std::string regionName = platform::IniFile::GetString(m_regionFile, "Region", std::to_string(regionKey), "");
    return !regionName.empty() && ComponentFiles::CopyToBuffer(regionName, name, size);
}
