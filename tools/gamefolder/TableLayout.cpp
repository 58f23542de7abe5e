#include "tools/gamefolder/TableLayout.h"

#include <algorithm>
#include <cmath>

#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableMetrics.h"

namespace {

using namespace TableMetrics;

// The least window the normal and the replay layouts are drawn for, and the least from which
// the big one is used.
constexpr QSize LeastWindow(1024, 720);
constexpr QSize BigWindow(1440, 838);

// Space kept between the table's frame and anything on it.
constexpr int Margin = 10;
// Gap between neighbouring groups.
constexpr int Gap = 6;
// How far the bottom row stands above the right played row's level on a narrow table.
constexpr int BottomRowRise = 4;
// A replay's open side hands: five cards a line, 40 pixels apart.
constexpr int ReplaySideHandCards = 5;
// A replay's names are its players' own: eight characters, no seat digit.
constexpr int ReplayNameWidth = 8 * 12;
constexpr int ReplayHandLineSpace = 40;
// The replay buttons in two rows of four.
constexpr int ReplayButtonColumns = 4;
// A side seat's second line stands this far below its name.
constexpr int LineDrop = 20;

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
    QPointF callScore;   // the called score's centre, also where the pass mark shows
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
    qreal FaceLeft() const { return Margin + 4; }
    qreal FaceRightEdge() const { return W() - Margin - 4; }

    // The own seat's stack from the bottom edge up: hand, action row, played row.
    qreal HandTop() const { return H() - Margin - HandBox(); }
    qreal ActionRowY() const { return HandTop() - Gap - ActionButton.height() / 2.0; }
    qreal ActionRowTop() const { return ActionRowY() - ActionButton.height() / 2.0; }
    qreal OwnPlayedTop() const { return ActionRowTop() - 8 - CardH(); }
    // When the left and right played rows fit side by side they share one level; on a
    // narrower table they stand stepped above the own row, the right one lower.
    bool SideBySide() const { return 2 * PlayedWidth() + SideRowInset() + RightRowInset() + Gap <= W(); }
    qreal RightPlayedTop() const { return OwnPlayedTop() - Gap - CardH(); }
    qreal LeftPlayedTop() const { return SideBySide() ? RightPlayedTop() : RightPlayedTop() - Gap - CardH(); }
    qreal TopPlayedTop() const { return LeftPlayedTop() - Gap - CardH(); }
    // A replay draws no avatars but shows the side hands open, five cards a line: the side
    // columns hold those instead.
    qreal SideColumn() const
    {
        return d_.review ? d_.card.width() + (ReplaySideHandCards - 1) * d_.handSpace : SeatFace.width();
    }
    qreal SideRowInset() const { return FaceLeft() + SideColumn() + 8; }
    // On a stepped table the left row leaves a column right of the avatar for the seat's bid.
    qreal LeftRowInset() const
    {
        return d_.review || SideBySide() ? SideRowInset() : FaceLeft() + SeatFace.width() + 4 + SeatTag.width() + 4;
    }
    // The right seat's name line, wider than its avatar, stands beside the right row.
    qreal RightRowInset() const { return d_.review ? SideRowInset() : Margin + 4 + NameText.width() + Gap; }
    qreal BottomWidth() const { return d_.card.width() + (BottomCards - 1) * d_.bottomSpace; }
    qreal OwnPlayedRight() const { return W() / 2 + PlayedWidth() / 2; }
    // Side by side, the own avatar stands right of the own played row; on a stepped table in
    // the bottom left corner.
    qreal OwnFaceLeft() const { return SideBySide() ? OwnPlayedRight() + 8 : FaceLeft(); }
    QPointF BottomRowCentre() const
    {
        if (d_.review)
            return ReplayBottomRowCentre();
        if (SideBySide()) {
            // The lower left corner above the hand, beside the own played row but lower, so
            // that it does not read as part of it.
            const qreal bottom = ActionRowTop() + ActionButton.height();
            return {Margin + BottomWidth() / 2, bottom - PlayedBox() / 2};
        }
        // A little above the right row's level: the own name line below keeps its room.
        return {SideRowInset() + 2 + BottomWidth() / 2, RightPlayedTop() - BottomRowRise - PlayedLift + PlayedBox() / 2};
    }

    // The bottom row goes with what stands beside it: the top played row in a replay, the left
    // seat on a stepped table, the lower left corner on a wide one.
    int BottomRowAnchor() const
    {
        if (d_.review)
            return TopCentre;
        return SideBySide() ? BottomLeft : MiddleLeft;
    }

