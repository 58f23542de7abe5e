#include "tools/gamefolder/TablePreview.h"

#include <QPainter>
#include <algorithm>
#include <string_view>

#include "core/CardByte.h"
#include "tools/gamefolder/CardDeck.h"
#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableLook.h"
#include "tools/gamefolder/TableMetrics.h"
#include "view/CardSheetCell.h"

namespace {

using namespace TableMetrics;

// The open hands of a replay: 25 cards each while the bottom lies apart.
constexpr int ReplayHandCards = HandCardsDealt;

QRectF Centred(QPointF at, QSizeF size)
{
    // Widgets centre with truncated halves on rounded points.
    const QPointF whole(std::floor(at.x() + 0.5), std::floor(at.y() + 0.5));
    return {whole.x() - std::floor(size.width() / 2), whole.y() - std::floor(size.height() / 2), size.width(),
            size.height()};
}

QString Seat(const char* family, int seat)
{
    return QLatin1String(family) + QString::number(seat);
}

// The family's point of every seat.
QStringList EverySeat(const char* family)
{
    return {Seat(family, 0), Seat(family, 1), Seat(family, 2), Seat(family, 3)};
}

// The played rows and the bottom row: what lies on the table once a card is played.
QStringList CardsOnTheTable()
{
    return EverySeat("OutCard") << QStringLiteral("ConcealCard");
}

} // namespace

TablePreview::TablePreview(const TableLayout::Design& design) : design_(design), points_(TableLayout::Points(design))
{
    AddFixed();
    AddSeats();
    AddRows();
    AddButtons();
}

QRectF TablePreview::Inside() const
{
    return QRectF(FrameBorder, FrameBorder, design_.view.width() - 2 * FrameBorder,
                  design_.view.height() - 2 * FrameBorder);
}

QPointF TablePreview::At(const QString& name) const
{
    for (const TableLayout::Point& point : points_) {
        if (point.name == name)
            return point.at;
    }
    return {};
}

void TablePreview::AddFixed()
{
    inPlay_.push_back({QStringLiteral("InfoPanel"), QRectF(InfoPanelAt, InfoPanel), {}});
    // The prompt shows from the deal to the bury's end, while no trick lies on the table.
    // Ready marks show before the deal.
    inPlay_.push_back({QStringLiteral("Prompt"), Centred(At(QStringLiteral("Prompt")), PromptBack),
                       EverySeat("OutCard") + EverySeat("FlagReady")});
    if (!design_.review)
        inPlay_.push_back({QStringLiteral("QrCodeBtn"), QRectF(At(QStringLiteral("QrCodeBtn")), QSizeF(QrButton)), {}});
}

