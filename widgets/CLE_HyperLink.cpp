/*
 * A text link: SetLink builds a font from a name, a height and an underline flag and sizes the
 * component to the caption. Pointer enter and leave switch the drawing colour, and a left-button
 * release opens the address through platform::OpenUrlInBrowser.
 */
#include "widgets/CLE_HyperLink.h"

#include "cl/CL_FontDescription.h"
#include "cl/CL_GUIMessage.h"
#include "cl/CL_InputCodes.h"
#include "platform/OpenUrlInBrowser.h"
#include "widgets/CLE_Placement.h"

namespace {

constexpr int LinkMargin = 2;

} // namespace

CLE_HyperLink::CLE_HyperLink(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("CLE_HyperLink");
    func_render().set(this, &CLE_HyperLink::OnRender);
    func_process_message().set(this, &CLE_HyperLink::OnProcessMessage);
}

void CLE_HyperLink::SetLink(const std::string& caption, const std::string& address, const std::string& fontName,
                            std::uint16_t fontHeight, std::uint8_t underline)
{
    caption_ = caption;
    address_ = address;
    CL_FontDescription description;
    description.set_typeface_name(fontName);
    description.set_height(fontHeight);
    // The underline flag draws the caption underlined, as links are.
    description.set_underline(underline != 0);
    font_ = CL_Font(get_gc(), description);
    // If the font failed or the caption is empty, the geometry stays as it was.
    if (font_.is_null() || caption_.empty())
        return;
    const CL_Size size = font_.get_text_size(get_gc(), caption_);
    // For a 60 by 14 caption the rectangle runs from (-2,-2) to (62,16), 64 by 18, until MoveTo
    // places it.
    set_geometry(CL_Rect(-LinkMargin, -LinkMargin, size.width + LinkMargin, size.height + LinkMargin));
}

void CLE_HyperLink::SetColors(const CL_Color& normal, const CL_Color& hover)
{
    normal_ = normal;
    hover_colour_ = hover;
    request_repaint();
}

void CLE_HyperLink::MoveTo(const CL_Point& point)
{
    CLE_Placement::MoveTo(*this, point.x, point.y);
}

void CLE_HyperLink::OnProcessMessage(CL_GUIMessage& message)
{
    if (message.is_pointer()) {
        // Any pointer message other than enter, such as leave, clears the hover state.
        hover_ = message.get_pointer_type() == CL_GUIMessage::pointer_enter;
        request_repaint();
        message.set_consumed();
        return;
    }
    if (!message.is_input())
        return;
    const CL_InputEvent& event = message.get_event();
    // The link opens on release, not on press, and the input message is not consumed here.
    if (event.is_pointer() && event.type == CL_InputEvent::released && event.id == CL_MOUSE_LEFT && !address_.empty())
        Open();
}

void CLE_HyperLink::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    if (font_.is_null() || caption_.empty())
        return;
    const CL_Color colour = hover_ ? hover_colour_ : normal_;
    // A baseline one font height down keeps the caption inside the rectangle, starting at its top.
    font_.draw_text(gc, 0.0f, static_cast<float>(font_.get_font_metrics().get_height()), caption_, CL_Colorf(colour));
}

void CLE_HyperLink::Open() const
{
    platform::OpenUrlInBrowser(address_);
}
