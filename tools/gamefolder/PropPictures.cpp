/*
 * Paints the prop bar with its two tabs and arrows, the buy-prop dialog's background and button,
 * and a small and a large icon for each gift, and adds them under Images/Frame and Images/Prop.
 * The bar's wells and the small icons share CellSize, so the icons fit the wells drawn every
 * CellPitch pixels. Each gift icon is a brown rounded tile holding either one frame of a named
 * animation strip or, for the entry without a sprite, a painted fireworks burst. The bar and the
 * dialog are opaque RGB32 pictures; the dialog marks its outside in magenta.
 */
#include "tools/gamefolder/PropPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "tools/gamefolder/AnimationStrips.h"
#include "tools/gamefolder/ButtonStripPainter.h"
#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableLook.h"

namespace {

// The bar fills the side panel between its edges, five 30-pixel cells every 44 pixels below
// the two tabs.
const QSize BarSize(238, 66);
// Cell n's left edge is at 44n + 9: the fifth starts at 185 and ends at 215, inside the 238 width.
constexpr int CellPitch = 44;
constexpr int CellLeft = 9;
constexpr int CellTop = 31;
constexpr int CellSize = 30;
const QSize TabCell(62, 16);
const QSize ArrowCell(20, 20);
const QSize DialogSize(360, 312);
const QSize DialogButton(64, 24);
const QColor BarTop(40, 92, 100);
const QColor BarBottom(18, 52, 58);
const QColor Magenta(255, 0, 255);

// propId names the icon files; sprite and frame choose the picture from AnimationStrips.
struct GiftIcon {
    int propId;
    const char* sprite;  // null: the fireworks' own drawing
    int frame;
};

// The moment of each gift's animation that reads best as its icon; the fireworks' sparks
// are too fine at icon size and get bold rays instead.
constexpr GiftIcon GiftIcons[] = {
    {1001, nullptr, 0},
    {1002, "FlowerAni", 8},
    {1003, "ThrowEggAni1", 0},
    {1004, "LoveAni", 2},
};

// Twelve rays 30 degrees apart, cycling three colours, each a line from 14% to 34% of size out
// from the centre plus a dot at 43%. For the small icon's inner 24 the pen is about 1.7 wide and
// each dot, at 10.3 out with radius 1.5, ends at 11.8, within the 12 half-width.
QImage Fireworks(int size)
{
    QImage picture = TableLook::Blank(size, size);
    QPainter painter(&picture);
    TableLook::Prepare(painter);
    const QPointF centre(size / 2.0, size / 2.0);
    const QColor colours[] = {QColor(255, 90, 90), QColor(255, 220, 90), QColor(120, 200, 255)};
    for (int ray = 0; ray < 12; ++ray) {
        const qreal angle = 2 * M_PI * ray / 12;
        const QPointF direction(std::cos(angle), std::sin(angle));
        const QColor& colour = colours[ray % 3];
        painter.setPen(QPen(colour, size / 14.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + direction * size * 0.14, centre + direction * size * 0.34);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(centre + direction * size * 0.43, size / 16.0, size / 16.0);
    }
    painter.setBrush(QColor(255, 250, 220));
    painter.drawEllipse(centre, size / 10.0, size / 10.0);
    return picture;
}

// Shrinking by half a pixel centres the 1-pixel gold outline on whole pixels inside rect.
void Well(QPainter& painter, const QRectF& rect)
{
    painter.setPen(QPen(TableLook::GoldDark, 1));
    painter.setBrush(QColor(8, 30, 34));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// Gold line at y 25 divides the tab row from the cells; each well is 2 pixels larger than its cell
// on every side, so wells start at y 29 and are 34 square.
QImage Bar()
{
    QImage bar(BarSize, QImage::Format_RGB32);
    QPainter painter(&bar);
    TableLook::Prepare(painter);
    QLinearGradient shade(0, 0, 0, BarSize.height());
    shade.setColorAt(0, BarTop);
    shade.setColorAt(1, BarBottom);
    painter.fillRect(bar.rect(), shade);
    painter.setPen(TableLook::GoldDark);
    painter.drawLine(0, 25, BarSize.width() - 1, 25);
    for (int cell = 0; cell < 5; ++cell)
        Well(painter, QRectF(CellPitch * cell + CellLeft - 2, CellTop - 2, CellSize + 4, CellSize + 4));
    return bar;
}

// Two states side by side: chosen (gold) and not chosen (muted).
QImage Tab(const QString& caption)
{
    // State 0 (chosen) takes x 0 to 61 and state 1 x 62 to 123.
    QImage tab = TableLook::Blank(TabCell.width() * 2, TabCell.height());
    QPainter painter(&tab);
    TableLook::Prepare(painter);
    for (int state = 0; state < 2; ++state) {
        const QRectF body(state * TabCell.width() + 0.5, 0.5, TabCell.width() - 1, TabCell.height() - 1);
        painter.setPen(QPen(state == 0 ? TableLook::Gold : QColor(90, 120, 120), 1));
        painter.setBrush(state == 0 ? QColor(120, 70, 20) : QColor(24, 60, 66));
        painter.drawRoundedRect(body, 4, 4);
        TableLook::ShadowedText(painter, body, caption, TableLook::Font(12, state == 0),
                                state == 0 ? TableLook::Ivory : QColor(150, 170, 170));
    }
    return tab;
}

QImage Arrow(const QString& glyph)
{
    // Four 20 x 20 cells from ButtonStripPainter in the tool style.
    return ButtonStripPainter::Paint({ButtonStripPainter::Style::Tool, {}, glyph, TableLook::Gold}, ArrowCell, 4);
}

// The inset is a tenth of size: 30 gives an inset of 3 and an inner 24, 60 gives 6 and 48. The
// gold outline is 2 wide only above 40 pixels, so only on the large icon.
QImage Icon(const GiftIcon& gift, int size)
{
    QImage icon = TableLook::Blank(size, size);
    QPainter painter(&icon);
    TableLook::Prepare(painter);
    QLinearGradient back(0, 0, 0, size);
    back.setColorAt(0, QColor(60, 40, 30));
    back.setColorAt(1, QColor(30, 20, 14));
    painter.setBrush(back);
    painter.setPen(QPen(TableLook::Gold, size > 40 ? 2 : 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    const int inset = size / 10;
    const int inner = size - 2 * inset;
    painter.drawImage(QRect(inset, inset, inner, inner),
                      gift.sprite == nullptr
                          ? Fireworks(inner)
                          : AnimationStrips::Frame(QString::fromLatin1(gift.sprite), gift.frame, QSize(inner, inner)));
    return icon;
}

// Magenta outside the rounded panel: the dialog's window is cut to the rest.
QImage BuyDialog()
{
    // The panel is painted without antialiasing, so its rounded edge pixels are either panel or
    // pure magenta; blended edge pixels would no longer match the magenta mask. Antialiasing is
    // then turned back on for the title and the rest.
    QImage back(DialogSize, QImage::Format_RGB32);
    back.fill(Magenta);
    QPainter painter(&back);
    TableLook::Prepare(painter);
    const QRectF panel(0, 0, DialogSize.width(), DialogSize.height());
    painter.setRenderHint(QPainter::Antialiasing, false);
    TableLook::Panel(painter, panel, 10, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    TableLook::TitleBand(painter, panel, 34, QStringLiteral("道具"));
    Well(painter, QRectF(28, 58, 68, 68));
    painter.setPen(QPen(QColor(236, 196, 96, 70), 1));
    painter.drawLine(QPointF(20, 134.5), QPointF(DialogSize.width() - 20, 134.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(QRectF(86, 138, 248, 104), 4, 4);
    painter.setPen(QPen(QColor(236, 196, 96, 70), 1));
    painter.drawLine(QPointF(20, 268.5), QPointF(DialogSize.width() - 20, 268.5));
    return back;
}

} // namespace

// Each gift gets <id>.png at CellSize for the bar and <id>_b.png at 60 for the dialog.
void PropPictures::AddTo(GameFolderContents& contents)
{
    const QString frame = QStringLiteral("Images/Frame/");
    contents.AddPicture(frame + "control_PropBack.bmp", Bar());
    contents.AddPicture(frame + "CommonPropFlag.png", Tab(QStringLiteral("常用道具")));
    contents.AddPicture(frame + "GamePropFlag.png", Tab(QStringLiteral("游戏道具")));
    contents.AddPicture(frame + "ArrowL.png", Arrow(QStringLiteral("◀")));
    contents.AddPicture(frame + "ArrowR.png", Arrow(QStringLiteral("▶")));
    contents.AddPicture(frame + "BuyPropDlg_Back.bmp", BuyDialog());
    contents.AddPicture(frame + "BuyPropDlg_btnDefault.png",
                        ButtonStripPainter::Paint({ButtonStripPainter::Style::Action, {}, {}, {}}, DialogButton, 4));
    for (const GiftIcon& gift : GiftIcons) {
        const QString name = QStringLiteral("Images/Prop/%1").arg(gift.propId);
        contents.AddPicture(name + ".png", Icon(gift, CellSize));
        contents.AddPicture(name + "_b.png", Icon(gift, 60));
    }
}
