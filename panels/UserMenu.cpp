/*
 * Builds the player list's user menu for one user and decides what choosing the kick entry comes
 * to. The menu opens with the user's name, display id and member word, then his counts and rates,
 * with separators between. Users other than the own user add kick and hurry entries, every user
 * gets the net speed entry, and lookon entries appear only for a user on the own user's chair.
 * DecideKick checks the room rule first, then the own user's level against the other's, then
 * whether the other is playing.
 */
#include "panels/UserMenu.h"

#include "interfaces/ServerAttribute.h"
#include "panels/UserListValues.h"

#include <cstdio>

namespace {

constexpr std::int32_t FirstMemberLevel = 1;
constexpr std::int32_t LastMemberLevel = 6;
constexpr std::uint8_t StatusMask = 0x0F;

const char* LevelWord(std::int32_t level)
{
    // Member orders other than none, 1 to 6 and guest get an empty word.
    if (level == MEMBER_ORDER_NONE)
        return "普通玩家";
    if (level >= FirstMemberLevel && level <= LastMemberLevel)
        return "会员";
    return level == MEMBER_ORDER_GUEST ? "游客" : "";
}

// A share in per cent for the menu: 0 without games or below 0.01.
double MenuRate(std::int32_t count, std::int32_t total)
{
    // Example: 1 flee in 20000 games is 0.005 per cent, below 0.01, so the menu shows 0.00.
    const double rate = count > 0 && total > 0 ? count * 100.0 / total : 0.0;
    return rate < 0.01 ? 0.0 : rate;
}

template <class... Values>
std::string Format(const char* format, Values... values)
{
    // snprintf cuts text past 511 bytes and always ends the buffer with a terminator.
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string RateLine(IClientUserItem& user, std::uint16_t serverType)
{
    const UserScoreRecord& score = *user.GetUserScore();
    const std::int32_t total = TotalGames(score);
    const double win = MenuRate(score.lWinCount, total);
    const double flee = MenuRate(score.lFleeCount, total);
    // The third figure follows the server type: gold eggs, happy beans, or the score for every
    // other type.
    switch (serverType) {
    case SERVER_TYPE_GOLD_EGGS:
        return Format("胜率：%5.2f%%  逃跑：%5.2f%%  金蛋：%lld", win, flee, static_cast<long long>(user.GetGoldEggs()));
    case SERVER_TYPE_HAPPY_BEANS:
        return Format("胜率：%5.2f%%  逃跑：%5.2f%%  欢乐豆：%lld", win, flee,
                      static_cast<long long>(user.GetHappyBeans()));
    default:
        return Format("胜率：%5.2f%%  逃跑：%5.2f%%  积分：%ld", win, flee, static_cast<long>(score.lScore));
    }
}

const char* KickText(std::uint8_t gender)
{
    // Any gender value other than the two named gets the neutral wording.
    return gender == GENDER_MALE     ? "请他离开(会员特权)"
           : gender == GENDER_FEMALE ? "请她离开(会员特权)"
                                     : "请该玩家离开(会员特权)";
}

} // namespace

bool OffersUserMenu(std::uint32_t roomFlags, IClientUserItem* me)
{
    // Without an own user, a room that hides values offers no menu.
    return (roomFlags & SERVER_RULE_HIDE_USER_VALUES) == 0
        || (me != nullptr && me->GetMemberOrder() == MEMBER_ORDER_PRIVILEGED);
}

std::vector<UserMenuEntry> BuildUserMenu(const UserMenuRequest& request)
{
    IClientUserItem& user = *request.user;
    const UserScoreRecord& score = *user.GetUserScore();
    std::vector<UserMenuEntry> menu{
        {MenuUserName, Format("%s[%u]    %s", user.GetNickName(), request.displayId, LevelWord(user.GetMemberOrder()))},
        {MenuSeparator, {}},
        {MenuUserCounts, Format("胜：%ld  负：%ld  和：%ld  总局数：%ld", static_cast<long>(score.lWinCount),
                                static_cast<long>(score.lLostCount), static_cast<long>(score.lDrawCount),
                                static_cast<long>(TotalGames(score)))},
        {MenuUserRates, RateLine(user, request.serverType)},
        {MenuSeparator, {}},
    };
    IClientUserItem* me = request.me;
    // Self is matched by user id; without an own user every user counts as someone else.
    const bool isMe = me != nullptr && me->GetUserID() == user.GetUserID();
    if (!isMe) {
        menu.push_back({MenuKick, KickText(user.GetGender())});
        menu.push_back({MenuSeparator, {}});
        menu.push_back({MenuHurry, "呼叫用户"});
    }
    menu.push_back({MenuNetSpeed, "测试网速"});
    // Lookon entries need both users on one chair. The own user's own menu, a missing own user and
    // a user on another chair stop here.
    if (isMe || me == nullptr || me->GetChairID() != user.GetChairID())
        return menu;
    const bool iWatch = me->IsLookonMode() != 0;
    const bool userWatches = user.IsLookonMode() != 0;
    const std::string name = user.GetNickName();
    // A playing own user gets a toggle for a user watching his chair: forbid when that user's
    // allow-lookon value is set, allow when it is 0.
    if (!iWatch && userWatches) {
        if (user.GetAllowLookon() != 0)
            menu.push_back({MenuForbidLookon, "禁止 [ " + name + " ] 旁观"});
        else
            menu.push_back({MenuAllowLookon, "允许 [ " + name + " ] 旁观"});
    }
    // A watching own user whose allow-lookon value is 0 may ask the player on his chair, but only
    // when the request carries a positive lookon allowance.
    if (iWatch && me->GetAllowLookon() == 0 && !userWatches && request.lookonAllowance > 0)
        menu.push_back({MenuRequestLookon, "请求旁观"});
    return menu;
}

KickDecision DecideKick(std::uint32_t roomFlags, IClientUserItem* me, IClientUserItem* user)
{
    using Action = KickDecision::Action;
    // The room rule comes first, so even a null user, or the own user himself, gets the room's
    // message.
    if ((roomFlags & SERVER_RULE_FORBID_KICK) != 0)
        return {Action::Tell, "该房间禁止踢人"};
    // No user, no own user, or the own user himself comes to Nothing.
    if (user == nullptr || me == nullptr || user->GetUserID() == me->GetUserID())
        return {};
    const std::int32_t myLevel = me->GetMemberOrder();
    if (myLevel == MEMBER_ORDER_GUEST)
        return {Action::Tell, "游客无法踢人"};
    if (myLevel == MEMBER_ORDER_NONE)
        return {Action::OfferMembership, "非会员无法踢人,是否现在加入会员"};
    // The own level must be strictly higher, so users of equal level cannot kick each other.
    if (myLevel <= user->GetMemberOrder())
        return {Action::Tell, "无法踢出该玩家"};
    // Only the low state bits are compared, so flag bits above them, such as the offline bit, do
    // not mask a playing state.
    if ((user->GetUserStatus() & StatusMask) == US_PLAYING)
        return {Action::Tell, "不能踢正在游戏中的玩家"};
    return {Action::Kick, {}};
}