    // Where the view centres the settlement dialog: its own centre, halves truncated, raised.
    QRectF EndDialogBox() const
    {
        const QPointF centre(std::floor(W() / 2), std::floor(H() / 2) - EndDialogRise);
        return {centre - QPointF(EndDialog.width() / 2.0, EndDialog.height() / 2.0), QSizeF(EndDialog)};
    }

    QPointF PlayedCentreY(qreal visibleTop) const { return {0, visibleTop - PlayedLift + PlayedBox() / 2}; }

    Seat OwnSeat() const
    {
        if (d_.review)
            return ReplayOwnSeat();
        Seat seat;
        seat.hand = {W() / 2, HandTop() + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(OwnPlayedTop()).y()};
        seat.floatScore = {W() / 2, OwnPlayedTop() + 10};
        const qreal faceTop = HandTop() - 4 - SeatFace.height();
        const qreal faceLeft = OwnFaceLeft();
        seat.face = {faceLeft + 45, faceTop + 69};
        const qreal faceRight = faceLeft + SeatFace.width();
        // The name line above the avatar; a column right of it, as high as it: the bid, the
        // points, the clock.
        seat.name = {faceLeft - 52, faceTop - 20};
        seat.callScore = {faceRight + 6 + SeatTag.width() / 2.0, faceTop + SeatTag.height() / 2.0};
        seat.catchPanel = {faceRight + 6, faceTop + 40};
        seat.clock = {faceRight + 6 + ClockFace.width() / 2.0, faceTop + SeatFace.height() - ClockFace.height() / 2.0};
        SeatBadges(seat, faceTop);
        return seat;
    }

    Seat LeftSeat() const
    {
        if (d_.review)
            return ReplaySideSeat(true);
        Seat seat;
        seat.played = {LeftRowInset(), PlayedCentreY(LeftPlayedTop()).y()};
        seat.floatScore = {LeftRowInset() + PlayedWidth() / 4, LeftPlayedTop() + 10};
        const qreal nameTop = Margin + InfoPanel.height() + Gap + QrButton.height() + Gap;
        const qreal faceTop = nameTop + 40;
        seat.name = {FaceLeft(), nameTop};
        seat.face = {FaceLeft() + 45, faceTop + 69};
        seat.catchPanel = {FaceLeft(), faceTop + SeatFace.height() + Gap};
        if (SideBySide()) {
            seat.callScore = {FaceLeft() + 45, seat.catchPanel.y() + CatchPanel.height() + 20};
            seat.clock = {FaceLeft() + NameText.width() + Gap + ClockFace.width() / 2.0, nameTop + ClockFace.height() / 2.0 - 30};
        } else {
            // Below the points lies the own seat: the bid goes right of the avatar's top, below
            // the name line and left of the played row; the clock right of it, over the row.
            seat.callScore = {FaceLeft() + SeatFace.width() + 4 + SeatTag.width() / 2.0, nameTop + 32};
            seat.clock = {seat.callScore.x() + SeatTag.width() / 2.0 + 3 + ClockFace.width() / 2.0,
                          Margin + InfoPanel.height() + Gap + ClockFace.height() / 2.0};
        }
        SeatBadges(seat, faceTop);
        seat.hand = {FaceLeft(), faceTop + 69};
        return seat;
    }

    Seat RightSeat() const
    {
        if (d_.review)
            return ReplaySideSeat(false);
        Seat seat;
        const qreal rowRight = W() - (SideBySide() ? RightRowInset() : SideRowInset());
        seat.played = {rowRight, PlayedCentreY(RightPlayedTop()).y()};
        seat.floatScore = {rowRight - PlayedWidth() / 4, RightPlayedTop() + 10};
        // On a stepped table the top seat's points stand over this corner: the seat keeps
        // its distance from them.
        const qreal nameTop = Margin + 7 * (ToolButton.height() + 4) + (SideBySide() ? 0 : 14);
        const qreal faceTop = nameTop + 40;
        const qreal faceLeft = FaceRightEdge() - SeatFace.width();
        seat.name = {FaceRightEdge() - NameText.width(), nameTop};
        seat.face = {faceLeft + 45, faceTop + 69};
        seat.catchPanel = {FaceRightEdge() - CatchPanel.width(), faceTop + SeatFace.height() + Gap};
        if (SideBySide()) {
            // Under the points the bid, under it the clock, close together: the stop-trustee
            // button stands below them at the action row's level.
            seat.callScore = {faceLeft + 45, seat.catchPanel.y() + CatchPanel.height() + SeatTag.height() / 2.0 + 3};
            seat.clock = {faceLeft + 45, seat.callScore.y() + CallDigit.height() + 2 + ClockFace.height() / 2.0};
        } else {
            seat.callScore = {faceLeft + 45, seat.catchPanel.y() + CatchPanel.height() + 20};
            seat.clock = {rowRight - ClockFace.width() / 2.0, RightPlayedTop() + CardH() + Gap + ClockFace.height() / 2.0};
        }
        SeatBadges(seat, faceTop);
        seat.hand = {FaceRightEdge(), faceTop + 69};
        return seat;
    }

