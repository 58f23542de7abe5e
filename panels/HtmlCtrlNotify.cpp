/*
 * Turns text that a page supplies into PageSize notifications. A window-custom meta content is
 * read either as "width,height" or as '&'-joined "key=value" pieces. A sizing title is read only
 * as pieces. Numbers are the leading integer of a value, and sizes are clamped to plus or minus
 * 2^30. Keys are matched without case, and a later piece overrides an earlier one.
 */
#include "panels/HtmlCtrlNotify.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

// The leading integer of a text as the C library reads it; 0 when there is none. Pages
// write sizes, so anything beyond an int is cut to its range.
long long LeadingInteger(std::string_view text)
{
    // strtoll needs a null-terminated string, so the first 32 characters are copied.
    const std::string copy(text.substr(0, 32));
    return std::strtoll(copy.c_str(), nullptr, 10);
}

int ToInt(std::string_view text)
{
    const long long value = LeadingInteger(text);
    // A value such as "99999999999" becomes 1073741824.
    return static_cast<int>(std::clamp<long long>(value, -(1LL << 30), 1LL << 30));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast to unsigned char keeps tolower defined for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Calls `piece(key, value)` for every '&'-separated piece, split at its last or first '='.
template <typename Visit>
void ForEachPiece(std::string_view text, bool splitAtLast, Visit piece)
{
    while (true) {
        const std::size_t end = text.find('&');
        const std::string_view current = text.substr(0, end);
        // With "width=a=5", splitting at the last '=' gives key "width=a" and value "5". Splitting
        // at the first '=' gives key "width" and value "a=5", which reads as 0. A piece without
        // '=' is skipped.
        const std::size_t equals = splitAtLast ? current.rfind('=') : current.find('=');
        if (equals != std::string_view::npos)
            piece(current.substr(0, equals), current.substr(equals + 1));
        if (end == std::string_view::npos)
            return;
        // Empty pieces, as in "a&&b", are passed over.
        text.remove_prefix(end + 1);
    }
}

} // namespace

std::optional<HtmlCtrlNotify> HtmlCtrlNotify::FromWindowCustom(std::string_view content)
{
    if (content.empty())
        return std::nullopt;
    HtmlCtrlNotify notify;
    notify.code = PageSize;
    // A content without '&' always takes the comma form. "640,480" gives 640 and 480, "640" gives
    // height 0, and a lone "width=640" reads as width 0.
    if (content.find('&') == std::string_view::npos) {
        const std::size_t comma = content.find(',');
        notify.width = ToInt(content.substr(0, comma));
        notify.height = comma == std::string_view::npos ? 0 : ToInt(content.substr(comma + 1));
        return notify;
    }
    ForEachPiece(content, true, [&notify](std::string_view key, std::string_view value) {
        if (EqualsIgnoringCase(key, "width"))
            notify.width = ToInt(value);
        else if (EqualsIgnoringCase(key, "height"))
            notify.height = ToInt(value);
        else if (EqualsIgnoringCase(key, "addStyle"))
            notify.addStyle = static_cast<std::uint32_t>(LeadingInteger(value)) & BorderStyle;
        else if (EqualsIgnoringCase(key, "removeStyle"))
            notify.removeStyle = static_cast<std::uint32_t>(LeadingInteger(value)) & BorderStyle;
        else if (EqualsIgnoringCase(key, "hScroll"))
            notify.hScroll = LeadingInteger(value) != 0;
        else if (EqualsIgnoringCase(key, "vScroll"))
            notify.vScroll = LeadingInteger(value) != 0;
    });
    return notify;
}

std::optional<HtmlCtrlNotify> HtmlCtrlNotify::FromSizingTitle(std::string_view title)
{
    HtmlCtrlNotify notify;
    notify.code = PageSize;
    // Title-driven sizes turn the vertical scroll bar off.
    notify.vScroll = false;
    ForEachPiece(title, false, [&notify](std::string_view key, std::string_view value) {
        if (EqualsIgnoringCase(key, "width"))
            notify.width = ToInt(value);
        else if (EqualsIgnoringCase(key, "height"))
            notify.height = ToInt(value);
    });
    // Both sizes must be nonzero, but negative ones pass.
    if (notify.width == 0 || notify.height == 0)
        return std::nullopt;
    return notify;
}
