#include "tools/gamefolder/TableLayout.h"

#include <algorithm>
#include <cmath>

#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableMetrics.h"

namespace {

using namespace TableMetrics;

// Space kept between the table's frame and anything on it.
constexpr int Margin = 10;
// Gap between neighbouring groups.
constexpr int Gap = 6;
// How far the bottom row stands above the right played row's level on a narrow table.
constexpr int BottomRowRise = 4;
// A replay's open side hands: wrapped at 140 pixels, 25 cards in 7 lines of 4.
constexpr int ReplaySideHandWidth = 140;
constexpr int ReplayHandLines = 7;
// A replay's top played row stands this far left of centre: its points, clock and marks go
// right of it and stay nearer to it than to the right seat's hand.
constexpr int ReplayTopRowShift = 48;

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
    // A replay draws no avatars but shows the side hands open, wrapped at 140 pixels: the
    // side columns hold those instead.
    qreal SideColumn() const { return d_.review ? ReplaySideHandWidth : SeatFace.width(); }
    qreal SideRowInset() const { return FaceLeft() + SideColumn() + 8; }
    // The right seat's name line, wider than its avatar, stands beside the right row.
    qreal RightRowInset() const { return d_.review ? SideRowInset() : Margin + 4 + NameText.width() + Gap; }
    qreal ReplayHandHeight() const { return CardH() + (ReplayHandLines - 1) * 40 + d_.handLift; }
    qreal BottomWidth() const { return d_.card.width() + (BottomCards - 1) * d_.bottomSpace; }
    qreal OwnPlayedRight() const { return W() / 2 + PlayedWidth() / 2; }
    // Side by side, the own avatar stands right of the own played row; on a stepped table in
    // the bottom left corner.
    qreal OwnFaceLeft() const { return SideBySide() ? OwnPlayedRight() + 8 : FaceLeft(); }
    QPointF BottomRowCentre() const
    {
        if (d_.review) {
            // Right of the own played row and lower, clear of the right seat's points.
            const qreal bottom = ActionRowTop() + ActionButton.height();
            return {OwnPlayedRight() + 8 + BottomWidth() / 2, bottom - PlayedBox() / 2};
        }
        if (SideBySide()) {
            // The lower left corner above the hand, beside the own played row but lower, so
            // that it does not read as part of it.
            const qreal bottom = ActionRowTop() + ActionButton.height();
            return {Margin + BottomWidth() / 2, bottom - PlayedBox() / 2};
        }
        // A little above the right row's level: the own name line below keeps its room.
        return {SideRowInset() + 2 + BottomWidth() / 2, RightPlayedTop() - BottomRowRise - PlayedLift + PlayedBox() / 2};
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
        Seat seat;
        seat.hand = {W() / 2, HandTop() + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(OwnPlayedTop()).y()};
        seat.floatScore = {W() / 2, OwnPlayedTop() + 10};
        if (d_.review)
            return ReplayOwnLines(seat);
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
        Seat seat;
        seat.played = {SideRowInset(), PlayedCentreY(LeftPlayedTop()).y()};
        seat.floatScore = {SideRowInset() + PlayedWidth() / 4, LeftPlayedTop() + 10};
        if (d_.review)
            return ReplayLeftLines(seat);
        const qreal nameTop = Margin + InfoPanel.height() + Gap + QrButton.height() + Gap;
        const qreal faceTop = nameTop + 40;
        seat.name = {FaceLeft(), nameTop};
        seat.face = {FaceLeft() + 45, faceTop + 69};
        seat.catchPanel = {FaceLeft(), faceTop + SeatFace.height() + Gap};
        if (SideBySide()) {
            seat.callScore = {FaceLeft() + 45, seat.catchPanel.y() + CatchPanel.height() + 20};
            seat.clock = {FaceLeft() + NameText.width() + Gap + ClockFace.width() / 2.0, nameTop + ClockFace.height() / 2.0 - 30};
        } else {
            // Below the points lies the own seat: the bid goes right of the score line, the
            // clock right of the bid, both above the played row.
            seat.callScore = {FaceLeft() + ScoreText.width() + Gap + 2 + SeatTag.width() / 2.0, nameTop + 30};
            seat.clock = {seat.callScore.x() + SeatTag.width() / 2.0 + 4 + ClockFace.width() / 2.0,
                          Margin + InfoPanel.height() + Gap + ClockFace.height() / 2.0};
        }
        SeatBadges(seat, faceTop);
        seat.hand = {FaceLeft(), faceTop + 69};
        return seat;
    }

