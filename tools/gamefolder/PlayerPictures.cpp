/*
 * Paints every player picture of the platform folder from one table of looks, in the coordinates
 * of TableMetrics::SeatFace. AddPlatformTo walks the table by index, so each index yields a framed
 * full figure under GameAvatar and a small face under Face, then adds a silhouette as the default
 * avatar. Figure paints in layers in a fixed order: backdrop, back hair, body, head, front hair,
 * then the frame line. Each layer covers the ones before it, so this order is what puts long hair
 * behind the shoulders and fringes over the brow. SmallFace reuses an unframed Figure, crops the
 * head and shoulders and scales them down.
 */
#include "tools/gamefolder/PlayerPictures.h"

#include "interfaces/FaceLooks.h"
#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableLook.h"
#include "tools/gamefolder/TableMetrics.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

namespace {

using TableMetrics::SeatFace;

// Edge of each scaled face in pixels; SmallFace scales both ways to it, so the 65 x 65 crop
// shrinks about fourfold.
constexpr int FaceSize = 16;
// The head and shoulders of a figure, cut square for the small face.
const QRectF FaceCrop(13, 24, 65, 65);

// Picks the shapes PaintBackHair and PaintFrontHair draw; styles that PaintBackHair's switch does
// not name draw nothing behind the head.
enum class Hair {
    Crop,       // short, a straight fringe
    SidePart,   // short, swept to one side
    Cap,        // a flat cap over short hair
    Elder,      // grey at the sides, a beard
    Spiky,
    Long,       // down to the shoulders
    Bun,        // one bun on top
    Ponytail,
    Bob,
    TwinBuns,
    Flower,     // long, with a flower pinned on
};

// One face value's appearance; woman also changes eye height, brow weight, blush, lip colour and
// the jacket's opening.
struct Look {
    bool woman;
    Hair hair;
    QColor skin;
    QColor hairColour;
    QColor garment;
    bool glasses;
};

// Shared hair and skin colours for the Looks table; Grey, darkened, also colours the Elder style's
// brows.
const QColor Black(34, 28, 26);
const QColor DarkBrown(72, 44, 28);
const QColor Chestnut(118, 70, 36);
const QColor Grey(184, 180, 172);
const QColor Fair(248, 220, 194);
const QColor Light(238, 200, 166);
const QColor Tan(214, 168, 128);
const QColor Deep(176, 124, 86);

// Face values 0 to 5 men, 6 to 11 women.
const std::array<Look, FACE_LOOK_COUNT> Looks = {{
    {false, Hair::Crop, Light, Black, QColor(40, 78, 156), false},
    {false, Hair::SidePart, Fair, DarkBrown, QColor(186, 34, 46), false},
    {false, Hair::Cap, Tan, Black, QColor(96, 64, 40), false},
    {false, Hair::Elder, Light, Grey, QColor(64, 52, 110), false},
    {false, Hair::Spiky, Deep, Black, QColor(214, 122, 34), false},
    {false, Hair::SidePart, Fair, Chestnut, QColor(28, 44, 74), true},
    {true, Hair::Long, Fair, Black, QColor(204, 58, 92), false},
    {true, Hair::Bun, Light, DarkBrown, QColor(36, 112, 150), false},
    {true, Hair::Ponytail, Tan, Chestnut, QColor(214, 160, 40), false},
    {true, Hair::Bob, Fair, Black, QColor(112, 52, 132), true},
    {true, Hair::TwinBuns, Light, Black, QColor(196, 30, 44), false},
    {true, Hair::Flower, Deep, DarkBrown, QColor(238, 228, 204), false},
}};

// Figure coordinates: the 91 x 138 avatar box.
constexpr qreal CentreX = 45.5;
// Face ellipse; HairCap's outline and the silhouette's head are both built from it, so moving it
// moves the hair and the default figure as well.
const QRectF Head(27, 33, 37, 44);

// Wraps an ellipse in a path so it can be intersected with other paths.
QPainterPath Ellipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

// Everything above a fringe that dips to `dip` in the middle, for a hair cap.
QPainterPath AboveFringe(qreal sideY, qreal dip, qreal sweep = 0)
{
    // Runs from the left edge at sideY along a curve whose two control points sit at height dip,
    // to the right edge, then up to the top and back. A positive sweep moves both control points
    // right, a negative one left, shifting the fringe's lowest point sideways: HairCap(52, 36, 14)
    // puts them at x 34 and 84.
    QPainterPath path;
    path.moveTo(0, sideY);
    path.cubicTo(20 + sweep, dip, 70 + sweep, dip, SeatFace.width(), sideY);
    path.lineTo(SeatFace.width(), 0);
    path.lineTo(0, 0);
    path.closeSubpath();
    return path;
}

// Head widened by 3 on each side and raised by 4, cut to the region above the fringe, so the hair
// stands just outside the face outline and covers only crown and brow.
QPainterPath HairCap(qreal sideY, qreal dip, qreal sweep = 0)
{
    return Ellipse(Head.adjusted(-3, -4, 3, 0)).intersected(AboveFringe(sideY, dip, sweep));
}

// With framed, the whole box is filled with wood first and the glow is inset by 3, leaving a
// 3-pixel wood border; without it, the glow fills the box with square corners, which SmallFace
// needs so no border enters its crop.
void PaintBackdrop(QPainter& painter, bool framed)
{
    const QRectF box(0, 0, SeatFace.width(), SeatFace.height());
    if (framed) {
        // A wooden frame with a gold hairline, the table's seat plaque.
        QLinearGradient wood(box.topLeft(), box.bottomRight());
        wood.setColorAt(0, TableLook::WoodLight);
        wood.setColorAt(1, TableLook::Wood);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wood);
        painter.drawRoundedRect(box, 8, 8);
    }
    const QRectF inner = framed ? box.adjusted(3, 3, -3, -3) : box;
    QRadialGradient glow(QPointF(CentreX, 58), 80);
    glow.setColorAt(0, QColor(84, 150, 108));
    glow.setColorAt(0.55, QColor(34, 100, 66));
    glow.setColorAt(1, QColor(12, 48, 30));
    painter.setBrush(glow);
    painter.drawRoundedRect(inner, framed ? 6 : 0, framed ? 6 : 0);
}

