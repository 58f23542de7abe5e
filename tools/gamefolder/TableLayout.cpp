#include "tools/gamefolder/TableLayout.h"

#include <algorithm>
#include <cmath>

#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableMetrics.h"

namespace {

using namespace TableMetrics;

// The least window the normal and the replay layouts are drawn for (a 1280 x 720 screen less
// a task bar), and the least from which the big one is used.
constexpr QSize LeastWindow(1024, 680);
constexpr QSize BigWindow(1440, 838);

// Space kept between the table's frame and anything on it.
constexpr int Margin = 10;
// Gap between neighbouring groups; the narrow table and the replay, whose rows fill their
// height, keep a smaller one.
constexpr int Gap = 6;
constexpr int Tight = 4;
// The replay buttons in one row across the top right.
constexpr int ReplayButtonCount = 8;
// The own line is as wide as the own score line's shift and the score line.
constexpr int OwnLineWidth = OwnScoreShift + ScoreText.width();
// Where a bid's digits and its pass mark stand against the bid's point: the digits below it,
// the pass mark centred on it.
constexpr int PassAbove = SeatTag.height() / 2;

// The view's nine anchors, row by row from the top left.
constexpr int TopLeft = 1;
constexpr int TopCentre = 2;
constexpr int TopRight = 3;
constexpr int MiddleLeft = 4;
constexpr int Centre = 5;
constexpr int MiddleRight = 6;
constexpr int BottomLeft = 7;
constexpr int BottomCentre = 8;
constexpr int BottomRight = 9;
// The anchor of each view seat's side: every point of a seat goes with it, so that the seat
// moves as one. Top centre, middle left, bottom centre (the own seat, with its hand), middle
// right.
constexpr int SeatAnchors[4] = {TopCentre, MiddleLeft, BottomCentre, MiddleRight};

struct Seat {
    QPointF face;        // centre of the avatar
    QPointF name;        // the name line (the own seat's line starts 52 further right)
    QPointF catchPanel;  // top-left of the caught-points panel
    QPointF callScore;   // the called score's top centre, also where the pass mark is centred
    QPointF clock;
    QPointF banker;
    QPointF offline;     // also the escape mark
    QPointF trustee;
    QPointF hand;
    QPointF played;
    QPointF floatScore;
};

class Builder {
public:
    explicit Builder(const TableLayout::Design& design) : d_(design) {}

    std::vector<TableLayout::Point> Build()
    {
        const Seat seats[4] = {TopSeat(), LeftSeat(), OwnSeat(), RightSeat()};
        for (int seat = 0; seat < 4; ++seat)
            AddSeat(seat, seats[seat]);
        AddButtons();
        AddInfoPanel();
        AddDialogs();
        return points_;
    }

private:
    qreal W() const { return d_.view.width(); }
    qreal H() const { return d_.view.height(); }
    qreal CardH() const { return d_.card.height(); }
    qreal PlayedWidth() const { return d_.card.width() + (PlayedCards - 1) * d_.playedSpace; }
    qreal PlayedBox() const { return CardH() + PlayedLift; }
    qreal HandBox() const { return CardH() + d_.handLift; }
    qreal BottomWidth() const { return d_.card.width() + (BottomCards - 1) * d_.bottomSpace; }
    qreal FaceLeft() const { return Margin + 4; }
    qreal FaceRightEdge() const { return W() - Margin - 4; }
    qreal HandTop() const { return H() - Margin - HandBox(); }
    QPointF PlayedCentreY(qreal visibleTop) const { return {0, visibleTop - PlayedLift + PlayedBox() / 2}; }
    qreal InfoBottom() const { return InfoPanelAt.y() + InfoPanel.height(); }
    // The point of a bid whose pass mark's top-left corner is given.
    static QPointF BidAt(qreal passLeft, qreal passTop)
    {
        return {passLeft + SeatTag.width() / 2.0, passTop + PassAbove};
    }

    // Where the view centres the settlement dialog: its own centre, halves truncated, raised.
    QRectF EndDialogBox() const
    {
        const QPointF centre(std::floor(W() / 2), std::floor(H() / 2) - EndDialogRise);
        return {centre - QPointF(EndDialog.width() / 2.0, EndDialog.height() / 2.0), QSizeF(EndDialog)};
    }

    // The wide table (the big file): the left and right seats in columns beside the side rows,
    // which stand side by side between them.
    bool Wide() const { return !d_.review && 2 * PlayedWidth() + WideRowInset() + WideRightRowInset() + Gap <= W(); }
    bool Narrow() const { return !d_.review && !Wide(); }