    Seat RightSeat() const
    {
        Seat seat;
        const qreal rowRight = W() - (SideBySide() ? RightRowInset() : SideRowInset());
        seat.played = {rowRight, PlayedCentreY(RightPlayedTop()).y()};
        seat.floatScore = {rowRight - PlayedWidth() / 4, RightPlayedTop() + 10};
        if (d_.review)
            return ReplayRightLines(seat);
        // On a stepped table the top seat's points stand over this corner: the seat keeps
        // its distance from them.
        const qreal nameTop = Margin + 7 * (ToolButton.height() + 4) + 4 + (SideBySide() ? 0 : 20);
        const qreal faceTop = nameTop + 40;
        const qreal faceLeft = FaceRightEdge() - SeatFace.width();
        seat.name = {FaceRightEdge() - NameText.width(), nameTop};
        seat.face = {faceLeft + 45, faceTop + 69};
        seat.catchPanel = {FaceRightEdge() - CatchPanel.width(), faceTop + SeatFace.height() + Gap};
        seat.callScore = {faceLeft + 45, seat.catchPanel.y() + CatchPanel.height() + 20};
        if (SideBySide()) {
            // Under the bid: the own seat's lines stand below the row's right end.
            seat.clock = {faceLeft + 45, seat.callScore.y() + CallDigit.height() + 4 + ClockFace.height() / 2.0};
        } else {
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
            seat.catchPanel = {faceLeft, seat.name.y() + 40};
            seat.callScore = {faceLeft - Gap - SeatTag.width() / 2.0, faceTop + SeatTag.height() / 2.0};
            seat.clock = {SideRowInset() + PlayedWidth() + Gap + ClockFace.width() / 2.0,
                          TopPlayedTop() + CardH() + Gap + ClockFace.height() / 2.0};
        }
        SeatBadges(seat, faceTop);
        seat.hand = {W() / 2, Margin + HandBox() / 2};
        seat.played = {W() / 2, PlayedCentreY(TopPlayedTop()).y()};
        seat.floatScore = {W() / 2, TopPlayedTop() + CardH() - 10};
        return seat;
    }

    // A replay draws no avatars and shows every hand open: each seat's lines gather around
    // its open hand and played row. Its avatar box, where a click opens the seat's menu,
    // covers the seat's points or cards.
    Seat ReplayOwnLines(Seat seat) const
    {
        // Left of the played row, over the hand: the points against the row, the bid left of
        // them, the clock under the points, then the name line (its result 100 to the right,
        // without the avatar's 52-pixel shift) with the marks after it.
        const qreal left = SideRowInset();
        const qreal rowLeft = W() / 2 - PlayedWidth() / 2;
        const qreal top = OwnPlayedTop() + 5;
        seat.face = {rowLeft + 45, OwnPlayedTop() + 69};
        seat.catchPanel = {rowLeft - 8 - CatchPanel.width(), top};
        seat.callScore = {seat.catchPanel.x() - 8 - SeatTag.width() / 2.0, top + SeatTag.height() / 2.0};
        seat.clock = {rowLeft - 8 - ClockFace.width() / 2.0, top + CatchPanel.height() + 6 + ClockFace.height() / 2.0};
        seat.name = {left, ActionRowTop()};
        seat.banker = seat.offline = seat.trustee = {left + 100 + ScoreText.width() + 34, ActionRowY()};
        return seat;
    }

