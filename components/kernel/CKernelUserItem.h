/*
 * Declares a user item whose getters all read one KernelUserSetup record, so Assign replaces
 * everything a client sees at once, the user id included. Reference counting does nothing: AddRef
 * and Release always return 1 and never delete, as the kernel's vectors own the item.
 */
#pragma once

#include "interfaces/IClientUserItem.h"
#include "interfaces/IKernelTestFeed.h"
#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"


// One user of the room as the stand-in kernel keeps it, with both match interfaces on the
// same object. The kernel owns it; its match interfaces are not counted.
class CKernelUserItem final : public IClientUserItem, public IMatchUserStatus, public IMatchUserItem {
public:
    explicit CKernelUserItem(const KernelUserSetup& setup);

    // Replaces the whole record; a changed user id leaves the kernel's index stale, which
    // FindPresent handles by scanning.
    void Assign(const KernelUserSetup& setup);
    const KernelUserSetup& Spec() const { return setup_; }
    void SetStatus(std::uint8_t status) { setup_.status = status; }
    // A new total: the difference counts as a won, lost or drawn hand.
    void SetScore(std::int32_t score);

    // Answers only the two match interface ids; any other id gives null and E_NOINTERFACE, and no
    // reference is added either way.
    std::int32_t QueryInterface(const GUID& id, void** out) override;
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }

    std::uint32_t GetUserID() override { return setup_.userId; }
    // Accounts fall back to the nickname when empty.
    const char* GetAccounts() override { return (setup_.accounts.empty() ? setup_.nickname : setup_.accounts).c_str(); }
    const char* GetNickName() override { return setup_.nickname.c_str(); }
    // A display id of 0 means the user id is shown instead.
    std::uint32_t GetDisplayID() override { return setup_.displayId != 0 ? setup_.displayId : setup_.userId; }
    std::uint32_t GetFaceID() override { return setup_.faceId; }
    std::int32_t GetMemberOrder() override { return setup_.memberOrder; }
    std::uint32_t GetCustomFaceKey() override { return setup_.customFaceKey; }
    std::int64_t GetGoldEggs() override { return setup_.goldEggs; }
    std::int64_t GetHappyBeans() override { return setup_.happyBeans; }
    const UserScoreRecord* GetUserScore() override { return &setup_.score; }
    std::uint16_t GetTableID() override { return setup_.tableId; }
    std::uint16_t GetChairID() override { return setup_.chair; }
    std::uint8_t GetUserStatus() override { return setup_.status; }
    std::uint32_t GetRegionKey() override { return setup_.regionKey; }
    // Always 0; the record has no history heading.
    std::int32_t GetHistoryHeading() override { return 0; }
    std::uint8_t GetAllowLookon() override { return setup_.allowLookon; }
    std::uint8_t GetAllowUserLookon() override { return setup_.allowUserLookon; }
    std::uint8_t IsLookonMode() override { return setup_.lookon; }
    std::uint32_t GetUserRank() override { return setup_.rank; }
    std::uint8_t GetGender() override { return setup_.gender; }
    std::uint32_t GetChatRights() override { return setup_.chatRights; }

    std::int32_t GetMatchValue() override { return setup_.matchValue; }
    std::uint32_t GetMatchStatusFlags() override { return setup_.matchStatusFlags; }

    // The match name is the nickname, and the match score is the same record as the user score.
    const char* GetMatchName() override { return setup_.nickname.c_str(); }
    const UserScoreRecord* GetMatchScore() override { return &setup_.score; }
    std::uint32_t GetMatchRank() override { return setup_.matchRank; }
    std::uint32_t GetTeamID() override { return setup_.teamId; }

private:
    KernelUserSetup setup_;
};
