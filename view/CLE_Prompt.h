#pragma once

#include <cstdint>
#include <string>

#include "cl/CL_Font.h"
#include "cl/CL_Image.h"
#include "cl/CL_Rect.h"
#include "cl/CL_Timer.h"
#include "widgets/CLE_DragComponent.h"

// The table's timed prompt: a line of text on a translucent panel, with the seconds left
// counting down in its corner until it hides itself; -1 seconds keeps it until hidden.
class CLE_Prompt : public CLE_DragComponent {
public:
    static constexpr std::int32_t NoCountdown = -1;
    static constexpr int TickMs = 1000;
    static constexpr CL_Size SecondsBox{30, 23};

    // The panel picture from the game's image folder; the whole panel drags it.
    explicit CLE_Prompt(CL_GUIComponent* parent);

    // Nothing without the panel picture. A prompt shown again takes the new text and seconds.
    void ShowPrompt(const std::string& text, std::int32_t seconds);
    // The one-second step of the countdown.
    void OnSecond();

    const std::string& GetText() const { return text_; }
    std::int32_t GetSeconds() const { return seconds_; }
    const CL_Rect& GetSecondsBox() const { return secondsBox_; }

    void OnRender(CL_GraphicContext& gc, const CL_Rect& clip) override;

private:
    std::string text_;
    std::int32_t seconds_ = NoCountdown;
    CL_Rect secondsBox_;
    CL_Image background_;
    CL_Timer timer_;
    CL_Font font_;
};
