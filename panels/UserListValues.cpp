/*
 * Turns the kernel's user items into the player list's cell texts, picture indexes and row order.
 * Each value reads the user item and, through the kernel, the own user and the room's rule flags.
 * Where the room hides values, a user's table, score, happy beans and match rank read as "0" for
 * everyone but the own user, and his id reads 0 unless the own user is privileged. Compare looks
 * both users up by id and hands them to the item overload. That overload places the own user, the
 * own table and players ahead of watchers, then CompareByKey applies the chosen column and
 * direction.
 */
#include "panels/UserListValues.h"

#include "interfaces/IMatchUserItem.h"
#include "interfaces/IMatchUserStatus.h"
#include "interfaces/ServerAttribute.h"
#include "panels/UserListColumns.h"
#include "platform/GbkCodec.h"

#include <cstdio>
#include <cstring>

namespace {

// A member order of this value sorts as 0, the same as no membership.
constexpr std::int32_t MemberOrderCountedAsNone = -50;
// Rates below this many per cent show as empty text.
constexpr double SmallestRate = 0.01;

template <class Value>
int Sign(Value first, Value second)
{
    // Only operator< is used, so any ordered type works: -1, 0 or 1 as first is below, equal to or
    // above second.
    return first < second ? -1 : second < first ? 1 : 0;
}

std::int32_t SortLevel(IClientUserItem& user)
{
    const std::int32_t level = user.GetMemberOrder();
    return level == MemberOrderCountedAsNone ? 0 : level;
}

double Share(std::int32_t count, std::int32_t total)
{
    // Without games the share is 0 rather than a division by zero, so users with no games tie.
    return total > 0 ? static_cast<double>(count) / total : 0.0;
}

template <class Interface>
Interface* Query(IClientUserItem& user, const GUID& id)
{
    void* out = nullptr;
    // A negative result means the user item lacks the interface, and the out pointer is then not
    // used.
    return user.QueryInterface(id, &out) >= 0 ? static_cast<Interface*>(out) : nullptr;
}

std::string Number(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

int StatusPicture(std::uint8_t status, int count)
{
    // The offline bit picks the last picture of the strip whatever the low state bits are; an
    // empty strip has none.
    if ((status & US_OFFLINE_FLAG) != 0)
        return count > 0 ? count - 1 : -1;
    // The low nibble is the state, and state 2 is picture 0. Example: status 0x13 with 5 pictures
    // gives 3 - 2 = 1; status 0x01 gives -1.
    const int index = (status & 0x0F) - 2;
    return index >= 0 && index < count ? index : -1;
}

int StatusImage(std::uint8_t status)
{
    // Example: status 3 gives 2; a zero status maps to 0 instead of -1.
    return status == 0 ? 0 : status - 1;
}

int MemberLevelPicture(std::int32_t level, int count)
{
    // Levels below 1 or past 6 get no picture, nor does a level past the strip: level 3 in a strip
    // of 3 gives -1.
    return level >= 1 && level <= 6 && level < count ? level : -1;
}

std::int32_t TotalGames(const UserScoreRecord& score)
{
    return score.lWinCount + score.lLostCount + score.lDrawCount + score.lFleeCount;
}

std::string RateText(std::int32_t count, std::int32_t total)
{
    if (count <= 0 || total <= 0)
        return {};
    // Example: 1 win of 3 games gives 33.33 and the text "33.33%"; 1 of 20000 gives 0.005, below
    // SmallestRate, so the text is empty.
    const double rate = count * 100.0 / total;
    if (rate < SmallestRate)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f%%", rate);
    return text;
}

IClientUserItem* UserListValues::Me() const
{
    // Null without a kernel, or when the kernel returns no own user.
    return kernel_ != nullptr ? kernel_->GetMeUserItem() : nullptr;
}

bool UserListValues::IsMe(IClientUserItem& user) const
{
    IClientUserItem* me = Me();
    // Users are matched by user id, not by pointer, so another item for the same user still counts
    // as the own user.
    return me != nullptr && me->GetUserID() == user.GetUserID();
}

std::uint32_t UserListValues::RoomFlags() const
{
    const ServerAttribute* room = kernel_ != nullptr ? kernel_->GetServerAttribute() : nullptr;
    // 0 without a kernel or room attribute, so no rule flag is set and nothing is hidden.
    return room != nullptr ? room->dwServerRule : 0;
}

bool UserListValues::HidesValuesOf(IClientUserItem& user) const
{
    // The own user's values are never hidden from himself.
    return (RoomFlags() & SERVER_RULE_HIDE_USER_VALUES) != 0 && !IsMe(user);
}

std::uint32_t UserListValues::DisplayId(IClientUserItem& user) const
{
    IClientUserItem* me = Me();
    // A privileged own user still sees real ids where the room hides values.
    if (HidesValuesOf(user) && (me == nullptr || me->GetMemberOrder() != MEMBER_ORDER_PRIVILEGED))
        return 0;
    const std::uint32_t displayId = user.GetDisplayID();
    // A display id of 0 falls back to the user id.
    return displayId != 0 ? displayId : user.GetUserID();
}

std::string UserListValues::LevelName(IClientUserItem& user) const
{
    if (rankManager_ == nullptr)
        return {};
    // The value the level comes from follows the server type: gold eggs, happy beans, or the score
    // for every other type.
    const std::int64_t value = serverType_ == SERVER_TYPE_GOLD_EGGS     ? user.GetGoldEggs()
                               : serverType_ == SERVER_TYPE_HAPPY_BEANS ? user.GetHappyBeans()
                                                                        : user.GetUserScore()->lScore;
    // Zeroed and read with strnlen, so a name that fills the buffer without a terminator stays in
    // bounds; a false return from the rank manager gives empty text.
    char name[128] = {};
    return rankManager_->GetLevelName(value, name, sizeof name) ? std::string(name, strnlen(name, sizeof name))
                                                                : std::string();
}

std::string UserListValues::MatchRankText(IClientUserItem& user) const
{
    auto* match = Query<IMatchUserItem>(user, IID_IMatchUserItem);
    if (match == nullptr)
        return {};
    auto* status = Query<IMatchUserStatus>(user, IID_IMatchUserStatus);
    // The placeholder replaces the rank only when a placeholder is set and the user's match status
    // flags and rank are both 0; without the status interface the number is shown.
    if (status != nullptr && status->GetMatchStatusFlags() == 0 && match->GetMatchRank() == 0
        && !rankPlaceholder_.empty())
        return rankPlaceholder_;
    // Hidden rows show "0" instead of the rank, as the other hidden cells do.
    return HidesValuesOf(user) ? "0" : Number(match->GetMatchRank());
}

std::string UserListValues::ColumnText(IClientUserItem& user, std::uint16_t columnId) const
{
    const UserScoreRecord& score = *user.GetUserScore();
    // Computed once; only the table, score, match score and happy beans cells use it, so counts
    // and rates always show.
    const bool hidden = HidesValuesOf(user);
    switch (columnId) {
    case ColumnDisplayId:
        return Number(DisplayId(user));
    case ColumnName:
        return user.GetNickName();
    case ColumnTable:
        if (hidden)
            return "0";
        // Tables show 1-based, so table id 0 reads "1"; a user at no table gets empty text.
        return user.GetTableID() == INVALID_TABLE ? std::string() : Number(user.GetTableID() + 1);
    case ColumnWins:
        return Number(score.lWinCount);
    case ColumnLosses:
        return Number(score.lLostCount);
    case ColumnDraws:
        return Number(score.lDrawCount);
    case ColumnFlees:
        return Number(score.lFleeCount);
    case ColumnWinRate:
        return RateText(score.lWinCount, TotalGames(score));
    case ColumnFleeRate:
        return RateText(score.lFleeCount, TotalGames(score));
    case ColumnGoldEggs:
        return Number(user.GetGoldEggs());
    case ColumnScore:
    case ColumnMatchScore:
        return hidden ? "0" : Number(score.lScore);
    case ColumnTotalGames:
        return Number(TotalGames(score));
    case ColumnLevelName:
        return LevelName(user);
    case ColumnHappyBeans:
        return hidden ? "0" : Number(user.GetHappyBeans());
    case ColumnWatching: {
        // A watcher's cell names the user the kernel returns for the watcher's chair; players, and
        // watchers without such an item, get empty text.
        IClientUserItem* player =
            user.IsLookonMode() != 0 && kernel_ != nullptr ? kernel_->GetUserItem(user.GetChairID()) : nullptr;
        return player != nullptr ? player->GetNickName() : std::string();
    }
    case ColumnMatchRank:
        return MatchRankText(user);
    // Unknown column ids give empty text.
    default:
        return {};
    }
}

int UserListValues::Compare(std::uint32_t firstId, std::uint32_t secondId, std::uint16_t sortKey, bool ascending) const
{
    // With no kernel, or with either id not found, the pair compares equal.
    if (kernel_ == nullptr)
        return 0;
    IClientUserItem* first = kernel_->SearchUserItem(firstId);
    IClientUserItem* second = kernel_->SearchUserItem(secondId);
    if (first == nullptr || second == nullptr)
        return 0;
    return Compare(*first, *second, sortKey, ascending);
}

int UserListValues::Compare(IClientUserItem& first, IClientUserItem& second, std::uint16_t sortKey,
                            bool ascending) const
{
    IClientUserItem* me = Me();
    // Without an own user nothing is ordered. The same user id on both sides is equal, as the
    // order requires.
    if (me == nullptr || first.GetUserID() == second.GetUserID())
        return 0;
    if (IsMe(first) || IsMe(second))
        return IsMe(first) ? -1 : 1;
    const std::uint16_t myTable = me->GetTableID();
    // The own table wins only when the own user sits at a table and the two users sit at different
    // tables. If both or neither are at it, the next rule decides.
    if (myTable != INVALID_TABLE && first.GetTableID() != second.GetTableID()) {
        if (first.GetTableID() == myTable)
            return -1;
        if (second.GetTableID() == myTable)
            return 1;
    }
    const bool firstWatches = first.IsLookonMode() != 0;
    // Players come before watchers in both directions.
    if (firstWatches != (second.IsLookonMode() != 0))
        return firstWatches ? 1 : -1;
    return CompareByKey(first, second, sortKey, ascending);
}

int UserListValues::CompareByKey(IClientUserItem& first, IClientUserItem& second, std::uint16_t sortKey,
                                 bool ascending) const
{
    const UserScoreRecord& a = *first.GetUserScore();
    const UserScoreRecord& b = *second.GetUserScore();
    // d holds the ascending result, and the direction flips it at the end; the early returns below
    // skip the flip.
    int d = 0;
    switch (sortKey) {
    case ColumnDisplayId:
        d = Sign(DisplayId(first), DisplayId(second));
        break;
    case ColumnMemberLevel:
        d = Sign(SortLevel(first), SortLevel(second));
        break;
    case ColumnName:
        // A higher level goes first whatever the direction; names only order equal levels.
        if (SortLevel(first) != SortLevel(second))
            return SortLevel(first) > SortLevel(second) ? -1 : 1;
        // Compared as GBK bytes by the platform codec.
        d = platform::GbkCodec::Compare(first.GetNickName(), second.GetNickName());
        break;
    case ColumnStatus:
        d = Sign(first.GetUserStatus(), second.GetUserStatus());
        break;
    case ColumnTable:
        d = Sign(first.GetTableID(), second.GetTableID());
        break;
    case ColumnWins:
        d = Sign(a.lWinCount, b.lWinCount);
        break;
    case ColumnLosses:
        d = Sign(a.lLostCount, b.lLostCount);
        break;
    case ColumnDraws:
        d = Sign(a.lDrawCount, b.lDrawCount);
        break;
    case ColumnFlees:
        d = Sign(a.lFleeCount, b.lFleeCount);
        break;
    case ColumnWinRate:
        // Compared as fractions, so users with no games tie at 0.
        d = Sign(Share(a.lWinCount, TotalGames(a)), Share(b.lWinCount, TotalGames(b)));
        break;
    case ColumnFleeRate:
        d = Sign(Share(a.lFleeCount, TotalGames(a)), Share(b.lFleeCount, TotalGames(b)));
        break;
    case ColumnGoldEggs:
        d = Sign(first.GetGoldEggs(), second.GetGoldEggs());
        break;
    case ColumnScore:
    // A level name sorts by the score whatever the server type.
    case ColumnLevelName:
    case ColumnMatchScore:
        d = Sign(a.lScore, b.lScore);
        break;
    case ColumnTotalGames:
        d = Sign(TotalGames(a), TotalGames(b));
        break;
    case ColumnMatchRank: {
        auto* firstMatch = Query<IMatchUserItem>(first, IID_IMatchUserItem);
        auto* secondMatch = Query<IMatchUserItem>(second, IID_IMatchUserItem);
        const std::uint32_t firstRank = firstMatch != nullptr ? firstMatch->GetMatchRank() : 0;
        const std::uint32_t secondRank = secondMatch != nullptr ? secondMatch->GetMatchRank() : 0;
        // Without a rank a user goes last whatever the direction.
        if (firstRank == 0 || secondRank == 0)
            return Sign(firstRank == 0, secondRank == 0);
        // The arguments are swapped, so with ascending a larger rank number comes first.
        d = Sign(secondRank, firstRank);
        break;
    }
    default:
        // Unknown keys compare equal in both directions.
        return 0;
    }
    return ascending ? d : -d;
}