    Seat TopSeat() const { return d_.review ? ReplayTopSeat() : Wide() ? WideTopSeat() : NarrowTopSeat(); }
    Seat LeftSeat() const { return d_.review ? ReplaySideSeat(true) : Wide() ? WideLeftSeat() : NarrowLeftSeat(); }
    Seat OwnSeat() const { return d_.review ? ReplayOwnSeat() : Wide() ? WideOwnSeat() : NarrowOwnSeat(); }
    Seat RightSeat() const { return d_.review ? ReplaySideSeat(false) : Wide() ? WideRightSeat() : NarrowRightSeat(); }

    // ---- The wide table. From the bottom: the hand, the action row, the own played row with
    // the own avatar right of it and the bottom row in the lower left corner, the side rows,
    // the top played row with the top seat right of it.
    qreal ActionRowY() const { return HandTop() - Gap - ActionButton.height() / 2.0; }
    qreal ActionRowTop() const { return ActionRowY() - ActionButton.height() / 2.0; }
    qreal WideOwnRowTop() const { return ActionRowTop() - 8 - CardH(); }
    qreal WideSideRowTop() const { return WideOwnRowTop() - Gap - CardH(); }
    qreal WideTopRowTop() const { return WideSideRowTop() - Gap - CardH(); }
    qreal WideRowInset() const { return FaceLeft() + SeatFace.width() + 8; }
    // The right seat's name line, wider than its avatar, stands beside the right row.
    qreal WideRightRowInset() const { return Margin + 4 + NameText.width() + Gap; }
    qreal WideOwnFaceLeft() const { return W() / 2 + PlayedWidth() / 2 + 8; }
    qreal WideOwnFaceTop() const { return HandTop() - 4 - SeatFace.height(); }
    // The own name line stands above the avatar.
    qreal WideOwnNameTop() const { return WideOwnFaceTop() - 20; }

    Seat WideOwnSeat() const
    {
        Seat seat;
        seat.hand = {W() / 2, HandTop() + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(WideOwnRowTop()).y()};
        seat.floatScore = {W() / 2, WideOwnRowTop() + 10};
        const qreal faceTop = WideOwnFaceTop();
        const qreal faceLeft = WideOwnFaceLeft();
        seat.face = {faceLeft + 45, faceTop + 69};
        const qreal faceRight = faceLeft + SeatFace.width();
        // The name line above the avatar; a column right of it, as high as it: the bid, the
        // points, the clock.
        seat.name = {faceLeft - OwnNameShift, WideOwnNameTop()};
        seat.callScore = {faceRight + 6 + SeatTag.width() / 2.0, faceTop + SeatTag.height() / 2.0};
        seat.catchPanel = {faceRight + 6, faceTop + 40};
        seat.clock = {faceRight + 6 + ClockFace.width() / 2.0, faceTop + SeatFace.height() - ClockFace.height() / 2.0};
        SeatBadges(seat, faceTop);
        return seat;
    }

    Seat WideLeftSeat() const
    {
        Seat seat;
        seat.played = {WideRowInset(), PlayedCentreY(WideSideRowTop()).y()};
        seat.floatScore = {WideRowInset() + PlayedWidth() / 4, WideSideRowTop() + 10};
        const qreal nameTop = Margin + InfoPanel.height() + Gap + QrButton.height() + Gap;
        const qreal faceTop = nameTop + 40;
        seat.name = {FaceLeft(), nameTop};
        seat.face = {FaceLeft() + 45, faceTop + 69};
        seat.catchPanel = {FaceLeft(), faceTop + SeatFace.height() + Gap};
        seat.callScore = {FaceLeft() + 45, seat.catchPanel.y() + CatchPanel.height() + 20};
        seat.clock = {FaceLeft() + NameText.width() + Gap + ClockFace.width() / 2.0, nameTop + ClockFace.height() / 2.0 - 30};
        SeatBadges(seat, faceTop);
        seat.hand = {FaceLeft(), faceTop + 69};
        return seat;
    }

    Seat WideRightSeat() const
    {
        Seat seat;
        const qreal rowRight = W() - WideRightRowInset();
        seat.played = {rowRight, PlayedCentreY(WideSideRowTop()).y()};
        seat.floatScore = {rowRight - PlayedWidth() / 4, WideSideRowTop() + 10};
        const qreal nameTop = Margin + 7 * (ToolButton.height() + 4);
        const qreal faceTop = nameTop + 40;
        const qreal faceLeft = FaceRightEdge() - SeatFace.width();
        seat.name = {FaceRightEdge() - NameText.width(), nameTop};
        seat.face = {faceLeft + 45, faceTop + 69};
        seat.catchPanel = {FaceRightEdge() - CatchPanel.width(), faceTop + SeatFace.height() + Gap};
        // Under the points the bid, under it the clock, close together: the stop-trustee
        // button stands below them at the action row's level.
        seat.callScore = {faceLeft + 45, seat.catchPanel.y() + CatchPanel.height() + SeatTag.height() / 2.0 + 3};
        seat.clock = {faceLeft + 45, seat.callScore.y() + CallDigit.height() + 2 + ClockFace.height() / 2.0};
        SeatBadges(seat, faceTop);
        seat.hand = {FaceRightEdge(), faceTop + 69};
        return seat;
    }