// Drawn after the clip is restored, so the gold line lies over the edge of the clipped inside; the
// 3.5 offset keeps the 1-pixel pen on whole pixels.
void PaintFrameLine(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(TableLook::Gold, 1));
    painter.drawRoundedRect(QRectF(3.5, 3.5, SeatFace.width() - 7, SeatFace.height() - 7), 6, 6);
}

// A closed jacket outline, mirror-symmetric about x 45.5 (4 with 87, 37 with 54), from y 140,
// below the box's bottom edge, up to the shoulders at y 85; PaintBody and Silhouette both use it.
QPainterPath Body()
{
    QPainterPath body;
    body.moveTo(4, 140);
    body.lineTo(7, 108);
    body.cubicTo(9, 94, 24, 87, 37, 85);
    body.lineTo(54, 85);
    body.cubicTo(67, 87, 82, 94, 84, 108);
    body.lineTo(87, 140);
    body.closeSubpath();
    return body;
}

// The neck is painted first so the jacket and the collar cover its lower end.
void PaintBody(QPainter& painter, const Look& look)
{
    const QColor edge = look.garment.darker(150);
    // Neck.
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.skin.darker(112));
    painter.drawRect(QRectF(39, 70, 13, 18));
    QLinearGradient cloth(QPointF(0, 85), QPointF(0, 138));
    cloth.setColorAt(0, look.garment.lighter(118));
    cloth.setColorAt(1, look.garment.darker(125));
    painter.setPen(QPen(edge, 1));
    painter.setBrush(cloth);
    painter.drawPath(Body());
    // A standing collar, and the jacket's opening: down the middle with knotted buttons for
    // a man, across to the right shoulder for a woman.
    const QColor trim = look.garment.lightness() > 200 ? TableLook::Crimson : TableLook::Gold;
    // The trim turns crimson when the garment's lightness is above 200; of the table's garments
    // only the last look's (238, 228, 204) has lightness above 200, with a lightness of 221.
    painter.setPen(QPen(trim, 1.4));
    painter.setBrush(look.garment.darker(110));
    QPainterPath collar;
    collar.moveTo(36, 85);
    collar.cubicTo(38, 92, 53, 92, 55, 85);
    collar.lineTo(55, 81);
    collar.cubicTo(52, 87, 39, 87, 36, 81);
    collar.closeSubpath();
    painter.drawPath(collar);
    painter.setBrush(Qt::NoBrush);
    // A woman gets a curved opening toward the right shoulder with three round knots; a man gets a
    // straight centre line with three bar-and-dot buttons at y 98, 110 and 122.
    if (look.woman) {
        QPainterPath opening;
        opening.moveTo(CentreX, 90);
        opening.cubicTo(52, 95, 60, 96, 64, 104);
        opening.lineTo(64, 138);
        painter.drawPath(opening);
        painter.setPen(Qt::NoPen);
        painter.setBrush(trim);
        for (const QPointF knot : {QPointF(57, 97), QPointF(64, 112), QPointF(64, 126)})
            painter.drawEllipse(knot, 2, 2);
    } else {
        painter.drawLine(QPointF(CentreX, 90), QPointF(CentreX, 138));
        painter.setPen(Qt::NoPen);
        painter.setBrush(trim);
        for (const qreal y : {98.0, 110.0, 122.0}) {
            painter.drawRoundedRect(QRectF(CentreX - 6, y - 1.2, 12, 2.4), 1.2, 1.2);
            painter.drawEllipse(QPointF(CentreX, y), 2, 2);
        }
    }
}

