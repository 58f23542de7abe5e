#pragma once

#include "skin/SkinMsgBoxParams.h"

#include <cstdint>
#include <string>

class QWidget;

// Shows the skinned message box modally and returns the pressed button's id (with the
// check box's flag when ticked, with MB_TIMEOUT when the countdown pressed it). Without a
// record the box has the Chinese OK, Cancel, Yes and No captions. A remembered "don't ask
// again" answer is returned without showing anything.
//
// MARDLE_MESSAGEBOX_ANSWER lets a run without a user answer every box at once: "default"
// presses the default button, a number gives that answer (1 OK, 2 Cancel, 6 Yes, 7 No);
// the box's caption and text then go to the standard error output.
int SkinMessageBox(QWidget* owner, const std::string& text, const std::string& caption, std::uint32_t type,
                   const SkinMsgBoxParams* params = nullptr, const SkinMsgBoxPictures* pictures = nullptr);

// A record with the Chinese captions the program's boxes use.
SkinMsgBoxParams ChineseCaptionParams();
