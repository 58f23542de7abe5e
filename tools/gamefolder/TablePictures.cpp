/*
 * Paints the table's fixed pictures with Qt and hands each one to GameFolderContents under an
 * Images path. AddTo runs six groups in turn: the view frame, the felt and panels, the score
 * pictures, the seat marks, the clocks and the buttons. Sizes come from TableMetrics, the same
 * constants the layouts use, and several pictures place details at offsets the view is given
 * there, so changing one metric moves both. Shared shapes (digit strips, frame pieces, tags, trump
 * cells and the call-trump caption) come from static helpers, and every colour and font comes from
 * TableLook.
 */
#include "tools/gamefolder/TablePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <initializer_list>
#include <utility>

#include "tools/gamefolder/ButtonStripPainter.h"
#include "tools/gamefolder/CardSheetPainter.h"
#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableLook.h"
#include "tools/gamefolder/TableMetrics.h"

namespace {

using Style = ButtonStripPainter::Style;
using namespace TableMetrics;

QString ImagePath(const char* name)
{
    // Every picture name in this file goes through this prefix, except the two match pictures,
    // which AddClocks names with their full Images/match path.
    return QStringLiteral("Images/") + QLatin1String(name);
}

// Each button is a strip of `cells` equal cells of size `cell`, painted by ButtonStripPainter.
// Most buttons use the default of four cells; the stop-trustee buttons use three.
void AddStrip(GameFolderContents& contents, const char* name, const ButtonStripPainter::Face& face, QSize cell,
              int cells = 4)
{
    contents.AddPicture(ImagePath(name), ButtonStripPainter::Paint(face, cell, cells));
}

// Gold digits with a dark edge, for panels and the floating scores.
const QColor DigitGold(255, 214, 90);

} // namespace

void TablePictures::AddTo(GameFolderContents& contents)
{
    AddFrame(contents);
    AddFeltAndPanels(contents);
    AddScorePictures(contents);
    AddSeatMarks(contents);
    AddClocks(contents);
    AddButtons(contents);
}

// There is one cell per character of glyphs, left to right, so a cell's index equals its
// character's index. For example, "0123456789+-" at 16 × 22 gives a 192 × 22 strip with plus at
// index 10 and minus at 11. The font is 92 % of the cell height (22 gives 20 pixels) and the
// outline is a seventh of it, about 3.1.
QImage TablePictures::DigitStrip(const QString& glyphs, QSize cell, const QColor& fill, const QColor& outline)
{
    QImage strip = TableLook::Blank(cell.width() * static_cast<int>(glyphs.size()), cell.height());
    QPainter painter(&strip);
    TableLook::Prepare(painter);
    const QFont font = TableLook::Font(static_cast<int>(cell.height() * 0.92), true);
    for (int index = 0; index < glyphs.size(); ++index) {
        const QRectF box(index * cell.width(), 0, cell.width(), cell.height());
        painter.save();
        // Clipping to the box keeps a wide glyph's outline from bleeding into the neighbouring
        // cell, so each cell's pixels belong to its own glyph alone.
        painter.setClipRect(box);
        TableLook::OutlinedText(painter, box, glyphs.mid(index, 1), font, fill, outline, cell.height() / 7.0);
        painter.restore();
    }
    return strip;
}