// Hair that falls behind the head and shoulders.
void PaintBackHair(QPainter& painter, const Look& look)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.hairColour);
    // Only Long, Flower, Ponytail and Bob have hair behind the head. For Bob, AboveFringe(80, 80)
    // has its sides and control points at the same height, so it is a straight cut at y 80 that
    // squares off the ellipse's bottom.
    switch (look.hair) {
    case Hair::Long:
    case Hair::Flower: {
        QPainterPath back;
        back.moveTo(24, 50);
        back.cubicTo(22, 28, 69, 28, 67, 50);
        back.cubicTo(70, 70, 72, 88, 70, 100);
        back.cubicTo(60, 104, 31, 104, 21, 100);
        back.cubicTo(19, 88, 21, 70, 24, 50);
        painter.drawPath(back);
        break;
    }
    case Hair::Ponytail: {
        QPainterPath tail;
        tail.moveTo(60, 38);
        tail.cubicTo(80, 36, 84, 60, 78, 84);
        tail.cubicTo(74, 70, 70, 56, 62, 48);
        tail.closeSubpath();
        painter.drawPath(tail);
        break;
    }
    case Hair::Bob:
        painter.drawPath(Ellipse(QRectF(22, 29, 47, 52)).intersected(AboveFringe(80, 80)));
        break;
    default:
        break;
    }
}

// The ears go first so the head ellipse covers their inner halves; the gradient's centre sits 4
// left of the middle, lighting the face from the left.
void PaintHead(QPainter& painter, const Look& look)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.skin.darker(108));
    painter.drawEllipse(QRectF(23.5, 50, 7, 12));
    painter.drawEllipse(QRectF(60.5, 50, 7, 12));
    QRadialGradient skin(QPointF(CentreX - 4, 48), 30);
    skin.setColorAt(0, look.skin.lighter(106));
    skin.setColorAt(1, look.skin.darker(106));
    painter.setPen(QPen(look.skin.darker(135), 0.8));
    painter.setBrush(skin);
    painter.drawEllipse(Head);

    // Eyes with a highlight, brows, nose and mouth.
    for (const qreal x : {38.0, 53.0}) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(TableLook::Ink);
        painter.drawEllipse(QPointF(x, 57), 2.3, look.woman ? 3.0 : 2.6);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(x + 0.8, 56), 0.8, 0.8);
        // Brows use a darker grey for Elder and the hair colour otherwise, drawn 1.0 wide for
        // women and 1.8 for men.
        painter.setPen(QPen(look.hair == Hair::Elder ? Grey.darker(130) : look.hairColour, look.woman ? 1.0 : 1.8,
                            Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        QPainterPath brow;
        brow.moveTo(x - 4, 51.5);
        brow.quadTo(x, 49, x + 4, 51.5);
        painter.drawPath(brow);
    }
    painter.setPen(QPen(look.skin.darker(140), 1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(CentreX, 59), QPointF(CentreX - 1, 64));
    // Blush is a translucent pink (alpha 90) painted only for women, on both cheeks.
    if (look.woman) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(236, 110, 120, 90));
        painter.drawEllipse(QPointF(33, 65), 4, 2.5);
        painter.drawEllipse(QPointF(58, 65), 4, 2.5);
    }
    QPainterPath mouth;
    mouth.moveTo(40.5, 68);
    mouth.quadTo(CentreX, 72.5, 50.5, 68);
    painter.setPen(QPen(look.woman ? QColor(196, 50, 64) : look.skin.darker(170), look.woman ? 1.8 : 1.3,
                        Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);

    // Each 12-wide lens is centred on an eye at x 38 and 53 (32 + 6, 47 + 6), with a 3-pixel
    // bridge between them; the lens fill is white at alpha 40, so the eyes show through.
    if (look.glasses) {
        painter.setPen(QPen(TableLook::Ink, 1.2));
        painter.setBrush(QColor(255, 255, 255, 40));
        painter.drawRoundedRect(QRectF(32, 52.5, 12, 9), 3, 3);
        painter.drawRoundedRect(QRectF(47, 52.5, 12, 9), 3, 3);
        painter.drawLine(QPointF(44, 56), QPointF(47, 56));
    }
}

