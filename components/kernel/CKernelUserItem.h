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
    explicit CKernelUserItem(const KernelUserSetup& setup);

    void Assign(const KernelUserSetup& setup);
    const KernelUserSetup& Spec() const { return setup_; }
    void SetStatus(std::uint8_t status) { setup_.status = status; }
    // A new total: the difference counts as a won, lost or drawn hand.
    void SetScore(std::int32_t score);

    std::int32_t QueryInterface(const GUID& id, void** out) override;
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }

    std::uint32_t GetUserID() override { return setup_.userId; }
    const char* GetAccounts() override { return setup_.nickname.c_str(); }
    const char* GetNickName() override { return setup_.nickname.c_str(); }
    std::uint32_t GetDisplayID() override { return setup_.userId; }
    std::uint32_t GetFaceID() override { return 0; }
    std::int32_t GetMemberOrder() override { return setup_.memberOrder; }
    std::uint32_t GetCustomFaceKey() override { return 0; }
    std::int64_t GetGoldEggs() override { return 0; }
    std::int64_t GetHappyBeans() override { return 0; }
    const UserScoreRecord* GetUserScore() override { return &score_; }
    std::uint16_t GetTableID() override { return setup_.tableId; }
    std::uint16_t GetChairID() override { return setup_.chair; }
    std::uint8_t GetUserStatus() override { return setup_.status; }
    std::uint32_t GetRegionKey() override { return 0; }
    std::int32_t GetHistoryHeading() override { return 0; }
    std::uint8_t GetAllowLookon() override { return 0; }
    std::uint8_t GetAllowUserLookon() override { return 0; }
    std::uint8_t IsLookonMode() override { return setup_.lookon; }
    std::uint32_t GetUserRank() override { return 0; }

    std::int32_t GetMatchValue() override { return 0; }
    std::uint32_t GetMatchStatusFlags() override { return setup_.matchStatusFlags; }

    const char* GetMatchName() override { return setup_.nickname.c_str(); }
    const UserScoreRecord* GetMatchScore() override { return &score_; }
    std::uint32_t GetMatchRank() override { return 0; }
    std::uint32_t GetTeamID() override { return 0; }

private:
    KernelUserSetup setup_;
    UserScoreRecord score_{};
};