    Seat WideTopSeat() const
    {
        Seat seat;
        const qreal rowRight = W() / 2 + PlayedWidth() / 2;
        // Right of the played row and of the settlement dialog, which stands over the row
        // when a hand ends: the seat's avatar and lines stay in sight beside it.
        const qreal faceLeft = std::max(rowRight + 8, EndDialogBox().right() + Gap);
        const qreal faceTop = Margin + 2;
        seat.face = {faceLeft + 45, faceTop + 69};
        seat.name = {faceLeft, faceTop + SeatFace.height() + 4};
        // The bid, the points and the clock go in a column right of the avatar.
        const qreal right = faceLeft + SeatFace.width() + 8;
        seat.callScore = {right + CatchPanel.width() / 2.0, faceTop + 20};
        seat.catchPanel = {right, faceTop + 52};
        seat.clock = {right + CatchPanel.width() / 2.0, seat.catchPanel.y() + CatchPanel.height() + 6 + ClockFace.height() / 2.0};
        SeatBadges(seat, faceTop);
        seat.hand = {W() / 2, Margin + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(WideTopRowTop()).y()};
        seat.floatScore = {W() / 2, WideTopRowTop() + CardH() - 10};
        return seat;
    }

    // ---- The narrow table (the normal file, a view of 770 x 638: the side rows side by side
    // fill its width). From the top: a band with the bottom row, the top seat's bid and clock
    // and, in the top right corner, the top seat beside the tool column; the top played row;
    // the side rows side by side, the left seat's avatar left of them, its lines above it; the
    // own played row, the right seat below its row in the lower right; the own seat in the
    // lower left, its lines beside its avatar on the level of the action row; the hand. The
    // settlement dialog covers none of a seat's avatar, lines, points or marks: at this height
    // it reaches down to the own seat's level, whose line therefore stands beside the avatar.
    qreal NarrowActionY() const { return HandTop() - Tight - ActionButton.height() / 2.0; }
    qreal NarrowBandTop() const { return Margin + 4; }
    qreal NarrowTopRowTop() const { return NarrowBandTop() + CardH() + Tight; }
    qreal NarrowSideRowTop() const { return NarrowTopRowTop() + CardH() + 2 * Tight; }
    qreal NarrowOwnRowTop() const { return NarrowSideRowTop() + CardH() + Tight; }
    qreal NarrowLeftRowLeft() const { return FaceLeft() + SeatFace.width() + Gap; }
    qreal NarrowRightRowRight() const { return NarrowLeftRowLeft() + 2 * PlayedWidth() + Tight; }
    qreal NarrowToolsLeft() const { return W() - Margin - ToolButton.width(); }
    // The top seat's lines end a gap left of the tool column; its avatar stands a little in.
    qreal NarrowTopLinesLeft() const { return NarrowToolsLeft() - Tight - NameText.width(); }
    qreal NarrowTopFaceLeft() const { return NarrowTopLinesLeft() + 8; }
    qreal NarrowTopClockLeft() const { return NarrowTopFaceLeft() - Tight - ClockFace.width(); }
    // The column right of the left seat's name, above its row: the QR code button, the bid and
    // the clock.
    qreal NarrowLeftColumn() const { return FaceLeft() + NameText.width() + Tight; }
    qreal NarrowOwnFaceTop() const { return HandTop() - Tight - SeatFace.height(); }
    qreal NarrowOwnColumn() const { return FaceLeft() + SeatFace.width() + Tight; }
    // The own line on the action row's level, right of the own avatar; the action buttons right
    // of it, the first in slot A, the prompt button in slot B.
    qreal NarrowSlotA() const { return NarrowOwnColumn() + OwnLineWidth + Tight + ActionButton.width() / 2.0; }
    qreal NarrowSlotB() const { return NarrowSlotA() + ActionButton.width() + Tight; }
    qreal NarrowSlotBLeft() const { return NarrowSlotB() - ActionButton.width() / 2.0; }
    // The bid and suit rows stand over the own played row: they show only before the first
    // trick.
    qreal NarrowBidRowY() const { return NarrowOwnRowTop() + CardH() - 30; }
    QPointF NarrowBottomRowCentre() const
    {
        return {NarrowTopClockLeft() - Tight - BottomWidth() / 2, PlayedCentreY(NarrowBandTop()).y()};
    }

