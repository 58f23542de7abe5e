/*
 * Shows a timed text panel: the constructor loads the panel picture, sizes the component to it and
 * starts a repeating one-second timer, ShowPrompt sets the text and count and restarts that timer,
 * OnSecond counts down on each tick and hides the panel at zero, and OnRender draws the centred
 * text with the count in the bottom-right box. A count of NoCountdown is never decremented, so the
 * panel stays until hidden elsewhere.
 */
#include "view/CLE_Prompt.h"

#include "cl/CL_FontDescription.h"
#include "view/DialogParts.h"
#include "view/GameDirectory.h"
#include "view/TableTextDrawing.h"

namespace {

constexpr float BackgroundOpacity = 0.8f;
constexpr int FontHeight = 16;
constexpr int FontWeight = 800;
constexpr int TextInsetX = 15;
constexpr int TextInsetY = 5;
constexpr unsigned char LineGap = 4;
const CL_Colorf White(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

CLE_Prompt::CLE_Prompt(CL_GUIComponent* parent)
    : CLE_DragComponent(parent)
{
    set_type_name("CLE_Prompt");
    set_id_name("CLE_Prompt");
    if (dialog_parts::LoadBackground(*this, GetGameImagesDirectory() + "PromptBack.png", background_)) {
        background_.set_alpha(BackgroundOpacity);
        SetDragAreaHeight(get_height());
        // The count box sits in the panel's bottom-right corner; a 300 by 100 picture puts its 30
        // by 23 box at (270, 77).
        secondsBox_ = CL_Rect(CL_Point(get_width() - SecondsBox.width, get_height() - SecondsBox.height), SecondsBox);
    }
    CL_FontDescription bold;
    bold.set_typeface_name("宋体");
    bold.set_height(FontHeight);
    bold.set_weight(FontWeight);
    font_ = CL_Font(get_gc(), bold);
    timer_.func_expired().set(this, &CLE_Prompt::OnSecond);
    timer_.start(TickMs, true);
    set_visible(false, false);
}

// The countdown starts from the moment the prompt shows, so its first number lasts a second.
void CLE_Prompt::ShowPrompt(const std::string& text, std::int32_t seconds)
{
    // Without the picture the count box was never placed.
    if (background_.is_null())
        return;
    text_ = text;
    seconds_ = seconds;
    timer_.start(TickMs, true);
    set_visible(true, false);
    request_repaint();
}

void CLE_Prompt::OnSecond()
{
    if (!is_visible() || seconds_ < 0)
        return;
    // From 3 the ticks leave 2 and 1 and hide the panel on the third; a start of 0 hides it on the
    // first tick with no number drawn.
    --seconds_;
    if (seconds_ < 1)
        set_visible(false, false);
    request_repaint(secondsBox_);
}

void CLE_Prompt::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    if (!background_.is_null())
        background_.draw(gc, 0, 0);
    const CL_Rect textBox(TextInsetX, TextInsetY, get_width() - TextInsetX, get_height() - TextInsetY);
    DrawWrappedText(gc, font_, textBox, text_, White, LineGap, TextAlignCenter | TextAlignMiddle);
    if (seconds_ > 0)
        font_.draw_text(gc, static_cast<float>(secondsBox_.left), static_cast<float>(secondsBox_.top + FontHeight),
                        std::to_string(seconds_), White);
}
