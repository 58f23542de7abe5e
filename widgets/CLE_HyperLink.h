#pragma once

#include <cstdint>
#include <string>

#include "cl/CL_Color.h"
#include "cl/CL_Font.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_Point.h"

class CL_GraphicContext;
class CL_GUIMessage;

// A text link that opens its web address in the user's browser (the program's one opener)
// when the left button is released over it, drawn in its hover colour while the pointer is
// over it.
class CLE_HyperLink : public CL_GUIComponent {
public:
    explicit CLE_HyperLink(CL_GUIComponent* parent);

    // The link's rectangle becomes the caption's size widened by 2 pixels on every side;
    // the owner then moves it with MoveTo.
    void SetLink(const std::string& caption, const std::string& address, const std::string& fontName,
                 std::uint16_t fontHeight, std::uint8_t underline);
    void SetColors(const CL_Color& normal, const CL_Color& hover);
    void MoveTo(const CL_Point& point);
    bool IsHover() const { return hover_; }
    const std::string& GetAddress() const { return address_; }

    virtual void OnProcessMessage(CL_GUIMessage& message);
    virtual void OnRender(CL_GraphicContext& gc, const CL_Rect& clip);

private:
    void Open() const;

    std::string caption_;
    std::string address_;
    bool hover_ = false;
    CL_Color normal_ = CL_Color(0, 255, 0, 255);
    CL_Color hover_colour_ = CL_Color(255, 255, 0, 255);
    CL_Font font_;
};
