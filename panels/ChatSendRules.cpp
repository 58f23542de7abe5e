#include "panels/ChatSendRules.h"

#include "view/GbkTextCut.h"

#include <algorithm>

std::string_view ChatSendRules::ReadInput(std::string_view utf8)
{
    return utf8.substr(0, GbkTextCut::PrefixBytes(utf8, InputLimit));
}

ChatSendRules::Line ChatSendRules::Check(std::string_view line)
{
    if (line.empty())
        return Line::Empty;
    if (GbkTextCut::Units(line) > LineLimit)
        return Line::TooLong;
    // '/' is never part of a double-byte GBK character: its count is the same in both texts.
    if (static_cast<std::size_t>(std::count(line.begin(), line.end(), '/')) > SlashLimit)
        return Line::TooManySlashes;
    return Line::Send;
}

bool ChatSendRules::PassInterval(std::uint32_t nowMs)
{
    if (lastSendMs_ && nowMs - *lastSendMs_ < IntervalMs)
        return false;
    lastSendMs_ = nowMs;
    return true;
}
