/*
 * A client user item whose identity comes from the constructor and whose other answers are fixed:
 * the id serves as both user and display id, the name as both account and nickname, and the status
 * defaults to playing. Every instance reports table 1 and chair 0, whatever seat a test gives it,
 * and declines every interface query. The match fake derives from it and answers its own
 * interfaces.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "interfaces/IClientUserItem.h"

namespace testing_support {

// A seated player as the kernel would hand it over, for tests and benchmarks of the table.
class FakeUserItem : public IClientUserItem {
public:
    FakeUserItem(std::uint32_t id, std::string name, std::uint8_t status = US_PLAYING)
        : id_(id), name_(std::move(name)), status_(status)
    {
    }
    // Tests own their fakes through this type, the match users' fakes included.
    virtual ~FakeUserItem() = default;

    // Sets the output to null and returns -1 for any interface id, so a caller asking a plain fake
    // for a match interface gets nothing.
    std::int32_t QueryInterface(const GUID&, void** out) override
    {
        *out = nullptr;
        return -1;
    }
    std::uint32_t GetUserID() override { return id_; }
    const char* GetAccounts() override { return name_.c_str(); }
    const char* GetNickName() override { return name_.c_str(); }
    std::uint32_t GetDisplayID() override { return id_; }
    std::uint32_t GetFaceID() override { return 0; }
    std::int32_t GetMemberOrder() override { return MEMBER_ORDER_NONE; }
    std::uint32_t GetCustomFaceKey() override { return 0; }
    std::int64_t GetGoldEggs() override { return 0; }
    std::int64_t GetHappyBeans() override { return 0; }
    // Points into the object, so the record stays readable only while the fake lives.
    const UserScoreRecord* GetUserScore() override { return &score_; }
    std::uint16_t GetTableID() override { return 1; }
    std::uint16_t GetChairID() override { return 0; }
    std::uint8_t GetUserStatus() override { return status_; }
    std::uint32_t GetRegionKey() override { return 0; }
    std::int32_t GetHistoryHeading() override { return 0; }
    std::uint8_t GetAllowLookon() override { return 0; }
    std::uint8_t GetAllowUserLookon() override { return 0; }
    std::uint8_t IsLookonMode() override { return 0; }
    std::uint32_t GetUserRank() override { return 0; }
    std::uint8_t GetGender() override { return 0; }
    std::uint32_t GetChatRights() override { return CHAT_RIGHT_TALK; }

private:
    std::uint32_t id_;
    std::string name_;
    std::uint8_t status_;
    UserScoreRecord score_{1234, 0, 0, 0, 0, 0};
};

} // namespace testing_support