    Seat TopSeat() const
    {
        if (d_.review)
            return ReplayTopSeat();
        Seat seat;
        const qreal rowRight = W() / 2 + PlayedWidth() / 2;
        // Right of the played row and of the settlement dialog, which stands over the row
        // when a hand ends: the seat's avatar and lines stay in sight beside it.
        const qreal faceLeft = std::max(rowRight + 8, EndDialogBox().right() + Gap);
        const qreal faceTop = Margin + 2;
        seat.face = {faceLeft + 45, faceTop + 69};
        seat.name = {faceLeft, faceTop + SeatFace.height() + 4};
        if (SideBySide()) {
            // The right row stands high: the bid, the points and the clock go in a column
            // right of the avatar.
            const qreal right = faceLeft + SeatFace.width() + 8;
            seat.callScore = {right + CatchPanel.width() / 2.0, faceTop + 20};
            seat.catchPanel = {right, faceTop + 52};
            seat.clock = {right + CatchPanel.width() / 2.0, seat.catchPanel.y() + CatchPanel.height() + 6 + ClockFace.height() / 2.0};
        } else {
            // Points under the name lines; the bid left of the avatar's top, above the played
            // row and the settlement dialog; the clock under the played row, right of the
            // left seat's row.
            seat.catchPanel = {faceLeft, seat.name.y() + 38};
            seat.callScore = {faceLeft - Gap - SeatTag.width() / 2.0, faceTop + SeatTag.height() / 2.0};
            seat.clock = {LeftRowInset() + PlayedWidth() + Gap + ClockFace.width() / 2.0,
                          TopPlayedTop() + CardH() + Gap + ClockFace.height() / 2.0};
        }
        SeatBadges(seat, faceTop);
        seat.hand = {W() / 2, Margin + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(TopPlayedTop()).y()};
        seat.floatScore = {W() / 2, TopPlayedTop() + CardH() - 10};
        return seat;
    }

    // A replay draws no avatars and shows every hand open, five cards a line on the sides, and
    // any hand may hold the bottom too. From the top: the replay buttons in the top right
    // corner with the top seat's lines beside them; the top hand, right of the information
    // panel; the top played row with the bottom row; the side rows; the own played row with
    // the own points beside it; the own name line; the own hand. The side hands stand between
    // the side seats' names and points. No seat's lines stand in the middle, where the
    // settlement dialog stands. The avatar boxes, where a click opens a seat's menu, lie on the
    // seat's cards or points.
    qreal ReplaySideHandHeight(int cards) const
    {
        const int lines = (cards + ReplaySideHandCards - 1) / ReplaySideHandCards;
        return CardH() + (lines - 1) * ReplayHandLineSpace + d_.handLift;
    }
    qreal ReplayOwnLinesTop() const { return HandTop() - 4 - NameText.height(); }
    qreal ReplayOwnRowTop() const { return ReplayOwnLinesTop() - Gap - CardH(); }
    qreal ReplaySideRowTop() const { return ReplayOwnRowTop() - Gap - CardH(); }
    qreal ReplayTopRowTop() const { return ReplaySideRowTop() - Gap - CardH(); }
    // The top hand's cards end above the top row; its lift band is never used in a replay.
    qreal ReplayTopHandTop() const { return ReplayTopRowTop() - Gap - HandBox(); }
    // The top hand that holds the bottom stands right of the information panel.
    qreal ReplayTopHandCentre() const
    {
        const qreal widest = d_.card.width() + (HandCards - 1) * d_.handSpace;
        return std::max(W() / 2, InfoPanelAt.x() + InfoPanel.width() + 4 + widest / 2);
    }
    // The side hands' centre: a hand of 25 ends above the own hand, which holds the bottom
    // then; one that holds the bottom itself reaches further up and down.
    qreal ReplaySideHandCentre() const { return HandTop() - 4 - ReplaySideHandHeight(HandCardsDealt) / 2; }
    qreal ReplaySideCardsTop() const { return ReplaySideHandCentre() - ReplaySideHandHeight(HandCards) / 2 + d_.handLift; }
    qreal ReplaySideHandBottom() const { return ReplaySideHandCentre() + ReplaySideHandHeight(HandCards) / 2; }
    // The top played row and the bottom row side by side, centred together.
    qreal ReplayTopRowCentre() const { return W() / 2 - (PlayedWidth() + 8 + BottomWidth()) / 2 + PlayedWidth() / 2; }
    QPointF ReplayBottomRowCentre() const
    {
        return {ReplayTopRowCentre() + PlayedWidth() / 2 + 8 + BottomWidth() / 2,
                PlayedCentreY(ReplayTopRowTop()).y()};
    }
    // The top band: the top seat's name line, points and bid, then the phrase button, left of the
    // replay buttons.
    qreal ReplayTopLinesLeft() const { return AddInButtonSpot.right() + 1 + 4; }
    qreal ReplayButtonsLeft() const
    {
        return W() - Margin - ReplayButtonColumns * ReplayButton.width() - (ReplayButtonColumns - 1) * 4;
    }