    Seat ReplayLeftLines(Seat seat) const
    {
        // The name line above the open hand, the marks after it; right of the hand's top the
        // clock, the points and the bid, above the played row.
        seat.name = {FaceLeft(), Margin + InfoPanel.height() + Gap};
        const qreal handTop = seat.name.y() + 40;
        seat.hand = {FaceLeft(), handTop + ReplayHandHeight() / 2};
        const qreal column = SideRowInset();
        seat.face = {column + 45, handTop + 69};
        seat.banker = seat.offline = seat.trustee = {FaceLeft() + NameText.width() + 24, seat.name.y() + 18};
        seat.clock = {column + ClockFace.width() / 2.0, handTop + ClockFace.height() / 2.0};
        seat.catchPanel = {column, handTop + ClockFace.height() + Gap};
        seat.callScore = UnderPanel(seat.catchPanel);
        return seat;
    }

    Seat ReplayTopSeat() const
    {
        Seat seat;
        // The open hand under the replay buttons; the name line over the played row's right
        // end; right of the row the points with the bid under them, the clock with the marks
        // under it.
        const qreal centre = W() / 2 - ReplayTopRowShift;
        const qreal rowRight = centre + PlayedWidth() / 2;
        seat.hand = {W() / 2, ReplayRowY() + ReplayButton.height() / 2.0 + 4 + HandBox() / 2};
        seat.face = {rowRight - 45, TopPlayedTop() + 69};
        seat.name = {rowRight - 100 - ScoreText.width(), TopPlayedTop() - NameText.height() - 2};
        seat.catchPanel = {rowRight + 8, TopPlayedTop()};
        seat.callScore = {rowRight + 8 + CatchPanel.width() / 2.0, TopPlayedTop() + CatchPanel.height() + 14};
        const qreal clockX = rowRight + 8 + CatchPanel.width() + 8 + ClockFace.width() / 2.0;
        seat.clock = {clockX, TopPlayedTop() + ClockFace.height() / 2.0};
        seat.banker = seat.offline = seat.trustee = {clockX, TopPlayedTop() + ClockFace.height() + 24};
        seat.played = {centre, PlayedCentreY(TopPlayedTop()).y()};
        seat.floatScore = {centre, TopPlayedTop() + CardH() - 10};
        return seat;
    }

