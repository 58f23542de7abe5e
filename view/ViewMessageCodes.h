#pragma once

#include "platform/WindowMessageCodes.h"

#include <cstdint>

// Window messages from the table view to the game dialog. Posted ones are queued; sent ones
// run the handler inside the widget's callback. Parameters not named carry 0.
inline constexpr std::uint32_t WM_START_GAME = platform::WM_USER + 100;          // posted
inline constexpr std::uint32_t WM_OUT_CARD = platform::WM_USER + 101;            // posted
inline constexpr std::uint32_t WM_OUT_PROMPT = platform::WM_USER + 102;          // posted
inline constexpr std::uint32_t WM_SHOW_CONCEAL = platform::WM_USER + 104;        // posted
inline constexpr std::uint32_t WM_SEND_CONCEAL = platform::WM_USER + 105;        // posted
inline constexpr std::uint32_t WM_TRUSTEE = platform::WM_USER + 107;             // posted
inline constexpr std::uint32_t WM_LAST_TURN = platform::WM_USER + 109;           // posted
// wParam the suit: 0x40 spades, 0x30 hearts, 0x20 clubs, 0x10 diamonds.
inline constexpr std::uint32_t WM_CALL_COLOR = platform::WM_USER + 110;          // posted
inline constexpr std::uint32_t WM_SIGNAL_CARD = platform::WM_USER + 111;         // posted
inline constexpr std::uint32_t WM_CHANGE_TABLE = platform::WM_USER + 112;        // posted
inline constexpr std::uint32_t WM_SETUP_CHANGED = platform::WM_USER + 113;       // posted
// wParam the signal-card dialog's card row.
inline constexpr std::uint32_t WM_SIGNAL_CARD_CHOSEN = platform::WM_USER + 114;  // posted
// wParam the seconds remaining, lParam the clock's user data.
inline constexpr std::uint32_t WM_CLOCK_TICK = platform::WM_USER + 115;          // posted
// wParam the card byte at the changed index, lParam 1 selected, 0 lowered.
inline constexpr std::uint32_t WM_HAND_SELECT = platform::WM_USER + 116;         // posted
// wParam one of the ReplayControl codes.
inline constexpr std::uint32_t WM_REPLAY_CONTROL = platform::WM_USER + 118;      // posted
inline constexpr std::uint32_t WM_HISTORY_SCORE = platform::WM_USER + 119;       // posted
inline constexpr std::uint32_t WM_REPLAY = platform::WM_USER + 120;              // posted
// wParam the user id of the seat-menu target.
inline constexpr std::uint32_t WM_CALL_USER = platform::WM_USER + 121;           // sent
inline constexpr std::uint32_t WM_TEST_SPEED = platform::WM_USER + 122;          // sent
// wParam the user id of the seat-menu target, lParam the gift code.
inline constexpr std::uint32_t WM_SEND_GIFT = platform::WM_USER + 123;           // sent
// wParam 120, 110, 100, 90 or 80; 0 for a pass.
inline constexpr std::uint32_t WM_CALL_SCORE = platform::WM_USER + 126;          // posted
inline constexpr std::uint32_t WM_STOP_TRUSTEE = platform::WM_USER + 130;        // posted
// wParam the seconds remaining, lParam the countdown's user data.
inline constexpr std::uint32_t WM_MATCH_CLOCK_TIMEOUT = platform::WM_USER + 131; // posted
inline constexpr std::uint32_t WM_MATCH_DETAILS = platform::WM_USER + 132;       // posted
inline constexpr std::uint32_t WM_RANK_QUERY = platform::WM_USER + 133;          // posted
inline constexpr std::uint32_t WM_SIGN_NEXT_MATCH = platform::WM_USER + 134;     // posted
// Posted by the game dialog to itself: the match's sign-up count again.
inline constexpr std::uint32_t WM_MATCH_SIGNUP_COUNT = platform::WM_USER + 135; // posted
inline constexpr std::uint32_t WM_END_DLG_CLOSED = platform::WM_USER + 136;      // posted
// wParam the 0-based index of the phrase.
inline constexpr std::uint32_t WM_PHRASE_CHOSEN = platform::WM_USER + 137;       // posted
inline constexpr std::uint32_t WM_HAND_RIGHT_CLICK = platform::WM_USER + 501;    // posted
// wParam the input event's id (mouse button or key code), lParam a pointer to the
// CL_InputEvent, valid only while the handler runs.
inline constexpr std::uint32_t WM_TABLE_INPUT_PRESSED = platform::WM_USER + 513;  // sent
inline constexpr std::uint32_t WM_TABLE_INPUT_RELEASED = platform::WM_USER + 514; // sent

// wParam of WM_REPLAY_CONTROL.
enum ReplayControl : std::uint8_t {
    ReplayControlLoad = 1,
    ReplayControlLoadDefault = 2,
    ReplayControlPrev = 3,
    ReplayControlNext = 4,
    ReplayControlFirst = 5,
    ReplayControlLast = 6,
    ReplayControlAutoNext = 7,
    ReplayControlConcealCard = 8,
};

// The gift props the seat menu sends (lParam of WM_SEND_GIFT).
inline constexpr std::uint32_t GIFT_FIREWORKS = 1001;
inline constexpr std::uint32_t GIFT_FLOWER = 1002;
inline constexpr std::uint32_t GIFT_THROW_EGG = 1003;
inline constexpr std::uint32_t GIFT_LOVE = 1004;
