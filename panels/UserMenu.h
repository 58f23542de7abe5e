#pragma once

#include "interfaces/IClientUserItem.h"

#include <cstdint>
#include <string>
#include <vector>

// The commands of the player list's user menu.
enum UserMenuCommand : std::uint32_t {
    MenuSeparator = 0,
    MenuUserName = 1,
    MenuUserCounts = 2,
    MenuUserRates = 3,
    MenuAllowLookon = 1127,
    MenuForbidLookon = 1128,
    MenuKick = 1129,
    MenuHurry = 1131,
    MenuNetSpeed = 1135,
    MenuRequestLookon = 1136,
};

struct UserMenuEntry {
    std::uint32_t command;
    std::string text;  // plain text: a '&' in a name is a literal '&'
};

// The menu for one user of the list, as the own user sees it.
struct UserMenuRequest {
    IClientUserItem* me = nullptr;
    IClientUserItem* user = nullptr;
    std::uint32_t displayId = 0;
    std::uint16_t serverType = 0;
    int lookonAllowance = 0;
};

// Offered only where the room shows users' values, or to a privileged user.
bool OffersUserMenu(std::uint32_t roomFlags, IClientUserItem* me);
std::vector<UserMenuEntry> BuildUserMenu(const UserMenuRequest& request);

// What a kick from the menu comes to.
struct KickDecision {
    enum class Action { Nothing, Tell, OfferMembership, Kick } action = Action::Nothing;
    std::string text;
};
KickDecision DecideKick(std::uint32_t roomFlags, IClientUserItem* me, IClientUserItem* user);