    Seat NarrowTopSeat() const
    {
        Seat seat;
        const qreal faceLeft = NarrowTopFaceLeft();
        const qreal faceTop = Margin + 2;
        seat.face = {faceLeft + 45, faceTop + 69};
        seat.name = {NarrowTopLinesLeft(), faceTop + SeatFace.height() + 4};
        seat.catchPanel = {NarrowTopLinesLeft(), seat.name.y() + 40};
        // Left of the avatar: the bid with the clock under it.
        seat.callScore = BidAt(NarrowTopClockLeft(), faceTop);
        seat.clock = {NarrowTopClockLeft() + ClockFace.width() / 2.0,
                      seat.callScore.y() + CallDigit.height() + Tight + ClockFace.height() / 2.0};
        SeatBadges(seat, faceTop);
        seat.hand = {W() / 2, Margin + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(NarrowTopRowTop()).y()};
        seat.floatScore = {W() / 2, NarrowTopRowTop() + CardH() - 10};
        return seat;
    }

    Seat NarrowLeftSeat() const
    {
        Seat seat;
        const qreal nameTop = InfoBottom() + Gap;
        const qreal faceTop = nameTop + 40;
        seat.name = {FaceLeft(), nameTop};
        seat.face = {FaceLeft() + 45, faceTop + 69};
        seat.catchPanel = {FaceLeft(), faceTop + SeatFace.height() + Tight};
        // Right of the name, under the QR code button: the bid, then the clock.
        seat.callScore = BidAt(NarrowLeftColumn(), nameTop + QrButton.height() + Tight);
        seat.clock = {NarrowLeftColumn() + ClockFace.width() / 2.0,
                      seat.callScore.y() + CallDigit.height() + Tight + ClockFace.height() / 2.0};
        SeatBadges(seat, faceTop);
        seat.hand = {FaceLeft(), faceTop + 69};
        seat.played = {NarrowLeftRowLeft(), PlayedCentreY(NarrowSideRowTop()).y()};
        seat.floatScore = {NarrowLeftRowLeft() + PlayedWidth() / 4, NarrowSideRowTop() + 10};
        return seat;
    }

    Seat NarrowOwnSeat() const
    {
        Seat seat;
        const qreal faceTop = NarrowOwnFaceTop();
        seat.face = {FaceLeft() + 45, faceTop + 69};
        seat.name = {NarrowOwnColumn() - OwnNameShift, NarrowActionY() - NameText.height() / 2.0};
        // Right of the avatar: the points, the clock under them and the bid beside the clock.
        seat.catchPanel = {NarrowOwnColumn(), faceTop};
        seat.clock = {NarrowOwnColumn() + ClockFace.width() / 2.0, faceTop + CatchPanel.height() + Tight + ClockFace.height() / 2.0};
        seat.callScore = BidAt(NarrowOwnColumn() + ClockFace.width() + Tight, faceTop + CatchPanel.height() + Tight);
        SeatBadges(seat, faceTop);
        seat.hand = {W() / 2, HandTop() + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(NarrowOwnRowTop()).y()};
        seat.floatScore = {W() / 2, NarrowOwnRowTop() + 10};
        return seat;
    }

    // Below its row in the lower right corner: the avatar, its lines, points and clock left of
    // it, below the settlement dialog's reach; the bid over the row's end, above the avatar.
    Seat NarrowRightSeat() const
    {
        Seat seat;
        const qreal faceTop = NarrowOwnFaceTop();
        const qreal faceLeft = FaceRightEdge() - SeatFace.width();
        const qreal linesLeft = faceLeft - Tight - NameText.width();
        seat.face = {faceLeft + 45, faceTop + 69};
        seat.name = {linesLeft, EndDialogBox().bottom() + Tight};
        seat.catchPanel = {linesLeft, seat.name.y() + 40};
        seat.clock = {faceLeft - Tight - ClockFace.width() / 2.0, seat.catchPanel.y() + CatchPanel.height() + Tight + ClockFace.height() / 2.0};
        seat.callScore = {faceLeft + 45, faceTop - Tight - CallDigit.height()};
        SeatBadges(seat, faceTop);
        seat.hand = {FaceRightEdge(), faceTop + 69};
        seat.played = {NarrowRightRowRight(), PlayedCentreY(NarrowSideRowTop()).y()};
        seat.floatScore = {NarrowRightRowRight() - PlayedWidth() / 4, NarrowSideRowTop() + 10};
        return seat;
    }

