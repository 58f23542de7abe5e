#pragma once

#include "interfaces/IClientKernel.h"
#include "interfaces/IGameRankManager.h"

#include <cstdint>
#include <string>

// What the player list shows of a user and in which order its rows stand, read from the
// kernel's user items. Without a kernel every text is empty and every pair compares equal.
class UserListValues {
public:
    UserListValues(IClientKernel* kernel, std::uint16_t serverType) : kernel_(kernel), serverType_(serverType) {}

    void SetKernel(IClientKernel* kernel) { kernel_ = kernel; }
    IClientKernel* Kernel() const { return kernel_; }
    void SetServerType(std::uint16_t serverType) { serverType_ = serverType; }
    std::uint16_t ServerType() const { return serverType_; }
    void SetRankManager(IGameRankManager* rankManager) { rankManager_ = rankManager; }
    void SetRankPlaceholder(std::string text) { rankPlaceholder_ = std::move(text); }

    // The id shown for a user: 0 where the room hides other users' values from a user who
    // is not privileged, else the user's display id (his user id when he has none).
    std::uint32_t DisplayId(IClientUserItem& user) const;
    bool HidesValuesOf(IClientUserItem& user) const;
    std::string ColumnText(IClientUserItem& user, std::uint16_t columnId) const;

    // Negative when the first user's row goes first, 0 when the two rows are equal for
    // this key (always so for the same user), positive otherwise. A strict weak order for
    // every key and direction: the own user first, then users at the own table, players
    // before watchers, then the key (names by their GBK bytes).
    int Compare(std::uint32_t firstId, std::uint32_t secondId, std::uint16_t sortKey, bool ascending) const;
    // The same for two users already looked up.
    int Compare(IClientUserItem& first, IClientUserItem& second, std::uint16_t sortKey, bool ascending) const;

private:
    IClientUserItem* Me() const;
    bool IsMe(IClientUserItem& user) const;
    std::uint32_t RoomFlags() const;
    int CompareByKey(IClientUserItem& first, IClientUserItem& second, std::uint16_t sortKey, bool ascending) const;
    std::string LevelName(IClientUserItem& user) const;
    std::string MatchRankText(IClientUserItem& user) const;

    IClientKernel* kernel_;
    std::uint16_t serverType_;
    IGameRankManager* rankManager_ = nullptr;
    std::string rankPlaceholder_;
};

// The picture of a status in a strip of `count` pictures: the last one for a user whose
// status has bit 0x10, else the state's picture (state 2 the first); -1 for none.
int StatusPicture(std::uint8_t status, int count);
// A row's own picture in the status strip, the list's small pictures, kept with the row as the
// platform's lists keep their item picture: the status byte minus 1, 0 for a zero status. The
// rows draw their status column by StatusPicture; nothing draws this one.
int StatusImage(std::uint8_t status);
// The picture of a member level 1 to 6 in a strip of `count` pictures; -1 for none.
int MemberLevelPicture(std::int32_t level, int count);

// Hands played as the lists and the user menu count them: wins, losses, draws and flees.
std::int32_t TotalGames(const UserScoreRecord& score);
// A share of the games in per cent as "%5.2f%%"; empty when the count is 0 or the share is
// below 0.01.
std::string RateText(std::int32_t count, std::int32_t total);
