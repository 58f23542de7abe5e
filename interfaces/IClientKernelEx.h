#pragma once

#include "interfaces/IClientKernel.h"

inline constexpr GUID IID_IClientKernelEx = GuidFromText("0490A59B-3A5D-423F-AC26-78A161D60B3C");

// The kernel's table service, asked for by id through the kernel's query.
class IClientKernelEx : public IClientKernel {
public:
    MARDLE_RESERVED_SLOT(42)
    MARDLE_RESERVED_SLOT(43)
    MARDLE_RESERVED_SLOT(44)
    MARDLE_RESERVED_SLOT(45)
    // 46: the local user has left his table; the result is not used.
    virtual std::int32_t NotifyLeftTable() = 0;

protected:
    ~IClientKernelEx() = default;
};
