#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What the browser control tells its dialog: a size the page asks for, a failed
// navigation, a finished document, or one of the page's two closing calls.
struct HtmlCtrlNotify {
    enum Code : int { PageSize = 1, NavigateError = 2, DocumentComplete = 3, CloseWindow = 4, EndDialog = 5 };
    // The one window style bit a page may change: the border (without it the dialog is
    // frameless).
    static constexpr std::uint32_t BorderStyle = 0x00800000;

    int code = 0;
    int width = 0;
    int height = 0;
    std::uint32_t addStyle = 0;
    std::uint32_t removeStyle = 0;
    bool hScroll = false;
    bool vScroll = true;

    // The content of a page's "window-custom" meta element: "width,height", or pieces
    // "key=value" joined by '&' (width, height, addStyle, removeStyle, hScroll, vScroll, any
    // case). Nothing for an empty content. Style bits other than the border are dropped.
    static std::optional<HtmlCtrlNotify> FromWindowCustom(std::string_view content);
    // A page title of "width=..&height=.." pieces asks for that size when both are nonzero.
    static std::optional<HtmlCtrlNotify> FromSizingTitle(std::string_view title);
};
