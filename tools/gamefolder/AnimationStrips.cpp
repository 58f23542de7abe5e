/*
 * Draws animations in code and packages them as sprite-sheet images plus an XML description. One
 * static table gives each animation its sprite name, image file, frame size, frame count, frame
 * time in milliseconds, loop flag and a paint function, which is called with the frame index and
 * count. Strip paints every frame into its own cell of one horizontal image, and Frame paints a
 * single frame scaled to a requested size. ResourceFile describes each strip as a grid of frames,
 * and AddTo puts the strips and that XML into GameFolderContents.
 */
#include "tools/gamefolder/AnimationStrips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>

#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableLook.h"

namespace {

// Maps the frame index onto 0 to 1 with the last frame at exactly 1. With 16 frames, index 8 gives
// 8/15, about 0.53; a one-frame animation gets 1.
qreal Progress(int index, int frames)
{
    return frames > 1 ? static_cast<qreal>(index) / (frames - 1) : 1.0;
}

// A fade that holds full strength and then falls off over the last quarter.
int FadeAlpha(qreal t)
{
    return static_cast<int>(255 * std::clamp((1.0 - t) / 0.25, 0.0, 1.0));
}

// The frame count is unused. The antenna lamp alternates between bright and dark on even and odd
// indexes, and with the table's 4 frames, index 3 is the one squashed-eye frame.
void PaintRobot(QPainter& painter, int index, int, QSizeF size)
{
    const QRectF head(size.width() * 0.18, size.height() * 0.3, size.width() * 0.64, size.height() * 0.56);
    painter.setPen(QPen(QColor(40, 60, 80), 1.5));
    QLinearGradient metal(head.topLeft(), head.bottomLeft());
    metal.setColorAt(0, QColor(200, 220, 235));
    metal.setColorAt(1, QColor(120, 150, 175));
    painter.setBrush(metal);
    painter.drawRoundedRect(head, 6, 6);
    painter.drawLine(QPointF(size.width() / 2, head.top()), QPointF(size.width() / 2, size.height() * 0.12));
    const bool lit = index % 2 == 0;
    painter.setBrush(lit ? QColor(255, 80, 60) : QColor(120, 40, 30));
    painter.drawEllipse(QPointF(size.width() / 2, size.height() * 0.1), 3.5, 3.5);
    // Eyes that blink once in the cycle.
    painter.setBrush(QColor(60, 200, 255));
    const qreal eyeHeight = index == 3 ? 1.5 : 6;
    for (const qreal x : {0.38, 0.62})
        painter.drawRoundedRect(QRectF(size.width() * x - 3.5, head.top() + head.height() * 0.35, 7, eyeHeight), 2, 2);
    painter.setPen(QPen(QColor(40, 60, 80), 1.5));
    painter.drawLine(QPointF(size.width() * 0.38, head.bottom() - 7), QPointF(size.width() * 0.62, head.bottom() - 7));
}

// Draws one dot per frame around the circle, starting at the top; a dot's age counts the frames
// since it was the head. With 12 frames at index 2, dot 5 has age 9, so its alpha is 255 -
// 9*200/12 = 105 and its radius 4.2 - 1.8 = 2.4.
void PaintSpinner(QPainter& painter, int index, int frames, QSizeF size)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal radius = size.width() * 0.34;
    painter.setPen(Qt::NoPen);
    for (int dot = 0; dot < frames; ++dot) {
        const int age = (index - dot + frames) % frames;
        const qreal angle = 2 * M_PI * dot / frames - M_PI / 2;
        const int alpha = 255 - age * 200 / frames;
        painter.setBrush(QColor(TableLook::Gold.red(), TableLook::Gold.green(), TableLook::Gold.blue(), alpha));
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * radius, 4.2 - age * 0.2, 4.2 - age * 0.2);
    }
}