    Seat ReplayRightLines(Seat seat) const
    {
        // The name line above the open hand, the marks left of the hand's top; under the hand
        // the points, the bid and the clock.
        seat.name = {FaceRightEdge() - NameText.width(), Margin + 2};
        const qreal handTop = seat.name.y() + 40;
        seat.hand = {FaceRightEdge(), handTop + ReplayHandHeight() / 2};
        seat.face = {FaceRightEdge() - 45, handTop + ReplayHandHeight() / 2};
        seat.banker = seat.offline = seat.trustee = {W() - SideRowInset() - 30, handTop + 28};
        seat.catchPanel = {FaceRightEdge() - CatchPanel.width(), handTop + ReplayHandHeight() + Gap};
        seat.callScore = UnderPanel(seat.catchPanel);
        seat.clock = {seat.callScore.x(), seat.callScore.y() + CallDigit.height() + 4 + ClockFace.height() / 2.0};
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

    qreal BidRowWidth() const { return 6 * BidButton.width() + 4 * BidGap + 12; }
    qreal ReplayRowY() const { return Margin + 2 + ReplayButton.height() / 2.0; }

    void Add(const QString& name, QPointF at, int seat = -1) { points_.push_back({name, at, seat}); }

    void AddSeat(int seat, const Seat& s)
    {
        const QString n = QString::number(seat);
        const auto AddPoint = [this, seat](const QString& name, QPointF at) { Add(name, at, seat); };
        AddPoint("Timer" + n, s.clock);
        AddPoint("HandCard" + n, s.hand);
        AddPoint("OutCard" + n, s.played);
        AddPoint("FlagBanker" + n, s.banker);
        AddPoint("UserFace" + n, s.face);
        AddPoint("UserName" + n, s.name);
        AddPoint("FloatScore" + n, s.floatScore);
        AddPoint("UserCatchScore" + n, s.catchPanel);
        AddPoint("UserCallScore" + n, s.callScore);
        // Ready shows where the seat's cards will be played: its played row is emptied then.
        // A side seat's stands at the row's outer end, by the seat.
        const qreal inset = SeatTag.width() / 2.0 + 4;
        AddPoint("FlagReady" + n, s.played + QPointF(seat == 1 ? inset : seat == 3 ? -inset : 0, PlayedLift / 2.0));
        AddPoint("FlagEscape" + n, s.offline);
        AddPoint("FlagOffline" + n, s.offline);
        AddPoint("FlagTrustee" + n, s.trustee);
    }

    void AddButtons()
    {
        const qreal y = ActionRowY();
        const qreal centre = W() / 2;
        Add("StartBtn", {centre, y});
        Add("OutCardBtn", {centre - ActionButton.width() / 2.0 - 6, y});
        Add("PromptBtn", {centre + ActionButton.width() / 2.0 + 6, y});
        Add("SendConcealBtn", {centre, y});
        Add("ChangeTableBtn", {centre + ActionButton.width() + 12, y});
        Add("SignNextMatch", {centre - ActionButton.width() - 12, y});
        Add("CallScoreBtn", {centre - BidRowWidth() / 2 + BidButton.width() / 2.0, y});
        Add("CallScorePassBtn", {centre + BidRowWidth() / 2 - BidButton.width() / 2.0, y});
        Add("CallColorBtn", {centre - 2 * SuitButton.width() + SuitButton.width() / 2.0, y});
        const QSize stop = d_.big ? StopTrusteeBig : StopTrustee;
        Add("StopTrusteeBtn", {FaceRightEdge() - stop.width() / 2.0, y});
        // The tool column in the top right corner.
        const char* tools[] = {"TrusteeBtn", "SignalCardBtn", "ShowConcealBtn", "LastTurnBtn",
                               "HistroyScoreBtn", "ReplayBtn", "VoiceBtn"};
        qreal toolY = Margin + 2 + ToolButton.height() / 2.0;
        for (const char* tool : tools) {
            Add(QString::fromLatin1(tool), {FaceRightEdge() - ToolButton.width() / 2.0, toolY});
            toolY += ToolButton.height() + 4;
        }
        if (d_.review) {
            // The one tool a replay shows goes to the bottom right corner, above the clock,
            // out of the right seat's way.
            points_.back().at = {FaceRightEdge() - ToolButton.width() / 2.0,
                                 H() - Margin - MatchClock.height() - 4 - ToolButton.height() / 2.0};
        }
        Add("QrCodeBtn", {FaceLeft() - 2, InfoPanelAt.y() + InfoPanel.height() + Gap});
        if (d_.review) {
            AddReplayButtons();
            // The replay's buttons and the open top hand take the top of the table: the clock
            // goes to the free bottom right corner.
            Add("TimerEx", {FaceRightEdge() - MatchClock.width() / 2.0, H() - Margin - MatchClock.height() / 2.0});
        } else {
            Add("TimerEx", {W() / 2, Margin + MatchClock.height() / 2.0 + 4});
        }
    }

    void AddReplayButtons()
    {
        const char* names[] = {"ReplayBtn_Load", "ReplayBtn_LoadDefault", "ReplayBtn_Prev", "ReplayBtn_Next",
                               "ReplayBtn_First", "ReplayBtn_Last", "ReplayBtn_AutoNext", "ReplayBtn_ConcealCard"};
        // One row along the top, right of the add-in's spot beside the information panel: in
        // a replay the top of the table is free of the tool buttons.
        const qreal step = ReplayButton.width() + 6;
        qreal x = AddInButtonSpot.x() + AddInButtonSpot.width() + 8 + ReplayButton.width() / 2.0;
        const qreal y = ReplayRowY();
        for (const char* name : names) {
            Add(QString::fromLatin1(name), {x, y});
            x += step;
        }
    }

    void AddInfoPanel()
    {
        Add("CallCardUser", BankerNameAt);
        Add("CallCardFlag", TrumpFlagAt);
        Add("CallScore", CallScoreAt);
        Add("CatchScore", CatchScoreAt);
        Add("ConcealCard", BottomRowCentre());
    }

    void AddDialogs()
    {
        // Above the centre, between the top seat's clock and the bottom row: the prompt
        // shows while no trick lies on the table, beside the ready marks and the clocks.
        Add("Prompt", {W() / 2, H() / 2 - 76});
        Add("VoiceDlg", {W() / 2, H() / 2});
        Add("QrCodeDlg", {FaceLeft() - 2, InfoPanelAt.y() + InfoPanel.height() + Gap + QrButton.height() + 4});
        Add("MatchInfoBtn", MatchInfoButtonCentre());
    }

    // The match band's buttons stand right of its centred lines and clear of everything a hand
    // shows. Side by side, the band's foot is full (the action row, the own seat's column, the
    // stop-trustee button): the buttons stand over the own avatar, under the right seat's row
    // and above the own name. On a stepped table, right of the lines and above the action row,
    // between the right seat's bid and its clock.
    QPointF MatchInfoButtonCentre() const
    {
        if (SideBySide()) {
            const qreal nameTop = HandTop() - 4 - SeatFace.height() - 20;
            return {OwnFaceLeft() + SeatFace.width() / 2.0, nameTop - Gap - MatchInfoButton.height() / 2.0};
        }
        const qreal top = ActionRowTop() - Gap - 10 - MatchInfoButton.height();
        return {W() / 2 + 199 + MatchInfoButton.width() / 2.0, top + MatchInfoButton.height() / 2.0};
    }

    const TableLayout::Design& d_;
    std::vector<TableLayout::Point> points_;
};

// The anchor nearest the point along each axis: 1..9 as the view's corners, edge middles
// and centre, row by row.
int AnchorOf(QPointF at, QSize view)
{
    const auto third = [](qreal value, qreal extent) { return value < extent / 3 ? 0 : value > extent * 2 / 3 ? 2 : 1; };
    return 1 + third(at.x(), view.width()) + 3 * third(at.y(), view.height());
}

// The anchor of each view seat's side: top centre, middle left, bottom centre (the own seat,
// beside its hand), middle right.
constexpr int SeatAnchors[4] = {2, 4, 8, 6};

// The view's anchors: edges, and halves truncated.
QPointF AnchorPoint(int anchor, QSize view)
{
    const auto along = [](int third, int extent) { return third == 0 ? 0 : third == 1 ? extent / 2 : extent; };
    return {static_cast<qreal>(along((anchor - 1) % 3, view.width())), static_cast<qreal>(along((anchor - 1) / 3, view.height()))};
}

} // namespace

