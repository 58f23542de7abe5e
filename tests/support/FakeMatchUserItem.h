#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"
#include "tests/support/FakeUserItem.h"

namespace testing_support {

// A player of a match room: the user item and, on the same object as the kernel gives them,
// its match record (score record, rank, team) and match status flags.
class FakeMatchUserItem : public FakeUserItem, public IMatchUserItem, public IMatchUserStatus {
public:
    FakeMatchUserItem(std::uint32_t id, std::string name) : FakeUserItem(id, std::move(name)) {}

    std::int32_t QueryInterface(const GUID& id, void** out) override
    {
        if (id == IID_IMatchUserItem)
            *out = static_cast<IMatchUserItem*>(this);
        else if (id == IID_IMatchUserStatus)
            *out = static_cast<IMatchUserStatus*>(this);
        else
            *out = nullptr;
        return *out != nullptr ? 0 : -1;
    }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }

    const char* GetMatchName() override { return GetNickName(); }
    const UserScoreRecord* GetMatchScore() override { return &matchScore; }
    std::uint32_t GetMatchRank() override { return matchRank; }
    std::uint32_t GetTeamID() override { return teamId; }
    std::int32_t GetMatchValue() override { return matchValue; }
    std::uint32_t GetMatchStatusFlags() override { return flags; }

    UserScoreRecord matchScore{0, 0, 0, 0, 0, 0};
    std::uint32_t matchRank = 0;
    std::uint32_t teamId = 0;
    std::int32_t matchValue = 0;
    std::uint32_t flags = 0;
};

} // namespace testing_support