void PaintTractor(QPainter& painter, int index, int frames, QSizeF size)
{
    // The tractor's x moves linearly from -10 to width/2 - 48 by t = 0.45 and then stays there.
    // For the 240-wide frame that end point is 72, and at t = 0.225 x is 31.
    const qreal t = Progress(index, frames);
    // Drives in from the left, holds, then fades.
    const qreal x = std::min(1.0, t / 0.45) * (size.width() * 0.5 - 48) + (1 - std::min(1.0, t / 0.45)) * -10;
    const int alpha = FadeAlpha(t);
    painter.setOpacity(alpha / 255.0);
    const qreal ground = size.height() * 0.62;
    painter.setPen(QPen(QColor(40, 20, 10), 1.5));
    painter.setBrush(QColor(200, 40, 40));
    painter.drawRoundedRect(QRectF(x + 10, ground - 28, 52, 20), 3, 3);
    painter.setBrush(QColor(230, 70, 50));
    painter.drawRect(QRectF(x + 40, ground - 46, 24, 20));
    painter.setBrush(QColor(180, 220, 255));
    painter.drawRect(QRectF(x + 44, ground - 42, 16, 11));
    painter.setBrush(QColor(60, 60, 60));
    painter.drawRect(QRectF(x + 16, ground - 42, 5, 14));
    // Each frame turns the hub spokes 40 degrees further, 600 degrees over the 16 frames.
    const qreal spin = index * 40;
    for (const auto& [cx, r] : {std::pair{x + 22.0, 10.0}, std::pair{x + 56.0, 16.0}}) {
        painter.setBrush(QColor(30, 30, 30));
        painter.drawEllipse(QPointF(cx, ground), r, r);
        painter.setBrush(TableLook::Gold);
        painter.drawEllipse(QPointF(cx, ground), r * 0.45, r * 0.45);
        painter.save();
        painter.translate(cx, ground);
        painter.rotate(spin);
        painter.setPen(QPen(QColor(30, 30, 30), 1.5));
        painter.drawLine(QPointF(-r * 0.45, 0), QPointF(r * 0.45, 0));
        painter.restore();
    }
    const QRectF caption(size.width() * 0.5 - 10, ground - 40, size.width() * 0.5, 40);
    TableLook::OutlinedText(painter, caption, QStringLiteral("拖拉机"), TableLook::Font(28, true), TableLook::Gold,
                            QColor(110, 20, 10), 4);
    painter.setOpacity(1);
}

void PaintBurst(QPainter& painter, int index, int frames, QSizeF size, const QColor& colour)
{
    const qreal t = Progress(index, frames);
    const QPointF centre(size.width() / 2, size.height() / 2);
    // Sparks fly out to a reach that grows with sqrt(t), so they move fast at first: at t = 0.25
    // they already cover half their final reach of 0.45 of the width.
    const qreal reach = size.width() * 0.45 * std::sqrt(t);
    painter.setPen(Qt::NoPen);
    const int alpha = FadeAlpha(t);
    for (int spark = 0; spark < 24; ++spark) {
        // Odd sparks are turned 0.13 rad off the even spacing, and every third spark reaches full
        // length while the rest reach 0.78 of it, so the ring looks uneven.
        const qreal angle = 2 * M_PI * spark / 24 + (spark % 2) * 0.13;
        const qreal length = reach * (spark % 3 == 0 ? 1.0 : 0.78);
        // Adding t*0.25 to the y component, which grows downwards, makes the sparks sag lower as
        // the burst ages.
        const QPointF tip = centre + QPointF(std::cos(angle), std::sin(angle) + t * 0.25) * length;
        QColor spot = spark % 4 == 0 ? QColor(255, 250, 210) : colour;
        spot.setAlpha(alpha);
        painter.setBrush(spot);
        painter.drawEllipse(tip, 3.2 * (1 - t * 0.5), 3.2 * (1 - t * 0.5));
        QColor trail = spot;
        trail.setAlpha(alpha / 3);
        painter.setPen(QPen(trail, 1.4));
        painter.drawLine(centre + (tip - centre) * 0.55, tip);
        painter.setPen(Qt::NoPen);
    }
    // The central flash shows only while t < 0.2. With 12 frames t = index/11, so indexes 0, 1 and
    // 2 (about 0.18) get it.
    if (t < 0.2) {
        QRadialGradient flash(centre, size.width() * 0.2);
        flash.setColorAt(0, QColor(255, 255, 230, 230));
        flash.setColorAt(1, QColor(255, 255, 230, 0));
        painter.setBrush(flash);
        painter.drawEllipse(centre, size.width() * 0.2, size.width() * 0.2);
    }
}