void TablePreview::AddSeats()
{
    for (int seat = 0; seat < 4; ++seat) {
        const QString face = Seat("UserFace", seat);
        const QPointF facePoint = At(face);
        const QRectF faceRect(std::floor(facePoint.x() + 0.5) - 45, std::floor(facePoint.y() + 0.5) - 69,
                              SeatFace.width(), SeatFace.height());
        // A replay draws no avatars, and its seat lines differ: the name, and the result to its
        // right (seats 0 and 2) or below it.
        if (!design_.review)
            inPlay_.push_back({face, faceRect, {}});
        const QPointF name = At(Seat("UserName", seat));
        if (design_.review) {
            const QPointF result = seat % 2 == 0 ? QPointF(ReplayResultShift, 0) : QPointF(0, LineDrop);
            inPlay_.push_back({Seat("Name", seat), QRectF(name, QSizeF(ReplayNameWidth, NameText.height())), {}});
            inPlay_.push_back({Seat("Score", seat), QRectF(name + result, QSizeF(ScoreText)), {}});
        } else if (seat == 2) {
            inPlay_.push_back({Seat("Name", seat), QRectF(name + QPointF(OwnNameShift, 0), QSizeF(NameText)), {}});
            inPlay_.push_back({Seat("Score", seat), QRectF(name + QPointF(OwnNameShift + OwnScoreShift, 0), QSizeF(ScoreText)), {}});
        } else {
            inPlay_.push_back({Seat("Name", seat), QRectF(name, QSizeF(NameText)), {}});
            inPlay_.push_back({Seat("Score", seat), QRectF(name + QPointF(0, LineDrop), QSizeF(ScoreText)), {}});
        }
        inPlay_.push_back({Seat("UserCatchScore", seat), QRectF(At(Seat("UserCatchScore", seat)), QSizeF(CatchPanel)), {}});
        // The bids show only while the hand is bid for: no card is played yet and the bottom
        // lies hidden, and the bids are cleared when the banker takes it.
        const QPointF call = At(Seat("UserCallScore", seat));
        inPlay_.push_back({Seat("UserCallScore", seat),
                           QRectF(call.x() - 1.5 * CallDigit.width(), call.y(), 3 * CallDigit.width(), CallDigit.height()),
                           CardsOnTheTable()});
        alternatives_.push_back({Seat("PassMark", seat), Centred(call, SeatTag),
                                 CardsOnTheTable() << Seat("UserCallScore", seat)});
        // In a replay only the own seat's clock runs: the start clock, while a replay is shown
        // in play between hands.
        if (!design_.review || seat == 2)
            alternatives_.push_back({Seat("Timer", seat), Centred(At(Seat("Timer", seat)), ClockFace), {}});
        alternatives_.push_back({Seat("FlagReady", seat), Centred(At(Seat("FlagReady", seat)), SeatTag), {Seat("OutCard", seat)}});
        // A replay's banker mark takes the bid's place (the bids are cleared when the banker is
        // named); a replay shows no one leaving or handing over.
        if (design_.review) {
            alternatives_.push_back({Seat("FlagBanker", seat), Centred(At(Seat("FlagBanker", seat)), BankerMark),
                                     {Seat("UserCallScore", seat)}});
            continue;
        }
        alternatives_.push_back({Seat("FlagBanker", seat), Centred(At(Seat("FlagBanker", seat)), BankerMark), {face}});
        alternatives_.push_back({Seat("FlagOffline", seat), Centred(At(Seat("FlagOffline", seat)), SeatTag), {face}});
        alternatives_.push_back({Seat("FlagTrustee", seat), Centred(At(Seat("FlagTrustee", seat)), QSizeF(44, 44)), {face}});
    }
}

void TablePreview::AddRows()
{
    const qreal cw = design_.card.width();
    const qreal ch = design_.card.height();
    const QSizeF hand(cw + (HandCards - 1) * design_.handSpace, ch + design_.handLift);
    inPlay_.push_back({QStringLiteral("HandCard2"), Centred(At(QStringLiteral("HandCard2")), hand), {}});
    if (design_.review) {
        // No card of another seat's hand is ever raised in a replay: only its cards count.
        const QSizeF open(cw + (ReplayHandCards - 1) * design_.handSpace, ch);
        inPlay_.push_back({QStringLiteral("HandCard0"), Centred(At(QStringLiteral("HandCard0")), open).adjusted(0, design_.handLift / 2.0, 0, design_.handLift / 2.0), {}});
        for (const int seat : {1, 3})
            inPlay_.push_back({Seat("HandCard", seat), SideHand(seat, ReplayHandCards), {}});
        // A hand that holds the bottom: the top one wider, a side one longer.
        const QSizeF banker(cw + (HandCards - 1) * design_.handSpace, ch);
        alternatives_.push_back({QStringLiteral("BankerHand0"),
                                 Centred(At(QStringLiteral("HandCard0")), banker).adjusted(0, design_.handLift / 2.0, 0, design_.handLift / 2.0),
                                 {QStringLiteral("HandCard0")}});
        for (const int seat : {1, 3})
            // The own hand holds 25 cards then, clear of the side columns.
            alternatives_.push_back({QStringLiteral("BankerHand%1").arg(seat), SideHand(seat, HandCards),
                                     {Seat("HandCard", seat), QStringLiteral("HandCard2")}});
    }
    // Played rows: only the cards count; the lift band above them stays empty.
    const QSizeF played(cw + (PlayedCards - 1) * design_.playedSpace, ch + PlayedLift);
    for (int seat = 0; seat < 4; ++seat) {
        const QPointF at = At(Seat("OutCard", seat));
        QRectF box = Centred(at, played);
        if (seat == 1)
            box.moveLeft(std::floor(at.x() + 0.5));
        if (seat == 3)
            box.moveRight(std::floor(at.x() + 0.5));
        inPlay_.push_back({Seat("OutCard", seat), box.adjusted(0, PlayedLift, 0, 0), {}});
    }
    const QSizeF bottom(cw + (BottomCards - 1) * design_.bottomSpace, ch + PlayedLift);
    inPlay_.push_back({QStringLiteral("ConcealCard"),
                       Centred(At(QStringLiteral("ConcealCard")), bottom).adjusted(0, PlayedLift, 0, 0), {}});
}