// The flags pick any mix of the four rails. One side gives an edge piece; a top or bottom rail
// together with a left or right one gives a corner with a stud and an ornament.
QImage TablePictures::FramePiece(QSize size, bool top, bool bottom, bool left, bool right)
{
    QImage piece = TableLook::Blank(size.width(), size.height());
    QPainter painter(&piece);
    TableLook::Prepare(painter);
    const int b = FrameBorder;
    // Each rim band shades from the outer edge (light) to the inner edge (dark), with a gold
    // bead along the inside.
    const auto band = [&](const QRectF& rect, QPointF outer, QPointF inner, const QLineF& bead) {
        QLinearGradient fill(outer, inner);
        fill.setColorAt(0, TableLook::WoodLight);
        fill.setColorAt(0.55, TableLook::Wood);
        fill.setColorAt(1, TableLook::Wood.darker(140));
        painter.fillRect(rect, fill);
        painter.setPen(QPen(QColor(TableLook::Gold.red(), TableLook::Gold.green(), TableLook::Gold.blue(), 170), 1));
        painter.drawLine(bead);
    };
    const qreal w = size.width();
    const qreal h = size.height();
    // Where a perpendicular rail is also drawn, the bead stops at that rail's inner edge instead
    // of running to the picture edge, so the two beads meet in a square corner. The half-pixel
    // offsets centre each one-pixel line on a pixel row.
    if (top)
        band(QRectF(0, 0, w, b), {0, 0}, {0, qreal(b)}, QLineF(left ? b - 0.5 : 0, b - 0.5, right ? w - b + 0.5 : w, b - 0.5));
    if (bottom)
        band(QRectF(0, h - b, w, b), {0, h}, {0, h - b}, QLineF(left ? b - 0.5 : 0, h - b + 0.5, right ? w - b + 0.5 : w, h - b + 0.5));
    if (left)
        band(QRectF(0, 0, b, h), {0, 0}, {qreal(b), 0}, QLineF(b - 0.5, top ? b - 0.5 : 0, b - 0.5, bottom ? h - b + 0.5 : h));
    if (right)
        band(QRectF(w - b, 0, b, h), {w, 0}, {w - b, 0}, QLineF(w - b + 0.5, top ? b - 0.5 : 0, w - b + 0.5, bottom ? h - b + 0.5 : h));
    const bool corner = (top || bottom) && (left || right);
    if (corner) {
        // A brass stud where the rails meet.
        const QPointF centre(left ? b / 2.0 + 1 : w - b / 2.0 - 1, top ? b / 2.0 + 1 : h - b / 2.0 - 1);
        QRadialGradient stud(centre - QPointF(1, 1), 5);
        stud.setColorAt(0, QColor(255, 240, 190));
        stud.setColorAt(1, TableLook::GoldDark);
        painter.setPen(Qt::NoPen);
        painter.setBrush(stud);
        painter.drawEllipse(centre, 3.6, 3.6);
        // A gold quarter ornament inside the corner.
        painter.setPen(QPen(QColor(TableLook::Gold.red(), TableLook::Gold.green(), TableLook::Gold.blue(), 150), 1.2));
        painter.setBrush(Qt::NoBrush);
        const QPointF inner(left ? b : w - b, top ? b : h - b);
        // The radius comes from the width. For the 18-pixel corner, r = 18 − 6 − 3 = 9, so the arc
        // ends 15 pixels from the outer edge, inside the piece.
        const qreal r = w - b - 3;
        // Qt angles are in sixteenths of a degree, counted counter-clockwise from three o'clock.
        // Each start angle sweeps the 90° quadrant that faces into the piece; for example,
        // top-left runs from 270° (straight down) to 360° (straight right) around the inner point
        // (6, 6).
        const int startAngle = (top ? (left ? 270 : 180) : (left ? 0 : 90)) * 16;
        painter.drawArc(QRectF(inner.x() - r, inner.y() - r, 2 * r, 2 * r), startAngle, 90 * 16);
    }
    return piece;
}

// Edge pieces carry one rail, 64 pixels long. Corners are FrameCorner squares with two rails each.
void TablePictures::AddFrame(GameFolderContents& contents)
{
    const QSize corner(FrameCorner, FrameCorner);
    const QSize across(64, FrameBorder);
    const QSize down(FrameBorder, 64);
    contents.AddPicture(ImagePath("Gameview_tl.png"), FramePiece(corner, true, false, true, false));
    contents.AddPicture(ImagePath("Gameview_tm.png"), FramePiece(across, true, false, false, false));
    contents.AddPicture(ImagePath("Gameview_tr.png"), FramePiece(corner, true, false, false, true));
    contents.AddPicture(ImagePath("Gameview_ml.png"), FramePiece(down, false, false, true, false));
    contents.AddPicture(ImagePath("Gameview_mr.png"), FramePiece(down, false, false, false, true));
    contents.AddPicture(ImagePath("Gameview_bl.png"), FramePiece(corner, false, true, true, false));
    contents.AddPicture(ImagePath("Gameview_bm.png"), FramePiece(across, false, true, false, false));
    contents.AddPicture(ImagePath("Gameview_br.png"), FramePiece(corner, false, true, false, true));
}