    Seat ReplayTopSeat() const
    {
        Seat seat;
        const qreal top = Margin + 2;
        const qreal left = ReplayTopLinesLeft();
        seat.name = {left, top + 10};
        seat.catchPanel = {left + 100 + ScoreText.width() + 4, top};
        seat.callScore = {seat.catchPanel.x() + CatchPanel.width() + 4 + SeatTag.width() / 2.0, top + 14};
        seat.banker = seat.offline = seat.trustee = seat.clock = seat.callScore;
        seat.hand = {ReplayTopHandCentre(), ReplayTopHandTop() + HandBox() / 2};
        seat.face = {ReplayTopHandCentre(), ReplayTopHandTop() + d_.handLift + 69};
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
        const qreal nameTop = ReplaySideCardsTop() - 4 - LineDrop - NameText.height();
        seat.name = {left ? edge : edge - ReplayNameWidth, nameTop};
        seat.hand = {edge, ReplaySideHandCentre()};
        seat.face = {edge + inward * 45, ReplaySideHandCentre() + 60};
        seat.catchPanel = {left ? edge : edge - CatchPanel.width(), ReplaySideHandBottom() + 4};
        seat.callScore = UnderPanel(seat.catchPanel);
        seat.banker = seat.offline = seat.trustee = seat.clock = seat.callScore;
        const qreal rowEnd = left ? SideRowInset() : W() - SideRowInset();
        seat.played = {rowEnd, PlayedCentreY(ReplaySideRowTop()).y()};
        seat.floatScore = {rowEnd + inward * PlayedWidth() / 4, ReplaySideRowTop() + 10};
        return seat;
    }

    // The name line under the played row; right of the row the points with the bid under them
    // and the clock (the start clock may run while a replay is shown in play).
    Seat ReplayOwnSeat() const
    {
        Seat seat;
        const qreal top = ReplayOwnRowTop();
        const qreal rowLeft = W() / 2 - PlayedWidth() / 2;
        const qreal right = W() / 2 + PlayedWidth() / 2 + 4;
        seat.hand = {W() / 2, HandTop() + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(top).y()};
        seat.floatScore = {W() / 2, top + 10};
        seat.name = {rowLeft, ReplayOwnLinesTop()};
        seat.catchPanel = {right, top};
        seat.callScore = UnderPanel(seat.catchPanel);
        seat.banker = seat.offline = seat.trustee = seat.callScore;
        seat.clock = {right + CatchPanel.width() + 4 + ClockFace.width() / 2.0, top + ClockFace.height() / 2.0};
        seat.face = {right + 45, top + 138};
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
            along = SideBySide() ? toEnd : -toEnd;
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
        // The action row stands over the own hand: every button of it goes with the hand's
        // anchor, so that the row keeps its shape whatever the size.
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
        // The tool column in the top right corner.
        const char* tools[] = {"TrusteeBtn", "SignalCardBtn", "ShowConcealBtn", "LastTurnBtn",
                               "HistroyScoreBtn", "ReplayBtn", "VoiceBtn"};
        qreal toolY = Margin + 2 + ToolButton.height() / 2.0;
        for (const char* tool : tools) {
            Add(QString::fromLatin1(tool), {FaceRightEdge() - ToolButton.width() / 2.0, toolY}, TopRight);
            toolY += ToolButton.height() + 4;
        }
        if (d_.review) {
            // The one tool a replay shows goes to the top band, between the top seat's lines
            // and the replay buttons.
            points_.back().at = {ReplayButtonsLeft() - 4 - ToolButton.width() / 2.0, Margin + 2 + ToolButton.height() / 2.0};
            points_.back().anchor = TopCentre;
        }
        Add("QrCodeBtn", {FaceLeft() - 2, InfoPanelAt.y() + InfoPanel.height() + Gap}, TopLeft);
        if (d_.review)
            AddReplayButtons();
        // The match clock; a replay hides it with the other match widgets.
        Add("TimerEx", {W() / 2, Margin + MatchClock.height() / 2.0 + 4}, TopCentre);
    }