// The heart is two mirrored cubic curves from the bottom point up to a top notch 0.4s above the
// centre, where s is half of `size`.
QPainterPath HeartPath(const QPointF& centre, qreal size)
{
    QPainterPath heart;
    const qreal s = size / 2;
    heart.moveTo(centre + QPointF(0, s * 0.9));
    heart.cubicTo(centre + QPointF(-s * 1.4, -s * 0.1), centre + QPointF(-s * 0.7, -s * 1.1), centre + QPointF(0, -s * 0.4));
    heart.cubicTo(centre + QPointF(s * 0.7, -s * 1.1), centre + QPointF(s * 1.4, -s * 0.1), centre + QPointF(0, s * 0.9));
    return heart;
}

void PaintLove(QPainter& painter, int index, int frames, QSizeF size)
{
    const qreal t = Progress(index, frames);
    // sin(t*4π) gives two full beats over the animation, scaling the heart between 0.86 and 1.14.
    const qreal beat = 1 + 0.14 * std::sin(t * 4 * M_PI);
    painter.setOpacity(FadeAlpha(t) / 255.0);
    QRadialGradient fill(QPointF(size.width() * 0.42, size.height() * 0.4), size.width() * 0.5);
    fill.setColorAt(0, QColor(255, 140, 170));
    fill.setColorAt(1, QColor(210, 20, 60));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
    painter.drawPath(HeartPath(QPointF(size.width() / 2, size.height() / 2), size.width() * 0.62 * beat));
    painter.setOpacity(1);
}

void PaintFlower(QPainter& painter, int index, int frames, QSizeF size)
{
    const qreal t = Progress(index, frames);
    // Petals grow to full length over the first 60% of the animation while the whole flower turns
    // 30 degrees; eight petals at 45 degrees close the circle.
    const qreal open = std::min(1.0, t / 0.6);
    painter.setOpacity(FadeAlpha(t) / 255.0);
    const QPointF centre(size.width() / 2, size.height() / 2);
    painter.setPen(QPen(QColor(150, 20, 60), 1));
    for (int petal = 0; petal < 8; ++petal) {
        painter.save();
        painter.translate(centre);
        painter.rotate(petal * 45 + t * 30);
        QLinearGradient fill(QPointF(0, 0), QPointF(0, -size.height() * 0.4));
        fill.setColorAt(0, QColor(255, 120, 160));
        fill.setColorAt(1, QColor(255, 200, 220));
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(-size.width() * 0.09, -size.height() * 0.42 * open, size.width() * 0.18,
                                   size.height() * 0.34 * open));
        painter.restore();
    }
    painter.setBrush(TableLook::Gold);
    painter.drawEllipse(centre, size.width() * 0.09, size.width() * 0.09);
    painter.setOpacity(1);
}

void PaintEgg(QPainter& painter, int index, int frames, QSizeF size)
{
    painter.save();
    painter.translate(size.width() / 2, size.height() / 2);
    // The egg turns by 360/frames per index and so never reaches 360 itself. With 8 frames the
    // last pose is at 315, and the loop returns to 0 without repeating a pose; unlike Progress,
    // this divides by frames, not frames - 1.
    painter.rotate(360.0 * index / frames);
    QRadialGradient shell(QPointF(-4, -6), size.width() * 0.6);
    shell.setColorAt(0, QColor(255, 250, 235));
    shell.setColorAt(1, QColor(210, 190, 150));
    painter.setBrush(shell);
    painter.setPen(QPen(QColor(140, 120, 80), 1));
    painter.drawEllipse(QPointF(0, 0), size.width() * 0.34, size.height() * 0.42);
    painter.restore();
}

void PaintSplash(QPainter& painter, int index, int frames, QSizeF size)
{
    const qreal t = Progress(index, frames);
    const QPointF centre(size.width() / 2, size.height() * 0.45);
    painter.setOpacity(FadeAlpha(t) / 255.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 230));
    // The splash spreads from 0.3 to full size over the first 40% of the animation.
    const qreal spread = 0.3 + 0.7 * std::min(1.0, t / 0.4);
    QPainterPath white;
    for (int lobe = 0; lobe < 9; ++lobe) {
        const qreal angle = 2 * M_PI * lobe / 9;
        const qreal r = size.width() * 0.3 * spread * (lobe % 2 ? 1.0 : 0.75);
        white.addEllipse(centre + QPointF(std::cos(angle), std::sin(angle) * 0.8) * r, 10 * spread, 8 * spread);
    }
    white.addEllipse(centre, size.width() * 0.22 * spread, size.height() * 0.18 * spread);
    // A QPainterPath fills with the odd-even rule by default, so overlapping lobes would cut holes
    // in it. simplified() merges them into one outline first.
    painter.drawPath(white.simplified());
    painter.setBrush(QColor(255, 190, 20));
    // The yolk slides 12 pixels down as t goes to 1.
    painter.drawEllipse(centre + QPointF(0, t * 12), size.width() * 0.1, size.width() * 0.09);
    painter.setOpacity(1);
}

