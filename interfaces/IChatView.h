#pragma once

#include <cstdint>

// The chat view of the side panel as the message proxy sees it: it only ever appends
// coloured pieces of text. Implemented by the client; the proxy keeps no reference.
// Positions count characters (code points) from the first one written since the view was
// last cleared; a view that drops its oldest lines keeps counting from there, so a position
// names the same character for as long as the view holds it.
class IChatView {
public:
    // `text` is UTF-8; a link piece is shown as a link and reported back by position.
    virtual void AppendText(const char* text, std::uint32_t color, bool link) = 0;
    // The position after the last character written: the characters written since the view
    // was last cleared, dropped ones included; 0 again after the view was cleared.
    virtual std::int32_t TextLength() = 0;
    virtual void SetBackgroundColor(std::uint32_t color) = 0;
    // A picture file (an emotion) shown inline, counted as one character; false when it
    // cannot be shown (nothing is appended then).
    virtual bool AppendPicture(const char* file) = 0;
    // The position of the first character the view still holds: 0 until it drops old lines.
    virtual std::int32_t FirstPosition() = 0;

protected:
    ~IChatView() = default;
};