// A side hand of a replay wrapped at five cards a line, its cards without the lift band above
// them.
QRectF TablePreview::SideHand(int seat, int cards) const
{
    const qreal cw = design_.card.width();
    const int lines = (cards + ReplaySideHandCards - 1) / ReplaySideHandCards;
    const QSizeF side(cw + (ReplaySideHandCards - 1) * design_.handSpace,
                      design_.card.height() + (lines - 1) * ReplayHandLineSpace + design_.handLift);
    const QPointF at = At(Seat("HandCard", seat));
    QRectF box(std::floor(at.x()), std::floor(at.y()) - std::floor(side.height() / 2), side.width(), side.height());
    if (seat == 3)
        box.moveRight(std::floor(at.x()));
    return box.adjusted(0, design_.handLift, 0, 0);
}

void TablePreview::AddButtons()
{
    // The replay viewer shows only the phrase button of the tools.
    for (const char* tool : {"TrusteeBtn", "SignalCardBtn", "ShowConcealBtn", "LastTurnBtn", "HistroyScoreBtn",
                             "ReplayBtn", "VoiceBtn"}) {
        if (!design_.review || tool == std::string_view("VoiceBtn"))
            inPlay_.push_back({QLatin1String(tool), Centred(At(QLatin1String(tool)), ToolButton), {}});
    }
    if (design_.review) {
        for (const char* replay : {"ReplayBtn_Load", "ReplayBtn_LoadDefault", "ReplayBtn_Prev", "ReplayBtn_Next",
                                   "ReplayBtn_First", "ReplayBtn_Last", "ReplayBtn_AutoNext", "ReplayBtn_ConcealCard"})
            inPlay_.push_back({QLatin1String(replay), Centred(At(QLatin1String(replay)), ReplayButton), {}});
        return;
    }
    const QStringList actionRow = {QStringLiteral("OutCardBtn"), QStringLiteral("PromptBtn")};
    // The match clock counts down to the continue button between hands, when the own hand is
    // played out and no card is played; it shows over the cards of the last trick and the
    // bottom, and over everything else the table shows; loading a replay hides it.
    alternatives_.push_back({QStringLiteral("TimerEx"), Centred(At(QStringLiteral("TimerEx")), MatchClock), actionRow});
    inPlay_.push_back({QStringLiteral("OutCardBtn"), Centred(At(QStringLiteral("OutCardBtn")), ActionButton), {}});
    inPlay_.push_back({QStringLiteral("PromptBtn"), Centred(At(QStringLiteral("PromptBtn")), ActionButton), {}});
    // The stop-trustee button and the trustee button never show together.
    alternatives_.push_back({QStringLiteral("StopTrusteeBtn"),
                             Centred(At(QStringLiteral("StopTrusteeBtn")), design_.big ? StopTrusteeBig : StopTrustee),
                             {QStringLiteral("TrusteeBtn")}});
    // The match band's buttons show beside whatever the hand shows.
    inPlay_.push_back({QStringLiteral("MatchInfoBtn"), Centred(At(QStringLiteral("MatchInfoBtn")), MatchInfoButton), {}});
    for (const char* single : {"StartBtn", "SendConcealBtn", "ChangeTableBtn", "SignNextMatch"})
        alternatives_.push_back({QLatin1String(single), Centred(At(QLatin1String(single)), ActionButton),
                                 actionRow});
    // The bid and suit rows show before the first trick, while no card is played and the
    // bottom lies hidden.
    const QStringList beforeTricks = QStringList(actionRow) << CardsOnTheTable();
    const QRectF firstBid = Centred(At(QStringLiteral("CallScoreBtn")), BidButton);
    const QRectF bids(firstBid.topLeft(), QSizeF(5 * BidButton.width() + 4 * BidGap, BidButton.height()));
    alternatives_.push_back({QStringLiteral("CallScoreBtn"), bids, beforeTricks});
    alternatives_.push_back({QStringLiteral("CallScorePassBtn"), Centred(At(QStringLiteral("CallScorePassBtn")), BidButton),
                             beforeTricks});
    const QRectF firstSuit = Centred(At(QStringLiteral("CallColorBtn")), SuitButton);
    alternatives_.push_back({QStringLiteral("CallColorBtn"), QRectF(firstSuit.topLeft(), QSizeF(4 * SuitButton.width(), SuitButton.height())),
                             beforeTricks});
}