    // ---- A replay draws no avatars and shows every hand open, five cards a line on the
    // sides, and any hand may hold the bottom too. From the top: the top seat's bid, the phrase
    // button and the replay buttons in one row in the top band; the top seat's lines under the
    // information panel, left of the top hand; the top played row with the bottom row; the side
    // rows; the own played row with the own points beside it; the own name line; the own hand.
    // The side hands stand between the side seats' names and points. No seat's lines stand in
    // the middle, where the settlement dialog stands. The avatar boxes, where a click opens a
    // seat's menu, lie on the seat's cards, each nearer its own seat's lines than any other.
    qreal ReplaySideColumn() const { return d_.card.width() + (ReplaySideHandCards - 1) * d_.handSpace; }
    qreal ReplayRowInset() const { return FaceLeft() + ReplaySideColumn() + 8; }
    qreal ReplaySideHandHeight(int cards) const
    {
        const int lines = (cards + ReplaySideHandCards - 1) / ReplaySideHandCards;
        return CardH() + (lines - 1) * ReplayHandLineSpace + d_.handLift;
    }
    qreal ReplayOwnLinesTop() const { return HandTop() - 4 - NameText.height(); }
    qreal ReplayOwnRowTop() const { return ReplayOwnLinesTop() - Tight - CardH(); }
    qreal ReplaySideRowTop() const { return ReplayOwnRowTop() - Tight - CardH(); }
    qreal ReplayTopRowTop() const { return ReplaySideRowTop() - Tight - CardH(); }
    // The top hand's cards end above the top row; its lift band is never used in a replay.
    qreal ReplayTopHandTop() const { return ReplayTopRowTop() - Tight - HandBox(); }
    // The top hand that holds the bottom stands right of the information panel.
    qreal ReplayTopHandLeft() const { return InfoPanelAt.x() + InfoPanel.width() + 4; }
    qreal ReplayTopHandCentre() const
    {
        const qreal widest = d_.card.width() + (HandCards - 1) * d_.handSpace;
        return std::max(W() / 2, ReplayTopHandLeft() + widest / 2);
    }
    // The side hands' centre: a hand of 25 ends just above the own hand, which holds the bottom
    // then; one that holds the bottom itself reaches further up and down.
    qreal ReplaySideHandCentre() const { return HandTop() - 2 - ReplaySideHandHeight(HandCardsDealt) / 2; }
    qreal ReplaySideCardsTop() const { return ReplaySideHandCentre() - ReplaySideHandHeight(HandCards) / 2 + d_.handLift; }
    qreal ReplaySideHandBottom() const { return ReplaySideHandCentre() + ReplaySideHandHeight(HandCards) / 2; }
    qreal ReplaySideNameTop() const { return ReplaySideCardsTop() - 4 - LineDrop - NameText.height(); }
    // The top played row and the bottom row side by side, centred together.
    qreal ReplayTopRowCentre() const { return W() / 2 - (PlayedWidth() + 8 + BottomWidth()) / 2 + PlayedWidth() / 2; }
    QPointF ReplayBottomRowCentre() const
    {
        return {ReplayTopRowCentre() + PlayedWidth() / 2 + 8 + BottomWidth() / 2, PlayedCentreY(ReplayTopRowTop()).y()};
    }
    qreal ReplayButtonsLeft() const
    {
        return W() - Margin - ReplayButtonCount * ReplayButton.width() - (ReplayButtonCount - 1) * 4;
    }
    qreal ReplayBandY() const { return Margin + 2 + ReplayButton.height() / 2.0; }

    Seat ReplayTopSeat() const
    {
        Seat seat;
        const qreal top = InfoBottom() + 4;
        seat.name = {FaceLeft(), top};
        seat.catchPanel = {FaceLeft() + ReplayNameWidth + 2, top + NameText.height() + 4};
        // The bid in the top band, right of the add-in spot.
        seat.callScore = BidAt(AddInButtonSpot.right() + 1 + Tight, Margin);
        seat.banker = seat.offline = seat.trustee = seat.clock = seat.callScore;
        seat.hand = {ReplayTopHandCentre(), ReplayTopHandTop() + HandBox() / 2};
        // On the top hand a little in from its left end: nearer the top seat's lines than
        // the left seat's name is.
        seat.face = {ReplayTopHandLeft() + 10 + 45, ReplayTopHandTop() + d_.handLift + 69};
        seat.played = {ReplayTopRowCentre(), PlayedCentreY(ReplayTopRowTop()).y()};
        seat.floatScore = {ReplayTopRowCentre(), ReplayTopRowTop() + CardH() - 10};
        return seat;
    }

    // The name lines above the hand, the points and the bid under it; the played row beside
    // the hand at the side rows' level.
    Seat ReplaySideSeat(bool left) const
    {
        Seat seat;
        const qreal edge = left ? FaceLeft() : FaceRightEdge();
        const qreal inward = left ? 1 : -1;
        seat.name = {left ? edge : edge - ReplayNameWidth, ReplaySideNameTop()};
        seat.hand = {edge, ReplaySideHandCentre()};
        seat.catchPanel = {left ? edge : edge - CatchPanel.width(), ReplaySideHandBottom() + 4};
        seat.callScore = UnderPanel(seat.catchPanel);
        seat.banker = seat.offline = seat.trustee = seat.clock = seat.callScore;
        // On the hand's inner part, halfway between the name and the points.
        seat.face = {edge + inward * (ReplaySideColumn() - 10 - 45),
                     (ReplaySideNameTop() + NameText.height() + seat.catchPanel.y()) / 2};
        const qreal rowEnd = left ? ReplayRowInset() : W() - ReplayRowInset();
        seat.played = {rowEnd, PlayedCentreY(ReplaySideRowTop()).y()};
        seat.floatScore = {rowEnd + inward * PlayedWidth() / 4, ReplaySideRowTop() + 10};
        return seat;
    }

