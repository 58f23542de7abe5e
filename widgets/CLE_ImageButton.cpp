/*
 * A button drawn from a horizontal image strip cut into equal cells and sized to one cell.
 * RenderButton picks the cell from the pressed, hover and focus state, or uses the last cell when
 * disabled, then draws the caption and an optional sprite. OnProcessMessage turns the left button,
 * Enter and Space into a press and a release. A release first tries the FuncGlobalClicked hook,
 * shared by all buttons, with the button's id name, and falls back to clicked_ only when the hook
 * does not handle it. Arrow keys move focus, pointer moves show a delayed tooltip, and guards stop
 * work once a callback deletes the button.
 */
#include "widgets/CLE_ImageButton.h"

#include "cl/CL_GUIManager.h"
#include "cl/CL_GUIMessage.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_InputCodes.h"
#include "cl/CL_ToolTip.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_Placement.h"
#include "widgets/CLE_Notify.h"

namespace {

// Cell positions in the strip; FocusedCell is used only for five-cell strips.
constexpr int NormalCell = 0;
constexpr int HoverCell = 1;
constexpr int PressedCell = 2;
constexpr int FocusedCell = 3;
constexpr int CaptionBaselineRaise = 2;

} // namespace

CLE_ImageButton::CLE_ImageButton(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("CLE_ImageButton");
    // Local focus lets the arrow and activation keys reach this button, and the doubleclick events
    // it handles need double clicks enabled.
    set_focus_policy(focus_local);
    set_double_click_enabled(true);
    func_render().set(this, &CLE_ImageButton::OnRender);
    func_process_message().set(this, &CLE_ImageButton::OnProcessMessage);
    func_resized().set(this, &CLE_ImageButton::OnResized);
}

CLE_ImageButton::~CLE_ImageButton() = default;

CLE_ImageButton::ClickHook& CLE_ImageButton::FuncGlobalClicked()
{
    // A function-local static, made on first use and shared by every button.
    static ClickHook hook;
    return hook;
}

// Drawing ------------------------------------------------------------------------------

void CLE_ImageButton::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    RenderButton(gc, isPressed_, CaptionColour(), true);
}

void CLE_ImageButton::RenderButton(CL_GraphicContext& gc, bool showsPressed, const CL_Color& captionColour,
                                   bool drawsSprite)
{
    if (image_.is_null() || cellWidth_ == 0 || cellHeight_ == 0)
        return;
    // A disabled button always shows the strip's last cell. For a 250-wide, five-cell strip, that
    // cell starts at x 200, while the enabled pressed cell starts at 2 × 50 = 100.
    const int sourceX = is_enabled() ? CellIndex(showsPressed) * cellWidth_ : image_.get_width() - cellWidth_;
    image_.draw(gc, CL_Rect(sourceX, 0, sourceX + cellWidth_, cellHeight_), CL_Rect(0, 0, cellWidth_, cellHeight_));
    if (!text_.empty())
        DrawCaption(gc, captionColour);
    const bool hiddenByHover = hideSpriteWhenHover_ && isHover_;
    if (drawsSprite && !sprite_.is_null() && spriteShown_ && !hiddenByHover)
        sprite_.draw(gc, 0, 0);
}

int CLE_ImageButton::CellIndex(bool showsPressed) const
{
    // Later checks override earlier ones, so pressed beats hover, hover beats focus, and focus
    // beats normal.
    int cell = NormalCell;
    if (has_focus() && imageType_ == ButtonImage_5s)
        cell = FocusedCell;
    if (isHover_)
        cell = HoverCell;
    if (showsPressed)
        cell = PressedCell;
    return cell;
}

void CLE_ImageButton::DrawCaption(CL_GraphicContext& gc, const CL_Color& colour)
{
    if (font_.is_null())
        font_ = CL_Font(gc, "宋体", 12);
    const CL_Size size = font_.get_text_size(gc, text_);
    // Centres the text, with y as the baseline. For an 80 by 24 button and 40 by 12 text, x is 20
    // and y is 12 + 6 − 2 = 16.
    const int x = get_width() / 2 - size.width / 2;
    const int y = get_height() / 2 + size.height / 2 - CaptionBaselineRaise;
    font_.draw_text(gc, static_cast<float>(x), static_cast<float>(y), text_, CL_Colorf(colour));
}

// Input --------------------------------------------------------------------------------

