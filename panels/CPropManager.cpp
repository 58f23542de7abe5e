#include "panels/CPropManager.h"

#include <algorithm>

void CPropManager::AddSupplyPropId(std::uint32_t propId)
{
    if (!IsSupplyProp(propId))
        m_supplyPropIds.push_back(propId);
}

bool CPropManager::IsSupplyProp(std::uint32_t propId) const
{
    return std::find(m_supplyPropIds.begin(), m_supplyPropIds.end(), propId) != m_supplyPropIds.end();
}
