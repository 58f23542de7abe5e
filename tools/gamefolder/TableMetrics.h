#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Sizes shared by the pictures and the layouts, so that a layout always leaves room for
// the pictures it places.
namespace TableMetrics {

// Table frame: the border drawn around the view, and its corner pieces.
constexpr int FrameBorder = 6;
constexpr int FrameCorner = 18;

// The game window's frame: its top band, bottom band and sides, inside which the table view and
// (outside a replay) the side panel stand; the side panel's column from the window's right.
constexpr int WindowTopBand = 34;
constexpr int WindowBottomBand = 8;
constexpr int WindowSide = 8;
constexpr int SidePanelColumn = 246;
// The table view of a window of that size.
constexpr QSize ViewOfWindow(QSize window, bool replay)
{
    const int width = replay ? window.width() - 2 * WindowSide : window.width() - SidePanelColumn - WindowSide;
    return {width, window.height() - WindowTopBand - WindowBottomBand};
}

// Card rows: played rows keep the card rows' default lift of a selected card above their
// cards; the cards dealt to a hand, the most a hand (with the bottom), a trick and the bottom
// hold.
constexpr int PlayedLift = 20;
constexpr int HandCardsDealt = 25;
constexpr int HandCards = 33;
constexpr int PlayedCards = 12;
constexpr int BottomCards = 8;

// Button cells.
constexpr QSize ActionButton{92, 38};
constexpr QSize BidButton{58, 36};
constexpr QSize SuitButton{62, 36};
constexpr QSize ToolButton{78, 26};
constexpr QSize QrButton{78, 26};
constexpr QSize ReplayButton{66, 28};
constexpr QSize MatchInfoButton{96, 30};
// The normal stop-trustee button takes the trustee button's place in the tool column (one of
// the two shows): a tool's size.
constexpr QSize StopTrustee = ToolButton;
constexpr QSize StopTrusteeBig{150, 50};
constexpr int BidGap = 5;

// Seat marks and the call-trump caption.
constexpr QSize SeatTag{54, 26};
constexpr QSize BankerMark{34, 34};
constexpr QSize CallTrumpMark{320, 96};
// The timed prompt's background, one line high (its seconds in the bottom-right 30 x 23).
constexpr QSize PromptBack{260, 40};

// The settlement dialog's picture, no larger than its texts and button need (they reach
// x 357 and y 265); the view centres the dialog 100 pixels above its own centre.
constexpr QSize EndDialog{360, 268};
constexpr int EndDialogRise = 100;

// Seat clock: background and its ten-digit strip.
constexpr QSize ClockFace{58, 62};
constexpr QSize ClockDigit{15, 22};

// Caught points: panel, digit cells (the view draws them at x 9, 30, 51 and y 7), and the
// panel's caption, a column right of the digits: the view's offsets leave room nowhere else.
constexpr QSize CatchPanel{94, 36};
constexpr QSize CatchDigit{19, 22};
constexpr QRect CatchCaption{72, 3, 18, 30};
static_assert(CatchCaption.left() > 51 + CatchDigit.width() && CatchCaption.right() < CatchPanel.width() &&
              CatchCaption.bottom() < CatchPanel.height());
// Called score digits (twelve cells: digits, plus, minus).
constexpr QSize CallDigit{16, 22};
// Floating score digits (twelve cells).
constexpr QSize FloatDigit{22, 30};

// Information panel at (10, 10) of the view, and where the view writes into it.
constexpr QPoint InfoPanelAt{10, 10};
constexpr QSize InfoPanel{208, 84};
// Right of the information panel, the one spot every layout keeps free for an add-in's
// button (the staged sample add-in's GUI file puts its button there).
constexpr QRect AddInButtonSpot{InfoPanelAt.x() + InfoPanel.width() + 8, 12, 66, 28};
constexpr QPoint BankerNameAt{64, 14};   // 110 x 20
constexpr QPoint CallScoreAt{64, 40};    // 100 x 20
constexpr QPoint CatchScoreAt{64, 66};   // 70 x 20
constexpr QPoint TrumpFlagAt{176, 60};   // one trump cell
constexpr QSize TrumpCell{30, 30};

// The avatar and its hit area (the view's seat-face rectangle is 91 x 138 around the
// face point, 45 left and 69 up).
constexpr QSize SeatFace{91, 138};
// The widest seat texts: a name of eight Chinese characters and a digit, and a score line,
// in the view's 12-pixel name font.
constexpr QSize NameText{104, 16};
constexpr QSize ScoreText{84, 16};
// Where the view draws a seat's lines against its name point: the own name this far right of
// it and the own score line 120 further; the others' score lines 20 lower; a replay's result
// 100 right (the top and own seats) or 20 lower.
constexpr int OwnNameShift = 52;
constexpr int OwnScoreShift = 120;
constexpr int LineDrop = 20;
constexpr int ReplayResultShift = 100;
// A replay's names are its players' own: eight characters, no seat digit.
constexpr int ReplayNameWidth = 8 * 12;
// A replay's open side hands: five cards a line, 40 pixels apart.
constexpr int ReplaySideHandCards = 5;
constexpr int ReplayHandLineSpace = 40;

// Match countdown: background and two-digit pairs at x 5, 45 and 85, y 8.
constexpr QSize MatchClock{126, 38};
constexpr QSize MatchDigit{16, 22};

} // namespace TableMetrics