void TablePictures::AddFeltAndPanels(GameFolderContents& contents)
{
    // A 256-pixel square; because FeltTile wraps, the picture repeats without seams.
    contents.AddPicture(ImagePath("view_back.png"), TableLook::FeltTile(256));

    // The centre piece: a soft pool of light with a faint gold ring, under the played cards.
    QImage centre = TableLook::Blank(440, 280);
    {
        QPainter painter(&centre);
        TableLook::Prepare(painter);
        const QRectF oval(4, 4, 432, 272);
        QRadialGradient glow(oval.center(), oval.width() / 2);
        glow.setColorAt(0, QColor(255, 255, 220, 40));
        glow.setColorAt(0.7, QColor(255, 255, 220, 16));
        glow.setColorAt(1, QColor(255, 255, 220, 0));
        painter.save();
        // A radial gradient is circular, so the painter squashes y by 272/432 about the oval's
        // centre and then draws a circle as wide as the oval. After the scale, the circle fills
        // the oval exactly and the glow fades to zero alpha at its rim.
        painter.translate(oval.center());
        painter.scale(1, oval.height() / oval.width());
        painter.translate(-oval.center());
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(QRectF(oval.left(), oval.center().y() - oval.width() / 2, oval.width(), oval.width()));
        painter.restore();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(236, 196, 96, 46), 2));
        // Two faint rings, the outer inset 24 × 18 and the inner 32 × 25, follow the oval's shape
        // inside the glow.
        painter.drawEllipse(oval.adjusted(24, 18, -24, -18));
        painter.setPen(QPen(QColor(236, 196, 96, 26), 1));
        painter.drawEllipse(oval.adjusted(32, 25, -32, -25));
    }
    contents.AddPicture(ImagePath("view_center.png"), centre);

    // The information panel with its labels; the view writes the values beside them.
    QImage info = TableLook::Blank(InfoPanel.width(), InfoPanel.height());
    {
        QPainter painter(&info);
        TableLook::Prepare(painter);
        TableLook::Panel(painter, QRectF(0, 0, InfoPanel.width(), InfoPanel.height()));
        const QFont label = TableLook::Font(14, true);
        const auto labelAt = [&](QPoint valueAt, const QString& text) {
            // Labels are laid out from the value positions the view uses, converted to panel-local
            // coordinates, and right-aligned to end six pixels before the value. For example,
            // BankerNameAt (64, 14) becomes (54, 4), so that label's box runs from x 8 to 48 and y
            // 4 to 24.
            const QPoint local = valueAt - InfoPanelAt;
            TableLook::ShadowedText(painter, QRectF(8, local.y(), local.x() - 14, 20), text, label, TableLook::Gold,
                                    Qt::AlignRight | Qt::AlignVCenter);
        };
        labelAt(BankerNameAt, QStringLiteral("庄家"));
        labelAt(CallScoreAt, QStringLiteral("叫分"));
        labelAt(CatchScoreAt, QStringLiteral("得分"));
        const QPoint flag = TrumpFlagAt - InfoPanelAt;
        // The trump label stands left of the trump cell: the flag at local (166, 50) gives a box
        // from x 126 to 162 and y 55 to 75.
        TableLook::ShadowedText(painter, QRectF(flag.x() - 40, flag.y() + 5, 36, 20), QStringLiteral("主牌"), label,
                                TableLook::Gold, Qt::AlignRight | Qt::AlignVCenter);
        painter.setPen(QPen(QColor(236, 196, 96, 60), 1));
        for (const QPoint& row : {CallScoreAt, CatchScoreAt}) {
            // A rule is drawn 3 pixels above every row except the first. The call row at local y
            // 30 gets a line at 27.5, running across the panel with 10 pixels spare at each end.
            const int y = row.y() - InfoPanelAt.y() - 3;
            painter.drawLine(QPointF(10, y + 0.5), QPointF(InfoPanel.width() - 10, y + 0.5));
        }
        // The trump cell's well.
        painter.setPen(QPen(QColor(236, 196, 96, 110), 1));
        painter.setBrush(QColor(0, 0, 0, 60));
        // The well reaches 2.5 pixels beyond the 30 × 30 cell on every side, so the cell sits
        // inside a dark frame.
        painter.drawRoundedRect(QRectF(flag.x() - 2.5, flag.y() - 2.5, TrumpCell.width() + 5, TrumpCell.height() + 5), 5, 5);
    }
    contents.AddPicture(ImagePath("view_infoback.png"), info);

    contents.AddPicture(ImagePath("CardColorFlag.png"), TrumpCells());

    // The range-selection film laid over cards of the own hand.
    QImage film = TableLook::Blank(CardSheetPainter::NormalCell.width(), CardSheetPainter::NormalCell.height());
    {
        // The film matches CardSheetPainter's normal card cell and keeps a one-pixel margin for
        // its 1.5-pixel border.
        QPainter painter(&film);
        TableLook::Prepare(painter);
        painter.setBrush(QColor(60, 130, 255, 80));
        painter.setPen(QPen(QColor(140, 190, 255, 170), 1.5));
        painter.drawRoundedRect(QRectF(1, 1, film.width() - 2, film.height() - 2), 5, 5);
    }
    contents.AddPicture(ImagePath("Film.png"), film);
}