    // The name line centred under the played row; right of the row the points with the bid
    // under them and the clock (the start clock may run while a replay is shown in play).
    Seat ReplayOwnSeat() const
    {
        Seat seat;
        const qreal top = ReplayOwnRowTop();
        const qreal right = W() / 2 + PlayedWidth() / 2 + 4;
        seat.hand = {W() / 2, HandTop() + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(top).y()};
        seat.floatScore = {W() / 2, top + 10};
        seat.name = {W() / 2 - (ReplayResultShift + ScoreText.width()) / 2.0, ReplayOwnLinesTop()};
        seat.catchPanel = {right, top};
        seat.callScore = UnderPanel(seat.catchPanel);
        seat.banker = seat.offline = seat.trustee = seat.callScore;
        seat.clock = {right + CatchPanel.width() + 4 + ClockFace.width() / 2.0, top + ClockFace.height() / 2.0};
        seat.face = {right + 45, top + 69};
        return seat;
    }

    // Marks that sit on the avatar's corners: banker top right, offline top left, trustee
    // bottom right.
    static void SeatBadges(Seat& seat, qreal faceTop)
    {
        const qreal left = seat.face.x() - 45;
        seat.banker = {left + SeatFace.width() - BankerMark.width() / 2.0, faceTop + BankerMark.height() / 2.0};
        seat.offline = {left + SeatTag.width() / 2.0 + 2, faceTop + 16};
        seat.trustee = {left + SeatFace.width() - 24, faceTop + SeatFace.height() - 24};
    }

    // A side seat's called score in a replay: under its points, the column beside the open
    // hand being no wider than the panel.
    static QPointF UnderPanel(const QPointF& panel)
    {
        return {panel.x() + CatchPanel.width() / 2.0, panel.y() + CatchPanel.height() + 20};
    }

    // Ready shows where the seat's cards will be played: its played row is emptied then. A
    // side seat's stands at the row's outer end, the own seat's at the end by its avatar.
    QPointF ReadyMark(int seat, QPointF played) const
    {
        const qreal inset = SeatTag.width() / 2.0 + 4;
        const qreal toEnd = PlayedWidth() / 2 - inset;
        qreal along = 0;
        if (seat == 1)
            along = inset;
        else if (seat == 3)
            along = -inset;
        else if (seat == 2 && !d_.review)
            along = Wide() ? toEnd : -toEnd;
        return played + QPointF(along, PlayedLift / 2.0);
    }

    qreal BidRowWidth() const { return 6 * BidButton.width() + 4 * BidGap + 12; }

    void Add(const QString& name, QPointF at, int anchor, int seat = -1) { points_.push_back({name, at, anchor, seat}); }

    void AddSeat(int seat, const Seat& s)
    {
        const QString n = QString::number(seat);
        const auto AddPoint = [this, seat](const QString& name, QPointF at) { Add(name, at, SeatAnchors[seat], seat); };
        AddPoint("Timer" + n, s.clock);
        AddPoint("HandCard" + n, s.hand);
        AddPoint("OutCard" + n, s.played);
        AddPoint("FlagBanker" + n, s.banker);
        AddPoint("UserFace" + n, s.face);
        AddPoint("UserName" + n, s.name);
        AddPoint("FloatScore" + n, s.floatScore);
        AddPoint("UserCatchScore" + n, s.catchPanel);
        AddPoint("UserCallScore" + n, s.callScore);
        AddPoint("FlagReady" + n, ReadyMark(seat, s.played));
        AddPoint("FlagEscape" + n, s.offline);
        AddPoint("FlagOffline" + n, s.offline);
        AddPoint("FlagTrustee" + n, s.trustee);
    }