const std::vector<TableLayout::Design>& TableLayout::Designs()
{
    // The views of a 1024 x 738 window and of a 1440 x 838 one, inside the frame's top band
    // and borders and left of the side panel; the replay has no side panel.
    static const std::vector<Design> designs = {
        {QStringLiteral("GamePosition.xml"), {773, 703}, {80, 105}, 20, 20, 22, 20, false, false},
        {QStringLiteral("GamePosition_Big.xml"), {1189, 803}, {119, 159}, 30, 30, 32, 32, true, false},
        {QStringLiteral("GamePosition_Review.xml"), {1014, 703}, {80, 105}, 20, 20, 22, 20, false, true},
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
        // Points of the information panel are fixed: the panel is drawn at (10, 10).
        const bool fixed = point.name.startsWith(QLatin1String("CallCard")) || point.name == QLatin1String("CallScore")
                           || point.name == QLatin1String("CatchScore") || point.name == QLatin1String("QrCodeBtn")
                           || point.name == QLatin1String("QrCodeDlg");
        const int anchor = fixed ? 1 : point.seat >= 0 ? SeatAnchors[point.seat] : AnchorOf(point.at, design.view);
        const QPointF offset = point.at - AnchorPoint(anchor, design.view);
        xml += QStringLiteral("  <%1 OffX=\"%2\" OffY=\"%3\" BasePoint=\"%4\"/>\n")
                   .arg(point.name)
                   .arg(static_cast<int>(std::lround(offset.x())))
                   .arg(static_cast<int>(std::lround(offset.y())))
                   .arg(anchor)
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