// Five cells, left to right, in the array's order. The last one holds a character rather than a
// suit sign, so it gets an 18-pixel font instead of 22 to fit the 28-pixel box.
QImage TablePictures::TrumpCells()
{
    struct Suit {
        QString glyph;
        QColor colour;
    };
    const Suit suits[5] = {{QStringLiteral("♦"), TableLook::Crimson},
                           {QStringLiteral("♣"), TableLook::Ink},
                           {QStringLiteral("♥"), TableLook::Crimson},
                           {QStringLiteral("♠"), TableLook::Ink},
                           {QStringLiteral("无"), TableLook::Crimson}};
    QImage cells = TableLook::Blank(TrumpCell.width() * 5, TrumpCell.height());
    QPainter painter(&cells);
    TableLook::Prepare(painter);
    for (int index = 0; index < 5; ++index) {
        // Each box is inset one pixel from its cell so the border pen stays inside the cell.
        const QRectF box(index * TrumpCell.width() + 1, 1, TrumpCell.width() - 2, TrumpCell.height() - 2);
        QLinearGradient stock(box.topLeft(), box.bottomLeft());
        stock.setColorAt(0, QColor(255, 253, 244));
        stock.setColorAt(1, QColor(230, 220, 196));
        painter.setBrush(stock);
        painter.setPen(QPen(TableLook::GoldDark, 1));
        painter.drawRoundedRect(box, 5, 5);
        painter.setFont(TableLook::Font(index == 4 ? 18 : 22, true));
        painter.setPen(suits[index].colour);
        painter.drawText(box, Qt::AlignCenter, suits[index].glyph);
    }
    return cells;
}