QImage TablePreview::Paint(const GameFolderContents& contents) const
{
    const auto picture = [&contents](const char* path) {
        const GameFolderContents::Entry* entry = contents.Find(QLatin1String(path));
        return entry ? entry->picture : QImage();
    };
    QImage table(design_.view, QImage::Format_RGB32);
    QPainter painter(&table);
    TableLook::Prepare(painter);
    const QImage felt = picture("Images/view_back.png");
    for (int y = 0; y < table.height(); y += felt.height())
        for (int x = 0; x < table.width(); x += felt.width())
            painter.drawImage(x, y, felt);
    const QImage centre = picture("Images/view_center.png");
    painter.drawImage(table.width() / 2 - centre.width() / 2, table.height() / 2 - centre.height() / 2, centre);
    painter.drawImage(InfoPanelAt, picture("Images/view_infoback.png"));

    const QImage sheet = picture(design_.big ? "Images/Cards_Big.png" : "Images/Card.png");
    const auto drawCards = [&](const QRectF& area, int count, int space, CardByte first) {
        for (int index = 0; index < count; ++index) {
            const CardByte card = static_cast<CardByte>(((first >> 4) + index / 13 % 4 - 1) % 4 * 16 + 16 + index % 13 + 1);
            const CardSheetCell cell = CardSheetCell::Of(card);
            painter.drawImage(QPointF(area.left() + index * space, area.bottom() - design_.card.height()), sheet,
                              QRectF(QPointF(cell.column * design_.card.width(), cell.row * design_.card.height()),
                                     QSizeF(design_.card)));
        }
    };
    const auto cellOf = [](const QImage& strip, int cells) { return strip.copy(0, 0, strip.width() / cells, strip.height()); };
    for (const Box& box : inPlay_) {
        const QString& n = box.name;
        if (n == QLatin1String("HandCard2"))
            drawCards(box.rect, HandCards, design_.handSpace, 0x11);
        else if (n == QLatin1String("HandCard0"))
            drawCards(box.rect, ReplayHandCards, design_.handSpace, 0x31);
        else if (n == QLatin1String("HandCard1") || n == QLatin1String("HandCard3")) {
            for (int first = 0, line = 0; first < ReplayHandCards; first += ReplaySideHandCards, ++line) {
                const QRectF lineBox(box.rect.left(), box.rect.top() + line * ReplayHandLineSpace, box.rect.width(),
                                     design_.card.height());
                drawCards(lineBox, std::min(ReplaySideHandCards, ReplayHandCards - first), design_.handSpace, 0x41);
            }
        }
        else if (n.startsWith(QLatin1String("OutCard")) && n.size() == 8)
            drawCards(box.rect, PlayedCards, design_.playedSpace, 0x21 + 0x10 * n.right(1).toInt());
        else if (n == QLatin1String("ConcealCard"))
            drawCards(box.rect, BottomCards, design_.bottomSpace, 0x45);
        else if (n.startsWith(QLatin1String("UserFace"))) {
            painter.setPen(QPen(QColor(255, 255, 255, 90), 1, Qt::DashLine));
            painter.setBrush(QColor(0, 0, 0, 40));
            painter.drawRoundedRect(box.rect.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        } else if (n.startsWith(QLatin1String("Name")) || n.startsWith(QLatin1String("Score"))) {
            painter.setFont(TableLook::Font(12));
            painter.setPen(Qt::white);
            painter.drawText(box.rect, Qt::AlignLeft | Qt::AlignVCenter,
                             n.startsWith(QLatin1String("Name")) ? QStringLiteral("八个汉字的昵称%1").arg(n.right(1))
                             : design_.review                      ? QStringLiteral("成绩: -120")
                                                                  : QStringLiteral("积分: 12345"));
        } else if (n.startsWith(QLatin1String("UserCatchScore"))) {
            painter.drawImage(box.rect.topLeft(), picture("Images/catchscore_bg.png"));
            const QImage digits = picture("Images/catchscore_num.png");
            const int cell = digits.width() / 10;
            for (const auto& [x, digit] : {std::pair{9, 0}, std::pair{30, 8}, std::pair{51, 5}})
                painter.drawImage(box.rect.topLeft() + QPointF(x, 7), digits, QRectF(digit * cell, 0, cell, digits.height()));
        } else if (n.startsWith(QLatin1String("UserCallScore"))) {
            const QImage digits = picture("Images/callscore_num.png");
            const int cell = digits.width() / 12;
            for (int index = 0; index < 3; ++index)
                painter.drawImage(box.rect.topLeft() + QPointF(index * cell, 0), digits,
                                  QRectF((index == 0 ? 1 : 0) * cell, 0, cell, digits.height()));
        } else if (n.startsWith(QLatin1String("ReplayBtn_"))) {
            painter.drawImage(box.rect.topLeft(), cellOf(picture("Images/bt_default.png"), 4));
        } else if (n == QLatin1String("QrCodeBtn")) {
            painter.drawImage(box.rect.topLeft(), cellOf(picture("Images/bt_QrCode.png"), 4));
        } else if (n == QLatin1String("StopTrusteeBtn")) {
            painter.drawImage(box.rect.topLeft(),
                              cellOf(picture(design_.big ? "Images/bt_stoptrustee_big.png" : "Images/bt_stoptrustee.png"), 3));
        } else if (n.endsWith(QLatin1String("Btn"))) {
            static const std::map<QString, const char*> strips = {
                {QStringLiteral("TrusteeBtn"), "Images/bt_trustee.png"},
                {QStringLiteral("SignalCardBtn"), "Images/bt_signalcard.png"},
                {QStringLiteral("ShowConcealBtn"), "Images/bt_showconceal.png"},
                {QStringLiteral("LastTurnBtn"), "Images/bt_lastturn.png"},
                {QStringLiteral("HistroyScoreBtn"), "Images/bt_historyscore.png"},
                {QStringLiteral("ReplayBtn"), "Images/bt_replay.png"},
                {QStringLiteral("VoiceBtn"), "Images/bt_voice.png"},
                {QStringLiteral("OutCardBtn"), "Images/bt_outcard.png"},
                {QStringLiteral("PromptBtn"), "Images/bt_prompt.png"},
            };
            if (const auto found = strips.find(n); found != strips.end())
                painter.drawImage(box.rect.topLeft(), cellOf(picture(found->second), 4));
        }
    }
    // The clock of the seat to play, the banker and a passed bid.
    const QImage clock = picture("Images/timer_back.png");
    for (const Box& box : alternatives_) {
        if (box.name == QLatin1String("Timer2"))
            painter.drawImage(box.rect.topLeft(), clock);
        if (box.name == QLatin1String("FlagBanker1"))
            painter.drawImage(box.rect.topLeft(), picture("Images/flag_banker.png"));
    }
    // The frame over the edges, as the view draws it.
    const QImage top = picture("Images/Gameview_tm.png");
    const QImage bottom = picture("Images/Gameview_bm.png");
    const QImage left = picture("Images/Gameview_ml.png");
    const QImage right = picture("Images/Gameview_mr.png");
    for (int x = 0; x < table.width(); x += top.width()) {
        painter.drawImage(x, 0, top);
        painter.drawImage(x, table.height() - bottom.height(), bottom);
    }
    for (int y = 0; y < table.height(); y += right.height()) {
        painter.drawImage(0, y, left);
        painter.drawImage(table.width() - right.width(), y, right);
    }
    const QImage tl = picture("Images/Gameview_tl.png");
    painter.drawImage(0, 0, tl);
    painter.drawImage(table.width() - tl.width(), 0, picture("Images/Gameview_tr.png"));
    painter.drawImage(0, table.height() - tl.height(), picture("Images/Gameview_bl.png"));
    painter.drawImage(table.width() - tl.width(), table.height() - tl.height(), picture("Images/Gameview_br.png"));
    return table;
}