// Painted after the head so fringes, caps and beards lie over the face. Each style calls HairCap
// with its own side height, dip and sweep, then adds its extra pieces on top.
void PaintFrontHair(QPainter& painter, const Look& look)
{
    painter.setPen(QPen(look.hairColour.darker(130), 0.8));
    painter.setBrush(look.hairColour);
    switch (look.hair) {
    case Hair::Crop:
        painter.drawPath(HairCap(50, 38));
        break;
    case Hair::SidePart: {
        painter.drawPath(HairCap(52, 36, 14));
        // The part line.
        painter.setPen(QPen(look.hairColour.lighter(170), 1));
        painter.drawLine(QPointF(36, 31), QPointF(34, 40));
        break;
    }
    case Hair::Cap: {
        // The short hair goes first, so the cap and its darker peak ellipse cover its crown.
        painter.drawPath(HairCap(54, 46));
        // A flat cap in the jacket's brown, its peak over the brow.
        painter.setPen(QPen(QColor(50, 34, 22), 1));
        painter.setBrush(QColor(92, 72, 52));
        QPainterPath cap;
        cap.moveTo(25, 46);
        cap.cubicTo(22, 22, 70, 20, 66, 44);
        cap.closeSubpath();
        painter.drawPath(cap);
        painter.setBrush(QColor(70, 52, 36));
        painter.drawPath(Ellipse(QRectF(27, 41, 40, 8)));
        break;
    }
    case Hair::Elder: {
        // Grey sides and a beard; the crown bare.
        painter.setPen(Qt::NoPen);
        // The hair brush paints tufts over the ears, a beard below the mouth and a moustache; no
        // cap is drawn, which leaves the crown showing skin.
        painter.drawEllipse(QRectF(24, 40, 8, 18));
        painter.drawEllipse(QRectF(59, 40, 8, 18));
        QPainterPath beard;
        beard.moveTo(31, 64);
        beard.cubicTo(32, 86, 59, 86, 60, 64);
        beard.cubicTo(54, 71, 37, 71, 31, 64);
        painter.drawPath(beard);
        QPainterPath moustache;
        moustache.moveTo(38, 67);
        moustache.cubicTo(42, 63, 49, 63, 53, 67);
        moustache.cubicTo(49, 66, 42, 66, 38, 67);
        painter.drawPath(moustache);
        break;
    }
    case Hair::Spiky: {
        // A zigzag through the tip points from the left temple to the right, closed back along a
        // curve under the crown.
        QPainterPath spikes;
        spikes.moveTo(25, 50);
        const qreal tips[][2] = {{24, 30}, {32, 34}, {33, 22}, {41, 31}, {46, 19}, {50, 31}, {58, 22},
                                 {59, 34}, {67, 30}, {66, 50}};
        for (const auto& tip : tips)
            spikes.lineTo(tip[0], tip[1]);
        spikes.cubicTo(58, 40, 33, 40, 25, 50);
        painter.drawPath(spikes);
        break;
    }
    case Hair::Long:
    case Hair::Flower:
        painter.drawPath(HairCap(62, 42, -6));
        if (look.hair == Hair::Flower) {
            painter.setPen(Qt::NoPen);
            // Each of the five petals is the same ellipse turned a further 72 degrees about (62,
            // 38); save and restore drop the translate and rotate each pass, so the turns do not
            // add up.
            for (int petal = 0; petal < 5; ++petal) {
                painter.save();
                painter.translate(62, 38);
                painter.rotate(petal * 72);
                painter.setBrush(QColor(226, 64, 90));
                painter.drawEllipse(QRectF(-2.5, -8, 5, 7));
                painter.restore();
            }
            painter.setBrush(TableLook::Gold);
            painter.drawEllipse(QPointF(62, 38), 2.2, 2.2);
        }
        break;
    case Hair::Bun:
        painter.drawEllipse(QRectF(36, 18, 19, 16));
        painter.drawPath(HairCap(56, 40));
        painter.setPen(QPen(TableLook::Gold, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(33, 21), QPointF(58, 29));
        break;
    case Hair::Ponytail:
        painter.drawPath(HairCap(54, 40, 8));
        break;
    case Hair::Bob:
        painter.drawPath(HairCap(60, 44));
        break;
    case Hair::TwinBuns:
        painter.drawEllipse(QRectF(21, 23, 16, 16));
        painter.drawEllipse(QRectF(54, 23, 16, 16));
        painter.drawPath(HairCap(54, 41));
        painter.setPen(Qt::NoPen);
        painter.setBrush(TableLook::Crimson);
        painter.drawEllipse(QPointF(27, 36), 2.5, 2.5);
        painter.drawEllipse(QPointF(64, 36), 2.5, 2.5);
        break;
    }
}

// The clip keeps the figure within the rounded inside of the 3-pixel wood border; save and restore
// lift it again before the frame line.
QImage Figure(const Look& look, bool framed)
{
    QImage picture = TableLook::Blank(SeatFace.width(), SeatFace.height());
    QPainter painter(&picture);
    TableLook::Prepare(painter);
    PaintBackdrop(painter, framed);
    painter.save();
    if (framed) {
        QPainterPath inside;
        inside.addRoundedRect(QRectF(3, 3, SeatFace.width() - 6, SeatFace.height() - 6), 6, 6);
        painter.setClipPath(inside);
    }
    PaintBackHair(painter, look);
    PaintBody(painter, look);
    PaintHead(painter, look);
    PaintFrontHair(painter, look);
    painter.restore();
    if (framed)
        PaintFrameLine(painter);
    return picture;
}

// Nobody in particular: a plain silhouette for face values without a look of their own.
QImage Silhouette()
{
    // Body, neck and head are merged into one winding-fill path and simplified, so the translucent
    // shade (alpha 150) is laid once and the overlaps do not show darker.
    QImage picture = TableLook::Blank(SeatFace.width(), SeatFace.height());
    QPainter painter(&picture);
    TableLook::Prepare(painter);
    PaintBackdrop(painter, true);
    painter.save();
    QPainterPath inside;
    inside.addRoundedRect(QRectF(3, 3, SeatFace.width() - 6, SeatFace.height() - 6), 6, 6);
    painter.setClipPath(inside);
    const QColor shade(206, 214, 200, 150);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    QPainterPath figure = Body();
    figure.addRect(QRectF(39, 70, 13, 18));
    figure.addEllipse(Head);
    figure.setFillRule(Qt::WindingFill);
    painter.drawPath(figure.simplified());
    painter.restore();
    PaintFrameLine(painter);
    return picture;
}

// The crop covers x 13 to 78 and y 24 to 89 of an unframed figure and is smoothly scaled from 65
// to 16 on each side.
QImage SmallFace(const Look& look)
{
    const QImage figure = Figure(look, false).copy(FaceCrop.toRect());
    return figure.scaled(FaceSize, FaceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// The index in Looks is the face value in the file name: value 3 gives GameAvatar/3.png and
// Face/3.png.
void PlayerPictures::AddPlatformTo(GameFolderContents& contents)
{
    for (std::size_t value = 0; value < Looks.size(); ++value) {
        const QString name = QString::number(value) + QStringLiteral(".png");
        contents.AddPicture(QStringLiteral("GameAvatar/") + name, Figure(Looks[value], true));
        contents.AddPicture(QStringLiteral("Face/") + name, SmallFace(Looks[value]));
    }
    contents.AddPicture(QStringLiteral("GameAvatar/Default.png"), Silhouette());
}
