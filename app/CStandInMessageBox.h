#pragma once

#include "app/MessageBoxParams.h"

#include <cstdint>
#include <string>

class QWidget;

// The application's message box until the skinned one replaces it: a plain Qt box with
// the framework's styles, answers, captions and time-out.
//
// MARDLE_MESSAGEBOX_ANSWER lets a run without a user answer every box at once: "default"
// presses the default button, a number gives that answer (1 OK, 2 Cancel, 6 Yes, 7 No).
// The box's caption and text then go to the standard error output.
class CStandInMessageBox {
public:
    static int Show(const std::string& text, const std::string& caption, QWidget* owner, std::uint32_t style,
                    const MessageBoxParams& params);
    // The button the box presses by itself: the style's default button.
    static int DefaultAnswer(std::uint32_t style);

private:
    static bool AutomaticAnswer(std::uint32_t style, int& answer);
};