    void AddButtons()
    {
        if (Narrow())
            AddNarrowActionRow();
        else
            AddWideActionRow();
        // The tool column in the top right corner.
        const char* tools[] = {"TrusteeBtn", "SignalCardBtn", "ShowConcealBtn", "LastTurnBtn",
                               "HistroyScoreBtn", "ReplayBtn", "VoiceBtn"};
        const qreal toolX = Narrow() ? W() - Margin - ToolButton.width() / 2.0 : FaceRightEdge() - ToolButton.width() / 2.0;
        qreal toolY = Margin + 2 + ToolButton.height() / 2.0;
        for (const char* tool : tools) {
            Add(QString::fromLatin1(tool), {toolX, toolY}, TopRight);
            toolY += ToolButton.height() + 4;
        }
        if (d_.review) {
            // The one tool a replay shows goes to the top band, left of the replay buttons.
            points_.back().at = {ReplayButtonsLeft() - 4 - ToolButton.width() / 2.0, ReplayBandY()};
            points_.back().anchor = TopCentre;
            AddReplayButtons();
        }
        if (Narrow()) {
            // Right of the left seat's name, above its bid.
            Add("QrCodeBtn", {NarrowLeftColumn(), InfoBottom() + Gap}, TopLeft);
            // The stop-trustee button takes the trustee button's place: one of the two shows.
            Add("StopTrusteeBtn", {toolX, Margin + 2 + ToolButton.height() / 2.0}, TopRight);
        } else {
            Add("QrCodeBtn", {FaceLeft() - 2, InfoPanelAt.y() + InfoPanel.height() + Gap}, TopLeft);
            // The match clock; a replay hides it with the other match widgets.
            Add("TimerEx", {W() / 2, Margin + MatchClock.height() / 2.0 + 4}, TopCentre);
        }
    }

    // The action row stands over the own hand: every button of it goes with the hand's anchor,
    // so that the row keeps its shape whatever the size.
    void AddWideActionRow()
    {
        const qreal y = ActionRowY();
        const qreal centre = W() / 2;
        const auto AddAction = [this](const QString& name, QPointF at) { Add(name, at, BottomCentre); };
        AddAction("StartBtn", {centre, y});
        AddAction("OutCardBtn", {centre - ActionButton.width() / 2.0 - 6, y});
        AddAction("PromptBtn", {centre + ActionButton.width() / 2.0 + 6, y});
        AddAction("SendConcealBtn", {centre, y});
        AddAction("ChangeTableBtn", {centre + ActionButton.width() + 12, y});
        AddAction("SignNextMatch", {centre - ActionButton.width() - 12, y});
        AddAction("CallScoreBtn", {centre - BidRowWidth() / 2 + BidButton.width() / 2.0, y});
        AddAction("CallScorePassBtn", {centre + BidRowWidth() / 2 - BidButton.width() / 2.0, y});
        AddAction("CallColorBtn", {centre - 2 * SuitButton.width() + SuitButton.width() / 2.0, y});
        // The stop-trustee button at the action row's level in the bottom right corner.
        const QSize stop = d_.big ? StopTrusteeBig : StopTrustee;
        Add("StopTrusteeBtn", {FaceRightEdge() - stop.width() / 2.0, y}, BottomRight);
    }

    // On the narrow table the action row stands right of the own seat's line: one button in
    // slot A, the prompt button in slot B, which between hands holds the match clock beside the
    // continue button. The bid and suit rows, shown only before the first trick, stand over
    // the own played row; the pass button in slot B.
    void AddNarrowActionRow()
    {
        const qreal y = NarrowActionY();
        const auto AddAction = [this](const QString& name, QPointF at) { Add(name, at, BottomCentre); };
        for (const char* single : {"StartBtn", "OutCardBtn", "SendConcealBtn", "ChangeTableBtn", "SignNextMatch"})
            AddAction(QString::fromLatin1(single), {NarrowSlotA(), y});
        AddAction("PromptBtn", {NarrowSlotB(), y});
        AddAction("TimerEx", {NarrowSlotBLeft() + MatchClock.width() / 2.0, y});
        AddAction("CallScorePassBtn", {NarrowSlotBLeft() + BidButton.width() / 2.0, y});
        const qreal bids = 5 * BidButton.width() + 4 * BidGap;
        AddAction("CallScoreBtn", {W() / 2 - bids / 2 + BidButton.width() / 2.0, NarrowBidRowY()});
        AddAction("CallColorBtn", {W() / 2 - 2 * SuitButton.width() + SuitButton.width() / 2.0, NarrowBidRowY()});
    }

    // The replay buttons in one row across the top right: the top of the table is the top
    // hand's.
    void AddReplayButtons()
    {
        const char* names[] = {"ReplayBtn_Load", "ReplayBtn_LoadDefault", "ReplayBtn_Prev", "ReplayBtn_Next",
                               "ReplayBtn_First", "ReplayBtn_Last", "ReplayBtn_AutoNext", "ReplayBtn_ConcealCard"};
        for (int index = 0; index < ReplayButtonCount; ++index) {
            const QPointF centre(ReplayButtonsLeft() + index * (ReplayButton.width() + 4) + ReplayButton.width() / 2.0,
                                 ReplayBandY());
            Add(QString::fromLatin1(names[index]), centre, TopRight);
        }
    }