    // Two rows of four in the top right corner: the top of the table is the top hand's.
    void AddReplayButtons()
    {
        const char* names[] = {"ReplayBtn_Load", "ReplayBtn_LoadDefault", "ReplayBtn_Prev", "ReplayBtn_Next",
                               "ReplayBtn_First", "ReplayBtn_Last", "ReplayBtn_AutoNext", "ReplayBtn_ConcealCard"};
        for (int index = 0; index < 8; ++index) {
            const int column = index % ReplayButtonColumns;
            const int row = index / ReplayButtonColumns;
            const QPointF centre(ReplayButtonsLeft() + column * (ReplayButton.width() + 4) + ReplayButton.width() / 2.0,
                                 Margin + 2 + row * (ReplayButton.height() + 2) + ReplayButton.height() / 2.0);
            Add(QString::fromLatin1(names[index]), centre, TopRight);
        }
    }

    // The information panel is drawn at (10, 10) whatever the size: its points are fixed.
    void AddInfoPanel()
    {
        Add("CallCardUser", BankerNameAt, TopLeft);
        Add("CallCardFlag", TrumpFlagAt, TopLeft);
        Add("CallScore", CallScoreAt, TopLeft);
        Add("CatchScore", CatchScoreAt, TopLeft);
        Add("ConcealCard", BottomRowCentre(), BottomRowAnchor());
    }

    void AddDialogs()
    {
        // The prompt shows while no trick lies on the table, over the played rows: above the
        // centre, between the top seat's clock and the bottom row; on a stepped table over the
        // own played row, the rows above it standing beside the seats' lines; in a replay over
        // the side rows, below the bottom row.
        if (d_.review)
            Add("Prompt", {W() / 2, ReplaySideRowTop() + CardH() / 2}, Centre);
        else if (SideBySide())
            Add("Prompt", {W() / 2, H() / 2 - 76}, Centre);
        else
            Add("Prompt", {W() / 2, OwnPlayedTop() + CardH() / 2}, BottomCentre);
        Add("VoiceDlg", {W() / 2, H() / 2}, Centre);
        Add("QrCodeDlg", {FaceLeft() - 2, InfoPanelAt.y() + InfoPanel.height() + Gap + QrButton.height() + 4}, TopLeft);
        // The match band lies across the table's middle (the view keeps it by the table's
        // centre): its buttons go with the centre.
        Add("MatchInfoBtn", MatchInfoButtonCentre(), Centre);
    }

    // The match band's buttons stand right of its centred lines and clear of everything a hand
    // shows. Side by side, the band's foot is full (the action row, the own seat's column, the
    // stop-trustee button): the buttons stand over the own avatar, under the right seat's row
    // and above the own name. On a stepped table, right of the lines and above the action row,
    // left of the right seat's bid and under its points.
    QPointF MatchInfoButtonCentre() const
    {
        if (SideBySide()) {
            const qreal nameTop = HandTop() - 4 - SeatFace.height() - 20;
            return {OwnFaceLeft() + SeatFace.width() / 2.0, nameTop - Gap - MatchInfoButton.height() / 2.0};
        }
        const qreal top = ActionRowTop() - Gap - 6 - MatchInfoButton.height();
        return {W() / 2 + 199 + MatchInfoButton.width() / 2.0, top + MatchInfoButton.height() / 2.0};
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
    // window of 1024 x 720 (the least width, on a 1280 x 720 screen), the big one from 1440 x
    // 838. A replay keeps the normal cards at every size.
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
