#include "components/kernel/CKernelUserItem.h"

CKernelUserItem::CKernelUserItem(const KernelUserSpec& spec) : spec_(spec) {}

void CKernelUserItem::Assign(const KernelUserSpec& spec)
{
    spec_ = spec;
}

std::int32_t CKernelUserItem::QueryInterface(const GUID& id, void** out)
{
    if (out == nullptr)
        return E_NOINTERFACE;
    if (id == IID_IMatchUserStatus)
        *out = static_cast<IMatchUserStatus*>(this);
    else if (id == IID_IMatchUserItem)
        *out = static_cast<IMatchUserItem*>(this);
    else
        *out = nullptr;
    return *out != nullptr ? S_OK : E_NOINTERFACE;
}
