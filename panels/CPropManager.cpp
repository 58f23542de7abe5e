/*
 * Holds the supplied prop ids, the prop definitions and the user's owned props. Each record lives
 * in its own heap object, so pointers handed out by the Find methods stay valid while later
 * records are added. AddPropInfo accepts only supplied ids, and SetUserProp also needs the
 * definition, so the calls go in this order: supply ids, then definitions, then owned counts.
 */
#include "panels/CPropManager.h"

#include "view/GbkTextCut.h"

#include <algorithm>

namespace {

std::string CutText(const char* text, std::size_t units)
{
    // A null text is treated as empty; the cut keeps the byte prefix that GbkTextCut allows for
    // the given number of units.
    const std::string_view whole = text != nullptr ? std::string_view(text) : std::string_view();
    return std::string(whole.substr(0, GbkTextCut::PrefixBytes(whole, units)));
}

// Linear search by id; the record stays owned by the vector, and the result is null when no record
// has the id.
template <typename Record>
Record* FindById(const std::vector<std::unique_ptr<Record>>& records, std::uint32_t propId)
{
    const auto found = std::find_if(records.begin(), records.end(),
                                    [propId](const auto& record) { return record->id == propId; });
    return found != records.end() ? found->get() : nullptr;
}

} // namespace

void CPropManager::AddSupplyPropId(std::uint32_t propId)
{
    if (!IsSupplyProp(propId))
        m_supplyPropIds.push_back(propId);
}

bool CPropManager::IsSupplyProp(std::uint32_t propId) const
{
    return std::find(m_supplyPropIds.begin(), m_supplyPropIds.end(), propId) != m_supplyPropIds.end();
}

bool CPropManager::AddPropInfo(std::uint32_t propId, const char* name, std::uint8_t timed, std::uint16_t valueA,
                               std::uint8_t valueB, std::uint32_t price, std::uint8_t valueC, const char* description)
{
    if (!IsSupplyProp(propId))
        return false;
    PropInfo* info = FindById(m_propInfos, propId);
    if (info == nullptr)
        info = m_propInfos.emplace_back(std::make_unique<PropInfo>()).get();
    info->id = propId;
    info->name = CutText(name, PropInfo::NameUnits);
    info->timed = timed;
    info->valueA = valueA;
    info->valueB = valueB;
    info->price = price;
    info->valueC = valueC;
    info->description = CutText(description, PropInfo::DescriptionUnits);
    // Icon paths are built from the folder set at the time of the call: folder "F/Images/Prop/"
    // and id 12 give "F/Images/Prop/12.png" and "F/Images/Prop/12_b.png".
    info->iconPath = m_iconFolder + std::to_string(propId) + ".png";
    info->largeIconPath = m_iconFolder + std::to_string(propId) + "_b.png";
    return true;
}

bool CPropManager::SetUserProp(std::uint32_t propId, std::int32_t count, std::uint32_t expiryLow,
                               std::uint32_t expiryHigh)
{
    if (!IsSupplyProp(propId) || FindPropInfo(propId) == nullptr)
        return false;
    UserPropInfo* owned = FindById(m_userProps, propId);
    if (owned == nullptr)
        owned = m_userProps.emplace_back(std::make_unique<UserPropInfo>()).get();
    owned->id = propId;
    owned->count = count;
    // The two halves join into one 64-bit value: high 1 and low 5 give 4294967301.
    owned->expiry = static_cast<std::int64_t>((static_cast<std::uint64_t>(expiryHigh) << 32) | expiryLow);
    return true;
}

const PropInfo* CPropManager::FindPropInfo(std::uint32_t propId) const
{
    return FindById(m_propInfos, propId);
}

const UserPropInfo* CPropManager::FindUserProp(std::uint32_t propId) const
{
    return FindById(m_userProps, propId);
}