void PaintEggOnFace(QPainter& painter, int index, int frames, QSizeF size)
{
    const qreal t = Progress(index, frames);
    // With 14 frames t = index/13, so indexes 0 to 3 show the egg, scaled from 0.4 up to about
    // 0.86, and index 4 onwards shows the splash.
    if (t < 0.3) {
        // The egg comes at the viewer, growing.
        const qreal grow = 0.4 + 2 * t;
        painter.save();
        painter.translate(size.width() / 2, size.height() / 2);
        painter.scale(grow, grow);
        PaintEgg(painter, index, frames, QSizeF(40, 48));
        painter.restore();
        return;
    }
    PaintSplash(painter, index, frames, size);
    painter.setOpacity(FadeAlpha(t) / 255.0);
    // Drips running down.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 200, 40, 220));
    for (const qreal x : {0.35, 0.5, 0.62}) {
        // Drips start at zero length at t = 0.3 and then grow; the middle one grows at 1.2 times
        // the rate and the two outer ones at 0.8.
        const qreal length = (t - 0.3) * size.height() * 0.5 * (x == 0.5 ? 1.2 : 0.8);
        painter.drawRoundedRect(QRectF(size.width() * x, size.height() * 0.55, 5, length), 2.5, 2.5);
    }
    painter.setOpacity(1);
}

void PaintReward(QPainter& painter, int index, int frames, QSizeF size)
{
    const qreal t = Progress(index, frames);
    const QPointF centre(size.width() / 2, size.height() / 2);
    painter.setOpacity(FadeAlpha(t) / 255.0);
    painter.save();
    painter.translate(centre);
    painter.rotate(t * 40);
    painter.setPen(Qt::NoPen);
    for (int ray = 0; ray < 12; ++ray) {
        painter.setBrush(QColor(255, 220, 120, 70));
        // drawPie takes angles in sixteenths of a degree, so this draws twelve 12-degree wedges,
        // one every 30 degrees. The whole fan turns 40 degrees over the animation.
        painter.drawPie(QRectF(-size.width() / 2, -size.width() / 2, size.width(), size.width()), ray * 30 * 16, 12 * 16);
    }
    painter.restore();
    const qreal pop = std::min(1.0, t / 0.25);
    // The text grows from 18 to 32 points over the first quarter of the animation: at t = 0.125
    // pop is 0.5, giving 25.
    const QFont font = TableLook::Font(static_cast<int>(18 + 14 * pop), true);
    TableLook::OutlinedText(painter, QRectF(0, 0, size.width(), size.height()), QStringLiteral("恭喜获得奖励"), font,
                            TableLook::Gold, QColor(120, 20, 10), 4);
    painter.setOpacity(1);
}

QString AniPath(const char* name)
{
    return QStringLiteral("Images/Ani/") + QLatin1String(name);
}

} // namespace