void TablePictures::AddScorePictures(GameFolderContents& contents)
{
    QImage panel = TableLook::Blank(CatchPanel.width(), CatchPanel.height());
    {
        QPainter painter(&panel);
        TableLook::Prepare(painter);
        // The panel itself carries only the wells and the caption; the digits come from
        // catchscore_num.png, which the view draws at x 9, 30 and 51, y 7.
        TableLook::Panel(painter, QRectF(0, 0, CatchPanel.width(), CatchPanel.height()), 7);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 90));
        // Each well is one pixel larger than a CatchDigit cell on every side: it starts at x − 1
        // and at y 6 (against the digits' y 7) and measures 21 × 24.
        for (const int x : {9, 30, 51})
            painter.drawRoundedRect(QRectF(x - 1, 6, CatchDigit.width() + 2, CatchDigit.height() + 2), 3, 3);
        // "得分" read downwards, as the information panel names the caught total.
        const QRectF caption(CatchCaption);
        const QFont font = TableLook::Font(12, true);
        // The 30-pixel caption column is split into two 15-pixel halves, one character each,
        // stacked top to bottom.
        TableLook::ShadowedText(painter, caption.adjusted(0, 0, 0, -caption.height() / 2), QStringLiteral("得"), font,
                                TableLook::Gold);
        TableLook::ShadowedText(painter, caption.adjusted(0, caption.height() / 2, 0, 0), QStringLiteral("分"), font,
                                TableLook::Gold);
    }
    contents.AddPicture(ImagePath("catchscore_bg.png"), panel);
    // Caught points use only 0 to 9. The called and floating score strips add plus and minus, so
    // their sign cells sit at indices 10 and 11.
    contents.AddPicture(ImagePath("catchscore_num.png"),
                        DigitStrip(QStringLiteral("0123456789"), CatchDigit, DigitGold, QColor(70, 30, 0)));
    contents.AddPicture(ImagePath("callscore_num.png"),
                        DigitStrip(QStringLiteral("0123456789+-"), CallDigit, TableLook::Ivory, QColor(20, 50, 120)));
    contents.AddPicture(ImagePath("ScoreNumber.png"),
                        DigitStrip(QStringLiteral("0123456789+-"), FloatDigit, DigitGold, QColor(140, 20, 10)));
}

// Draws a pill: the corner radius is half the body height, so the ends are full semicircles. The
// text is 56 % of the tag height, which is 14 pixels for the 26-pixel SeatTag.
QImage TablePictures::Tag(QSize size, const QString& text, const QColor& colour)
{
    QImage tag = TableLook::Blank(size.width(), size.height());
    QPainter painter(&tag);
    TableLook::Prepare(painter);
    const QRectF body(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour.darker(115));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    painter.drawRoundedRect(body, body.height() / 2, body.height() / 2);
    TableLook::ShadowedText(painter, body, text, TableLook::Font(static_cast<int>(size.height() * 0.56), true), Qt::white);
    return tag;
}

QImage TablePictures::CallTrumpCaption()
{
    // Only a caption above the suit row: the view centres this picture 10 pixels right of
    // the first suit button's centre, so the caption is placed over the middle of the row.
    QImage mark = TableLook::Blank(CallTrumpMark.width(), CallTrumpMark.height());
    QPainter painter(&mark);
    TableLook::Prepare(painter);
    // Worked through: the mark's centre is at 160, so the first suit button's centre is at 150 and
    // its left edge at 119. Two button widths further on, at 243, is the middle of four buttons
    // laid side by side. The 124-wide caption then spans 181 to 305, inside the 320-wide mark.
    const qreal rowCentreInMark = CallTrumpMark.width() / 2.0 - 10 - SuitButton.width() / 2.0 + 2 * SuitButton.width();
    const QRectF caption(rowCentreInMark - 62, 2, 124, 26);
    QLinearGradient fill(caption.topLeft(), caption.bottomLeft());
    fill.setColorAt(0, TableLook::WoodLight);
    fill.setColorAt(1, TableLook::Wood);
    painter.setBrush(fill);
    painter.setPen(QPen(TableLook::Gold, 1.2));
    painter.drawRoundedRect(caption, 13, 13);
    TableLook::ShadowedText(painter, caption, QStringLiteral("请选择主牌"), TableLook::Font(15, true), TableLook::Gold);
    return mark;
}

