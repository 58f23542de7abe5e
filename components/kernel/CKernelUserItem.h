#pragma once

#include "interfaces/IClientUserItem.h"
#include "interfaces/IKernelTestFeed.h"
#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"

#include <array>

// One user of the room as the stand-in kernel keeps it, with both match interfaces on the
// same object. The kernel owns it; its match interfaces are not counted.
class CKernelUserItem final : public IClientUserItem, public IMatchUserStatus, public IMatchUserItem {
public:
    explicit CKernelUserItem(const KernelUserSpec& spec);

    void Assign(const KernelUserSpec& spec);
    const KernelUserSpec& Spec() const { return spec_; }

    std::int32_t QueryInterface(const GUID& id, void** out) override;
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }

    std::uint32_t GetUserID() override { return spec_.userId; }
    const char* GetAccounts() override { return spec_.nickname.c_str(); }
    const char* GetNickName() override { return spec_.nickname.c_str(); }
    std::uint32_t GetDisplayID() override { return spec_.userId; }
    std::uint32_t GetFaceID() override { return 0; }
    std::int32_t GetMemberOrder() override { return spec_.memberOrder; }
    std::uint32_t GetCustomFaceKey() override { return 0; }
    std::int64_t GetGoldEggs() override { return 0; }
    std::int64_t GetHappyBeans() override { return 0; }
    const UserScoreRecord* GetUserScore() override { return &score_; }
    std::uint16_t GetTableID() override { return spec_.tableId; }
    std::uint16_t GetChairID() override { return spec_.chair; }
    std::uint8_t GetUserStatus() override { return spec_.status; }
    std::uint32_t GetRegionKey() override { return 0; }
    std::int32_t GetHistoryHeading() override { return 0; }
    std::uint8_t GetAllowLookon() override { return 0; }
    std::uint8_t GetAllowUserLookon() override { return 0; }
    std::uint8_t IsLookonMode() override { return spec_.lookon; }
    std::uint32_t GetUserRank() override { return 0; }

    std::int32_t GetMatchValue() override { return 0; }
    std::uint32_t GetMatchStatusFlags() override { return spec_.matchStatusFlags; }

    const char* GetMatchName() override { return spec_.nickname.c_str(); }
    const UserScoreRecord* GetMatchScore() override { return &score_; }
    std::uint32_t GetMatchRank() override { return 0; }
    std::uint32_t GetTeamID() override { return 0; }

private:
    KernelUserSpec spec_;
    UserScoreRecord score_{};
};
