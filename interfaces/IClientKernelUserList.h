#pragma once

#include "interfaces/IClientKernelEx.h"

inline constexpr GUID IID_IClientKernelUserList = GuidFromText("F929B4F7-D107-46B8-8E45-D078F77D864E");

// The kernel's room-wide user list and match service, asked for by id through the kernel's query.
class IClientKernelUserList : public IClientKernelEx {
public:
    virtual void SignUpNextMatch() = 0;                                 // 47
    MARDLE_RESERVED_SLOT(48)
    // 49: users by index from 0; null past the last.
    virtual IClientUserItem* EnumUserItem(std::uint16_t index) = 0;
    // 50: the user whose match progress the local user follows.
    virtual void SetMatchFocusUser(std::uint32_t userId) = 0;
    virtual std::uint32_t GetMatchFocusUser() = 0;                      // 51

protected:
    ~IClientKernelUserList() = default;
};