void TablePictures::AddSeatMarks(GameFolderContents& contents)
{
    QImage banker = TableLook::Blank(BankerMark.width(), BankerMark.height());
    {
        QPainter painter(&banker);
        TableLook::Prepare(painter);
        // Inset by 1.5 so the 1.5-pixel rim pen stays inside the picture; the gradient's light
        // spot sits up and to the left of centre.
        const QRectF disc(1.5, 1.5, BankerMark.width() - 3, BankerMark.height() - 3);
        QRadialGradient gold(disc.center() - QPointF(4, 5), disc.width() * 0.7);
        gold.setColorAt(0, QColor(255, 236, 160));
        gold.setColorAt(1, TableLook::GoldDark);
        painter.setBrush(gold);
        painter.setPen(QPen(QColor(110, 60, 10), 1.5));
        painter.drawEllipse(disc);
        painter.setFont(TableLook::Font(19, true));
        painter.setPen(QColor(150, 20, 20));
        painter.drawText(disc, Qt::AlignCenter, QStringLiteral("庄"));
    }
    contents.AddPicture(ImagePath("flag_banker.png"), banker);
    contents.AddPicture(ImagePath("ready.png"), Tag(SeatTag, QStringLiteral("准备"), QColor(40, 150, 70)));
    contents.AddPicture(ImagePath("flag_escape.png"), Tag(SeatTag, QStringLiteral("逃跑"), TableLook::Crimson));
    contents.AddPicture(ImagePath("off_line.png"), Tag(SeatTag, QStringLiteral("断线"), QColor(110, 110, 118)));
    // The pass is a mark beside the seat, not a button: outlined letters on nothing, so it
    // is not taken for the pass button of the bid row.
    QImage pass = TableLook::Blank(SeatTag.width(), SeatTag.height());
    {
        QPainter painter(&pass);
        TableLook::Prepare(painter);
        // The font is 68 % of the 26-pixel tag, which is 17 pixels, with a 3-pixel outline of
        // which 1.5 shows outside the glyphs.
        TableLook::OutlinedText(painter, QRectF(0, 0, SeatTag.width(), SeatTag.height()), QStringLiteral("不叫"),
                                TableLook::Font(static_cast<int>(SeatTag.height() * 0.68), true),
                                QColor(200, 222, 255), QColor(20, 40, 90), 3);
    }
    contents.AddPicture(ImagePath("flag_callscorepass.png"), pass);
    contents.AddPicture(ImagePath("flag_jiaozhu.png"), CallTrumpCaption());
}