const std::vector<AnimationStrips::Animation>& AnimationStrips::All()
{
    using namespace std::placeholders;
    // The table is built once, on the first call. The three fireworks share PaintBurst, with
    // std::bind fixing each one's colour so that it fits the four-argument paint signature.
    static const std::vector<Animation> animations = {
        {QStringLiteral("TrusteeAni"), AniPath("trustee.png"), {44, 44}, 4, 260, true, PaintRobot},
        {QStringLiteral("WaitTimer"), AniPath("wait.png"), {48, 48}, 12, 80, true, PaintSpinner},
        {QStringLiteral("Tractor"), AniPath("tractor.png"), {240, 96}, 16, 80, false, PaintTractor},
        {QStringLiteral("GainedReward"), AniPath("reward.png"), {260, 160}, 16, 90, false, PaintReward},
        {QStringLiteral("FireWork1"), AniPath("firework1.png"), {170, 170}, 12, 70, false,
         std::bind(PaintBurst, _1, _2, _3, _4, QColor(255, 90, 90))},
        {QStringLiteral("FireWork2"), AniPath("firework2.png"), {170, 170}, 12, 70, false,
         std::bind(PaintBurst, _1, _2, _3, _4, QColor(120, 200, 255))},
        {QStringLiteral("FireWork3"), AniPath("firework3.png"), {170, 170}, 12, 70, false,
         std::bind(PaintBurst, _1, _2, _3, _4, QColor(255, 220, 90))},
        {QStringLiteral("LoveAni"), AniPath("love.png"), {100, 100}, 14, 90, false, PaintLove},
        {QStringLiteral("FlowerAni"), AniPath("flower.png"), {100, 100}, 14, 90, false, PaintFlower},
        {QStringLiteral("ThrowEggAni1"), AniPath("egg.png"), {36, 44}, 8, 60, true, PaintEgg},
        {QStringLiteral("ThrowEggAni2"), AniPath("eggsplash.png"), {110, 100}, 10, 80, false, PaintSplash},
        {QStringLiteral("ThrowEggAni3"), AniPath("eggface.png"), {120, 120}, 14, 90, false, PaintEggOnFace},
    };
    return animations;
}

QImage AnimationStrips::Strip(const Animation& animation)
{
    // All frames sit side by side in one row: the Tractor strip is 240 × 16 = 3840 pixels wide and
    // 96 high.
    QImage strip = TableLook::Blank(animation.frame.width() * animation.frames, animation.frame.height());
    QPainter painter(&strip);
    TableLook::Prepare(painter);
    for (int index = 0; index < animation.frames; ++index) {
        painter.save();
        painter.translate(index * animation.frame.width(), 0);
        // The clip keeps strokes that pass a frame's edge out of the neighbouring frame, and
        // save/restore undoes the translation, clip and any opacity a paint function left set.
        painter.setClipRect(QRect(QPoint(0, 0), animation.frame));
        animation.paint(painter, index, animation.frames, QSizeF(animation.frame));
        painter.restore();
    }
    return strip;
}

QImage AnimationStrips::Frame(const QString& sprite, int index, QSize size)
{
    for (const Animation& animation : All()) {
        if (animation.sprite != sprite)
            continue;
        QImage picture = TableLook::Blank(size.width(), size.height());
        QPainter painter(&picture);
        TableLook::Prepare(painter);
        // The scale makes the animation's own frame coordinates fill the requested size:
        // WaitTimer's 48×48 frame asked for at 96×96 draws at scale 2.
        painter.scale(static_cast<qreal>(size.width()) / animation.frame.width(),
                      static_cast<qreal>(size.height()) / animation.frame.height());
        animation.paint(painter, index, animation.frames, QSizeF(animation.frame));
        return picture;
    }
    // An unknown sprite name gives a null image.
    return {};
}

QByteArray AnimationStrips::ResourceFile()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources>\n";
    for (const Animation& animation : All()) {
        // Each sprite is described as a one-row grid matching Strip's layout. Tractor, for
        // example, gives size "240,96", array "16,1", speed "80" and loop "no".
        xml += QStringLiteral("  <sprite name=\"%1\">\n"
                              "    <image file=\"%2\"><grid pos=\"0,0\" size=\"%3,%4\" array=\"%5,1\"/></image>\n"
                              "    <animation speed=\"%6\" loop=\"%7\" on_finish=\"blank\"/>\n"
                              "  </sprite>\n")
                   .arg(animation.sprite, animation.file)
                   .arg(animation.frame.width())
                   .arg(animation.frame.height())
                   .arg(animation.frames)
                   .arg(animation.speedMs)
                   .arg(animation.loop ? QStringLiteral("yes") : QStringLiteral("no"))
                   .toUtf8();
    }
    xml += "</resources>\n";
    return xml;
}

void AnimationStrips::AddTo(GameFolderContents& contents)
{
    // Each strip is stored under its own file path below Images/Ani/, and then resources.xml lists
    // them all.
    for (const Animation& animation : All())
        contents.AddPicture(animation.file, Strip(animation));
    contents.AddText(QStringLiteral("resources.xml"), ResourceFile());
}