bool CLE_ImageButton::IsActivatingKey(const CL_InputEvent& event)
{
    // Pointer events count only for the left button; any other event counts for Enter or Space.
    if (event.is_pointer())
        return event.id == CL_MOUSE_LEFT;
    return event.id == CL_KEY_ENTER || event.id == CL_KEY_SPACE;
}

void CLE_ImageButton::OnProcessMessage(CL_GUIMessage& message)
{
    if (!is_enabled() || !is_visible()) {
        // Capture is given up only by buttons that use it.
        if (captureMouse_)
            ReleaseCaptureIfHeld();
        return;
    }
    const CLE_DeletionGuard guard(*this);
    if (message.is_input()) {
        const CL_InputEvent& event = message.get_event();
        // A release clicks only while isPressed_ is set, and leaving the button clears that flag.
        // A double click goes to doubleClicked_ when it is set; otherwise it counts as another
        // press, so the fast second click still fires on its release.
        if (IsActivatingKey(event) && event.type == CL_InputEvent::pressed)
            Press(message, captureMouse_);
        else if (IsActivatingKey(event) && event.type == CL_InputEvent::released && isPressed_)
            Release(message);
        else if (IsActivatingKey(event) && event.type == CL_InputEvent::released && captureMouse_)
            ReleaseCaptureIfHeld();  // pressed, left and let go outside: no click, but no stuck capture
        else if (IsActivatingKey(event) && event.type == CL_InputEvent::doubleclick && !doubleClicked_.is_null())
            CLE_Notify(doubleClicked_);
        else if (IsActivatingKey(event) && event.type == CL_InputEvent::doubleclick)
            Press(message, false);
        if (guard.Deleted())
            return;
        // The same message is then checked for focus keys and tooltip moves.
        HandleKeysAndPointerMoves(message);
    } else if (message.is_pointer()) {
        HandlePointerCrossing(message);
    } else if (message.is_focus_change()) {
        HandleFocusChange(message);
    }
    // If a callback hid the button, its hover and pressed states are reset so it does not reappear
    // pressed.
    if (!is_visible()) {
        isHover_ = false;
        isPressed_ = false;
    }
}

void CLE_ImageButton::Press(CL_GUIMessage& message, bool captures)
{
    if (captures)
        capture_mouse(true);
    isPressed_ = true;
    request_repaint();
    message.set_consumed();
    // The owner hears of the press only after the state is set and the repaint requested.
    CLE_Notify(pressed_);
}

void CLE_ImageButton::Release(CL_GUIMessage& message)
{
    if (captureMouse_)
        capture_mouse(false);
    isPressed_ = false;
    request_repaint();
    message.set_consumed();
    HideToolTip();

    const CLE_DeletionGuard guard(*this);
    const std::string id = get_id_name();
    // The global hook's result decides whether clicked_ runs; a guard check follows each callback.
    const bool handled = CLE_Notify(FuncGlobalClicked(), id);
    if (guard.Deleted())
        return;
    if (!handled)
        CLE_Notify(clicked_);
    if (guard.Deleted())
        return;
    // The sprite hides after a click only if the button survived the callbacks.
    if (hideSpriteAfterClick_)
        spriteShown_ = false;
}

void CLE_ImageButton::HandleKeysAndPointerMoves(CL_GUIMessage& message)
{
    const CL_InputEvent& event = message.get_event();
    const bool keyPress = event.is_keyboard() && event.type == CL_InputEvent::pressed;
    if (keyPress && (event.id == CL_KEY_LEFT || event.id == CL_KEY_UP)) {
        // Hover is cleared as focus moves so this button is not drawn as hovered afterwards.
        isHover_ = false;
        focus_previous();
        message.set_consumed();
    } else if (keyPress && (event.id == CL_KEY_RIGHT || event.id == CL_KEY_DOWN)) {
        isHover_ = false;
        focus_next();
        message.set_consumed();
    } else if (event.type == CL_InputEvent::pointer_moved && !toolTipText_.empty()) {
        ShowToolTipAt(event.mouse_pos);
    }
}

void CLE_ImageButton::HandlePointerCrossing(CL_GUIMessage& message)
{
    HideToolTip();
    if (message.get_pointer_type() == CL_GUIMessage::pointer_enter) {
        isHover_ = true;
    } else {
        // Leaving cancels the pressed state, so letting go outside does not click.
        isPressed_ = false;
        isHover_ = false;
    }
    request_repaint();
    message.set_consumed();
}