    // The information panel is drawn at (10, 10) whatever the size: its points are fixed. The
    // bottom row goes with what stands beside it: the top played row in a replay, the top band
    // on the narrow table, the lower left corner on a wide one.
    void AddInfoPanel()
    {
        Add("CallCardUser", BankerNameAt, TopLeft);
        Add("CallCardFlag", TrumpFlagAt, TopLeft);
        Add("CallScore", CallScoreAt, TopLeft);
        Add("CatchScore", CatchScoreAt, TopLeft);
        if (d_.review)
            Add("ConcealCard", ReplayBottomRowCentre(), TopCentre);
        else if (Narrow())
            Add("ConcealCard", NarrowBottomRowCentre(), TopCentre);
        else
            Add("ConcealCard", {Margin + BottomWidth() / 2, ActionRowTop() + ActionButton.height() - PlayedBox() / 2},
                BottomLeft);
    }

    void AddDialogs()
    {
        // The prompt shows while no trick lies on the table, over the played rows: in a replay
        // over the side rows, below the bottom row; on the narrow table over the top row; on a
        // wide one above the centre, between the top seat's clock and the bottom row.
        if (d_.review)
            Add("Prompt", {W() / 2, ReplaySideRowTop() + CardH() / 2}, Centre);
        else if (Narrow())
            Add("Prompt", {W() / 2, NarrowTopRowTop() + CardH() / 2}, TopCentre);
        else
            Add("Prompt", {W() / 2, H() / 2 - 76}, Centre);
        Add("VoiceDlg", {W() / 2, H() / 2}, Centre);
        if (Narrow())
            Add("QrCodeDlg", {NarrowLeftColumn(), InfoBottom() + Gap + QrButton.height() + 4}, TopLeft);
        else
            Add("QrCodeDlg", {FaceLeft() - 2, InfoPanelAt.y() + InfoPanel.height() + Gap + QrButton.height() + 4}, TopLeft);
        AddMatchInfoButton();
    }

    // The match band's buttons stand clear of its centred lines and of everything a hand
    // shows. On a wide table the band's foot is full (the action row, the own seat's column,
    // the stop-trustee button): the buttons stand over the own avatar, under the right seat's
    // row and above the own name, and go with the band, by the table's centre. On the narrow
    // one they stand in the left margin between the left seat's points and the own avatar, the
    // band's lines far to their right, and go with the left seat.
    void AddMatchInfoButton()
    {
        if (Narrow()) {
            const Seat left = NarrowLeftSeat();
            const qreal below = left.catchPanel.y() + CatchPanel.height() + Tight;
            Add("MatchInfoBtn", {Margin + MatchInfoButton.width() / 2.0, below + MatchInfoButton.height() / 2.0}, MiddleLeft);
            return;
        }
        Add("MatchInfoBtn",
            {WideOwnFaceLeft() + SeatFace.width() / 2.0, WideOwnNameTop() - Gap - MatchInfoButton.height() / 2.0},
            Centre);
    }

    const TableLayout::Design& d_;
    std::vector<TableLayout::Point> points_;
};

// The view's anchors: edges, and halves truncated.
QPointF AnchorPoint(int anchor, QSize view)
{
    const auto along = [](int third, int extent) { return third == 0 ? 0 : third == 1 ? extent / 2 : extent; };
    return {static_cast<qreal>(along((anchor - 1) % 3, view.width())), static_cast<qreal>(along((anchor - 1) / 3, view.height()))};
}

} // namespace

const std::vector<TableLayout::Design>& TableLayout::Designs()
{
    // The views of the least windows each file serves: the normal and the replay file from a
    // window of 1024 x 680 (the least the game window takes: a 1280 x 720 screen less a task
    // bar), the big one from 1440 x 838. A replay keeps the normal cards at every size.
    static const std::vector<Design> designs = {
        {QStringLiteral("GamePosition.xml"), ViewOfWindow(LeastWindow, false), {80, 105}, 20, 20, 22, 20, false, false},
        {QStringLiteral("GamePosition_Big.xml"), ViewOfWindow(BigWindow, false), {119, 159}, 30, 30, 32, 32, true, false},
        {QStringLiteral("GamePosition_Review.xml"), ViewOfWindow(LeastWindow, true), {80, 105}, 20, 20, 22, 20, false, true},
    };
    return designs;
}

std::vector<TableLayout::Point> TableLayout::Points(const Design& design)
{
    return Builder(design).Build();
}

QByteArray TableLayout::File(const Design& design)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GamePosition>\n";
    for (const Point& point : Points(design)) {
        const QPointF offset = point.at - AnchorPoint(point.anchor, design.view);
        xml += QStringLiteral("  <%1 OffX=\"%2\" OffY=\"%3\" BasePoint=\"%4\"/>\n")
                   .arg(point.name)
                   .arg(static_cast<int>(std::lround(offset.x())))
                   .arg(static_cast<int>(std::lround(offset.y())))
                   .arg(point.anchor)
                   .toUtf8();
    }
    xml += "</GamePosition>\n";
    return xml;
}

void TableLayout::AddTo(GameFolderContents& contents)
{
    for (const Design& design : Designs())
        contents.AddText(design.file, File(design));
}