void TablePictures::AddClocks(GameFolderContents& contents)
{
    QImage clock = TableLook::Blank(ClockFace.width(), ClockFace.height());
    {
        QPainter painter(&clock);
        TableLook::Prepare(painter);
        // The centre is (29, 33), two pixels below the middle to leave room for the bells, and the
        // radius is 24.
        const QPointF centre(ClockFace.width() / 2.0, ClockFace.height() / 2.0 + 2);
        const qreal radius = ClockFace.width() / 2.0 - 5;
        // Two bells and the feet of an alarm clock.
        painter.setPen(QPen(QColor(90, 50, 10), 1.2));
        painter.setBrush(TableLook::Gold);
        // The bells are 20-pixel pie slices over the top corners, mirror images of each other: the
        // left at (2, 2) runs from 40° to 180° and the right at (36, 2) from 0° to 140°.
        painter.drawPie(QRectF(centre.x() - radius - 3, centre.y() - radius - 7, 20, 20), 40 * 16, 140 * 16);
        painter.drawPie(QRectF(centre.x() + radius - 17, centre.y() - radius - 7, 20, 20), 0, 140 * 16);
        // The feet and the bells are drawn before the rim, so the rim covers their inner ends.
        painter.setPen(QPen(TableLook::GoldDark, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(-radius * 0.6, radius * 0.8), centre + QPointF(-radius * 0.85, radius + 4));
        painter.drawLine(centre + QPointF(radius * 0.6, radius * 0.8), centre + QPointF(radius * 0.85, radius + 4));
        QRadialGradient rim(centre - QPointF(6, 6), radius * 1.4);
        rim.setColorAt(0, QColor(255, 230, 150));
        rim.setColorAt(1, TableLook::GoldDark);
        painter.setPen(QPen(QColor(90, 50, 10), 1.2));
        painter.setBrush(rim);
        painter.drawEllipse(centre, radius, radius);
        painter.setBrush(QColor(255, 252, 240));
        painter.setPen(Qt::NoPen);
        // The face, 4 pixels inside the rim with radius 20, leaves a 4-pixel gold ring around it.
        painter.drawEllipse(centre, radius - 4, radius - 4);
    }
    contents.AddPicture(ImagePath("timer_back.png"), clock);
    contents.AddPicture(ImagePath("timer_number.png"),
                        DigitStrip(QStringLiteral("0123456789"), ClockDigit, TableLook::Crimson, QColor(255, 255, 255, 200)));

    QImage match = TableLook::Blank(MatchClock.width(), MatchClock.height());
    {
        QPainter painter(&match);
        TableLook::Prepare(painter);
        TableLook::Panel(painter, QRectF(0, 0, MatchClock.width(), MatchClock.height()), 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TableLook::Gold);
        // The colons at x 41 and 81 fall in the 8-pixel gaps after the two-digit pairs at x 5 and
        // 45 (each 32 wide: 5–37 and 45–77). Their dots at y 15 and 25 lie inside the digits' band
        // from 8 to 30.
        for (const qreal x : {41.0, 81.0}) {
            painter.drawEllipse(QPointF(x, 15), 2, 2);
            painter.drawEllipse(QPointF(x, 25), 2, 2);
        }
    }
    contents.AddPicture(QStringLiteral("Images/match/MatchTimeBack.PNG"), match);
    contents.AddPicture(QStringLiteral("Images/match/Match_Number.PNG"),
                        DigitStrip(QStringLiteral("0123456789"), MatchDigit, DigitGold, QColor(70, 30, 0)));
}

void TablePictures::AddButtons(GameFolderContents& contents)
{
    // Tool and action faces set only the style and caption. The last two Face fields are filled
    // only by the suit buttons below, with the suit sign and its colour.
    const auto tool = [](const char* caption) {
        return ButtonStripPainter::Face{Style::Tool, QString::fromUtf8(caption), {}, {}};
    };
    AddStrip(contents, "bt_QrCode.png", tool("二维码"), QrButton);
    for (const auto& [file, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"bt_trustee.png", "托管"},
             {"bt_signalcard.png", "信号牌"},
             {"bt_showconceal.png", "查看底牌"},
             {"bt_lastturn.png", "上一轮"},
             {"bt_historyscore.png", "历史成绩"},
             {"bt_replay.png", "录像回放"},
             {"bt_voice.png", "快捷语"}})
        AddStrip(contents, file, tool(caption), ToolButton);

    const auto action = [](const char* caption) {
        return ButtonStripPainter::Face{Style::Action, QString::fromUtf8(caption), {}, {}};
    };
    // The stop-trustee strips have three cells; the big one shares the same caption at 150 × 50.
    AddStrip(contents, "bt_stoptrustee.png", action("取消托管"), StopTrustee, 3);
    AddStrip(contents, "bt_stoptrustee_big.png", action("取消托管"), StopTrusteeBig, 3);
    for (const auto& [file, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"bt_start.png", "开始"},
             {"bt_outcard.png", "出牌"},
             {"bt_prompt.png", "提示"},
             {"bt_SendConceal.png", "扣底"},
             {"bt_changetable.png", "换桌"},
             {"bt_signNextMatch.png", "报名下一场"}})
        AddStrip(contents, file, action(caption), ActionButton);

    for (const char* bid : {"120", "110", "100", "90", "80"}) {
        // The file name follows the bid, so "100" gives bt_100.png. The QByteArray holds the name
        // for as long as AddStrip reads constData().
        const QByteArray file = QByteArray("bt_") + bid + ".png";
        AddStrip(contents, file.constData(), {Style::Bid, QString::fromLatin1(bid), {}, {}}, BidButton);
    }
    AddStrip(contents, "bt_giveup.png", {Style::Bid, QStringLiteral("不叫"), {}, {}}, BidButton);

    AddStrip(contents, "bt_hei.png", {Style::Suit, QStringLiteral("黑桃"), QStringLiteral("♠"), TableLook::Ink}, SuitButton);
    AddStrip(contents, "bt_hong.png", {Style::Suit, QStringLiteral("红桃"), QStringLiteral("♥"), TableLook::Crimson}, SuitButton);
    AddStrip(contents, "bt_cao.png", {Style::Suit, QStringLiteral("草花"), QStringLiteral("♣"), TableLook::Ink}, SuitButton);
    AddStrip(contents, "bt_fang.png", {Style::Suit, QStringLiteral("方块"), QStringLiteral("♦"), TableLook::Crimson}, SuitButton);

    // A plain face with no caption, at the replay-button size.
    AddStrip(contents, "bt_default.png", {Style::Plain, {}, {}, {}}, ReplayButton);
}