void CLE_ImageButton::HandleFocusChange(CL_GUIMessage& message)
{
    request_repaint();
    message.set_consumed();
    // A losing focus change hides the tooltip.
    if (message.get_focus_type() == CL_GUIMessage::losing_focus)
        HideToolTip();
}

void CLE_ImageButton::ReleaseCaptureIfHeld()
{
    if (get_gui_manager()->get_capture_component() == this)
        capture_mouse(false);
}

// Tooltip ------------------------------------------------------------------------------

void CLE_ImageButton::ShowToolTipAt(const CL_Point& pointer)
{
    // The tooltip is made on first need and owned by the button. Each move hides it and restarts
    // the delay at the pointer plus the offset, in screen coordinates.
    if (!toolTip_)
        toolTip_ = std::make_unique<CL_ToolTip>(this);
    toolTip_->hide();
    toolTip_->set_text(toolTipText_);
    toolTip_->show_delayed(component_to_screen_coords(pointer + toolTipOffset_), toolTipDelay_);
}

void CLE_ImageButton::HideToolTip()
{
    if (toolTip_)
        toolTip_->hide();
}

// Settings -----------------------------------------------------------------------------

void CLE_ImageButton::OnResized()
{
    request_repaint();
}

void CLE_ImageButton::SetSize(int width, int height)
{
    cellWidth_ = width;
    cellHeight_ = height;
    // The top-left corner stays where it was; only the size changes.
    set_geometry(CL_Rect(get_geometry().get_top_left(), CL_Size(width, height)));
    request_repaint();
}

void CLE_ImageButton::SetStrip(const CL_Image& image, emButtonImageType type, int cells)
{
    if (image.is_null())
        return;
    image_ = image;
    imageType_ = type;
    // Integer division gives the cell width: a 300 by 40 strip with three cells yields 100 by 40,
    // and any remainder is dropped.
    SetSize(image.get_width() / cells, image.get_height());
    request_repaint();
}

void CLE_ImageButton::SetImage_3s(const CL_Image& image) { SetStrip(image, ButtonImage_3s, 3); }
void CLE_ImageButton::SetImage_4s(const CL_Image& image) { SetStrip(image, ButtonImage_4s, 4); }
void CLE_ImageButton::SetImage_5s(const CL_Image& image) { SetStrip(image, ButtonImage_5s, 5); }

void CLE_ImageButton::SetText(const std::string& text)
{
    text_ = text;
    request_repaint();
}

void CLE_ImageButton::SetFont(const CL_Font& font)
{
    font_ = font;
    request_repaint();
}

void CLE_ImageButton::SetColor(const CL_Color& enabledColour, const CL_Color& disabledColour)
{
    enabledColour_ = enabledColour;
    disabledColour_ = disabledColour;
    request_repaint();
}

void CLE_ImageButton::SetToolTip(const std::string& text, const CL_Point& offset, int delayMs)
{
    // Takes effect at the next pointer move; empty text shows no tooltip.
    toolTipText_ = text;
    toolTipOffset_ = offset;
    toolTipDelay_ = delayMs;
}

void CLE_ImageButton::SetSprite(const CL_Sprite& sprite)
{
    sprite_ = sprite;
    request_repaint();
}

void CLE_ImageButton::ShowSprite(bool show)
{
    // An unchanged setting skips the repaint.
    if (spriteShown_ == show)
        return;
    spriteShown_ = show;
    request_repaint();
}

void CLE_ImageButton::UpdateSprite(int elapsedMs)
{
    // The owner must call this with elapsed time to animate; a hidden or absent sprite does not
    // advance.
    if (!spriteShown_ || sprite_.is_null())
        return;
    sprite_.update(elapsedMs);
    request_repaint();
}

void CLE_ImageButton::SetVisible(bool visible)
{
    set_visible(visible);
    // Hover and pressed states are reset, so a button shown again starts drawn in its normal
    // state.
    isHover_ = false;
    isPressed_ = false;
}

void CLE_ImageButton::CenterAt(int x, int y)
{
    CLE_Placement::CenterAt(*this, x, y);
}

void CLE_ImageButton::MoveTo(int x, int y)
{
    CLE_Placement::MoveTo(*this, x, y);
}
