/*
 * Paints pictures for two folders. For the game folder: the match side panel, chat tool buttons,
 * header pieces and a scroll bar. For the platform folder: status and level strips, a scroll bar,
 * chat emotions with their catalogue, and a loading spinner. Every picture saved as BMP is painted
 * opaque onto the colours it will sit on, and keyed strips start from a magenta fill. AddGameTo
 * and AddPlatformTo are the only entry points; each helper returns a finished QImage or bytes,
 * which they add under a fixed path. The spinner frames pass through GifWriter and are stored as
 * raw bytes.
 */
#include "tools/gamefolder/PanelPictures.h"

#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/GifWriter.h"
#include "tools/gamefolder/TableLook.h"
#include "tools/gamefolder/TablePictures.h"
#include "tools/gamefolder/ButtonStripPainter.h"
#include "tools/gamefolder/SkinPictures.h"
#include "platform/GbkCodec.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <string>
#include <utility>

namespace {

// Status cells are 16 pixels square and level cells are 21 wide. Both strips are 16 high. The
// level strip holds LevelCount + 1 cells, because cell 0 stands for no level.
constexpr int StatusCell = 16;
constexpr int LevelCell = 21;
constexpr int CellHeight = 16;
constexpr int LevelCount = 6;
// The key colour every keyed strip starts from; any pixel a cell leaves unpainted keeps exactly
// this colour.
const QColor Magenta(255, 0, 255);

QImage KeyedStrip(int cells, int cellWidth)
{
    QImage strip(cells * cellWidth, CellHeight, QImage::Format_RGB32);
    strip.fill(Magenta);
    return strip;
}

// One status cell: a coloured disc with a mark that tells the states apart without colour.
void PaintStatus(QPainter& painter, int cell, const QColor& disc, const QString& mark)
{
    // The disc is inset one pixel in its cell, so cell 2 spans x = 33 to 47 and leaves a key
    // border between neighbours.
    const QRectF box(cell * StatusCell + 1, 1, StatusCell - 2, CellHeight - 2);
    painter.setPen(QPen(disc.darker(160), 1));
    painter.setBrush(disc);
    painter.drawEllipse(box);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, mark);
}

QImage StatusStrip()
{
    struct Look {
        QColor disc;
        const char* mark;
    };
    const Look looks[] = {
        {QColor(110, 130, 150), "S"},  // sitting
        {QColor(40, 160, 70), "R"},    // ready
        {QColor(70, 110, 200), "W"},   // watching
        {QColor(220, 140, 30), "P"},   // playing
        {QColor(150, 150, 150), "A"},  // away
        {QColor(200, 50, 50), "X"},    // offline
    };
    // The strip has one cell per entry of looks, so a state's cell index is its place in that
    // list: sitting is cell 0, offline is cell 5.
    QImage strip = KeyedStrip(static_cast<int>(std::size(looks)), StatusCell);
    QPainter painter(&strip);
    // Without smoothing, no edge pixel mixes the disc with the magenta key.
    painter.setRenderHint(QPainter::Antialiasing, false);
    int cell = 0;
    for (const Look& look : looks)
        PaintStatus(painter, cell++, look.disc, QString::fromLatin1(look.mark));
    return strip;
}

// A gold diamond with the level's number; the first cell stays empty (no level).
QImage LevelStrip()
{
    // Seven cells of 21 pixels make the strip 147 wide. The loop starts at level 1, so cell 0
    // keeps only the key.
    QImage strip = KeyedStrip(LevelCount + 1, LevelCell);
    QPainter painter(&strip);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    for (int level = 1; level <= LevelCount; ++level) {
        const int left = level * LevelCell;
        QPainterPath diamond;
        diamond.moveTo(left + LevelCell / 2.0, 1);
        diamond.lineTo(left + LevelCell - 3, CellHeight / 2.0);
        diamond.lineTo(left + LevelCell / 2.0, CellHeight - 1);
        diamond.lineTo(left + 3, CellHeight / 2.0);
        diamond.closeSubpath();
        painter.setPen(QColor(150, 100, 0));
        // Each level is a step darker: level 1 uses darker(108) and level 6 uses darker(148).
        painter.setBrush(QColor(240, 190, 40).darker(100 + 8 * level));
        painter.drawPath(diamond);
        painter.setPen(Qt::white);
        painter.drawText(QRect(left, 0, LevelCell, CellHeight), Qt::AlignCenter, QString::number(level));
    }
    return strip;
}

constexpr int HeaderHeight = 22;

// An ivory band shading to pale gold, closed by a gold hairline: the skin's dark header text
// reads on it.
QImage HeaderBack()
{
    QImage back(40, HeaderHeight, QImage::Format_RGB32);
    QPainter painter(&back);
    QLinearGradient shade(0, 0, 0, HeaderHeight);
    shade.setColorAt(0, TableLook::Ivory);
    shade.setColorAt(1, TableLook::Ivory.darker(118));
    painter.fillRect(back.rect(), shade);
    painter.setPen(TableLook::GoldDark);
    painter.drawLine(0, HeaderHeight - 1, back.width() - 1, HeaderHeight - 1);
    return back;
}

// A groove: a gold line beside a light one.
QImage HeaderSpan()
{
    QImage span(2, HeaderHeight, QImage::Format_RGB32);
    QPainter painter(&span);
    painter.fillRect(QRect(0, 0, 1, HeaderHeight), TableLook::GoldDark);
    painter.fillRect(QRect(1, 0, 1, HeaderHeight), TableLook::Ivory);
    return span;
}

constexpr int SpinnerSize = 40;
constexpr int SpinnerDots = 12;
// Twelve frames of 8 hundredths each turn the ring once in 0.96 seconds.
constexpr int SpinnerDelayCs = 8;
// 64 is a power of two within the 4 to 256 entries GifWriter accepts, and it gives a 6-bit table.
constexpr int SpinnerShades = 64;
// The web control's loading background, and the dots' blue.
const QColor SpinnerBack(0xD2, 0xEA, 0xF6);
const QColor SpinnerDot(30, 90, 160);

// Shades from the background to the dots' blue: the colour table of every frame.
QList<QRgb> SpinnerTable()
{
    QList<QRgb> table;
    for (int shade = 0; shade < SpinnerShades; ++shade) {
        // t runs from 0 at shade 0 (the background) to 1 at shade 63 (the dots' blue), and each
        // channel is rounded to the nearest integer.
        const double t = shade / double(SpinnerShades - 1);
        const auto mix = [t](int from, int to) { return static_cast<int>(from + (to - from) * t + 0.5); };
        table.append(qRgb(mix(SpinnerBack.red(), SpinnerDot.red()), mix(SpinnerBack.green(), SpinnerDot.green()),
                          mix(SpinnerBack.blue(), SpinnerDot.blue())));
    }
    return table;
}

// A ring of dots whose brightest dot goes round once over the frames, a fading tail behind.
std::vector<QImage> SpinnerFrames()
{
    const QList<QRgb> table = SpinnerTable();
    std::vector<QImage> frames;
    for (int frame = 0; frame < SpinnerDots; ++frame) {
        QImage picture(SpinnerSize, SpinnerSize, QImage::Format_RGB32);
        picture.fill(SpinnerBack);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.translate(SpinnerSize / 2.0, SpinnerSize / 2.0);
        for (int dot = 0; dot < SpinnerDots; ++dot) {
            // behind counts how many steps a dot trails the bright one. In frame 0, dot 0 is 0
            // behind and dot 11 is 1 behind. Opacity falls from 1 by 1/9 per step with a floor of
            // 0.15, so 3 behind gives about 0.67, and 8 or more behind give 0.15.
            const int behind = (frame - dot + SpinnerDots) % SpinnerDots;
            QColor colour = SpinnerDot;
            colour.setAlphaF(std::max(0.15, 1.0 - behind / double(SpinnerDots - 3)));
            painter.setBrush(colour);
            painter.save();
            painter.rotate(dot * 360.0 / SpinnerDots);
            // Each dot has radius 3.2 and sits 14.4 pixels above the centre, turned 30 degrees
            // further than the one before.
            painter.drawEllipse(QPointF(0, -SpinnerSize * 0.36), 3.2, 3.2);
            painter.restore();
        }
        // Painting must end before the picture is read for conversion. Each pixel then maps to a
        // shade of the shared table with no dithering, so every frame uses the table that Encode
        // takes from the first frame.
        painter.end();
        frames.push_back(picture.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither));
    }
    return frames;
}

// The remaining-tables dialog: a rounded dark panel with a title band and room for seven
// rows of 32 pixels from y = 45; its corners are transparent, so the window takes the shape.
QImage RemainTablesBack()
{
    QImage back = TableLook::Blank(320, 290);
    QPainter painter(&back);
    TableLook::Prepare(painter);
    TableLook::Panel(painter, QRectF(0.5, 0.5, back.width() - 1, back.height() - 1), 10, true);
    TableLook::TitleBand(painter, QRectF(0.5, 0.5, back.width() - 1, back.height() - 1), 34,
                         QStringLiteral("未结束的桌子"));
    painter.setPen(QPen(TableLook::GoldDark, 1));
    // Six gold lines split seven rows of 32 pixels, at y = 71.5, 103.5 … 231.5, each 16 pixels in
    // from both sides.
    for (int row = 1; row < 7; ++row)
        painter.drawLine(QPointF(16, 40 + row * 32 - 0.5), QPointF(back.width() - 16, 40 + row * 32 - 0.5));
    return back;
}

// A small shield: the logo of a team without one of its own.
QImage DefaultTeamLogo()
{
    // 16 by 16: the shield runs from y = 2 down to its point at y = 15, and the glyph sits in its
    // upper 11 pixels.
    QImage logo = TableLook::Blank(16, 16);
    QPainter painter(&logo);
    TableLook::Prepare(painter);
    QPainterPath shield;
    shield.moveTo(2, 2);
    shield.lineTo(14, 2);
    shield.lineTo(14, 8);
    shield.quadTo(14, 13, 8, 15);
    shield.quadTo(2, 13, 2, 8);
    shield.closeSubpath();
    painter.setPen(QPen(TableLook::GoldDark, 1));
    painter.setBrush(TableLook::Crimson);
    painter.drawPath(shield);
    painter.setPen(TableLook::Ivory);
    painter.setFont(TableLook::Font(9, true));
    painter.drawText(QRectF(2, 2, 12, 11), Qt::AlignCenter, QStringLiteral("队"));
    return logo;
}

// The match side panel's skin: dark teal edges and bands around the lists and the chat.
const QColor PanelEdge(18, 52, 58);
const QColor PanelEdgeLight(40, 92, 100);
// The height of every match information piece; the band separators below are placed within it.
constexpr int MatchInfoHeight = 250;

// A solid picture with a line in one edge column: x = width - 1 when lineAtRight, otherwise x = 0.
QImage Filled(QSize size, const QColor& fill, const QColor& line, bool lineAtRight)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(fill);
    QPainter painter(&picture);
    painter.setPen(line);
    const int x = lineAtRight ? size.width() - 1 : 0;
    painter.drawLine(x, 0, x, size.height() - 1);
    return picture;
}

// A gradient from top to bottom over the whole height; the width plays no part in the shading.
QImage Band(QSize size, const QColor& top, const QColor& bottom)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    painter.fillRect(picture.rect(), shade);
    return picture;
}

// The match information area's background: a left piece, a middle piece tiled across and
// a right piece; separators between its bands (title, own score, second value, rounds,
// ranking) are drawn into every piece so that they run across the area.
QImage MatchInfoPiece(int width, bool left, bool right)
{
    // The top 62 rows form a crimson title band. Gold lines at y = 62, 95, 127 and 192, and on the
    // last row, sit at the same heights in every piece, so pieces placed side by side line up.
    // Only the left and right pieces draw a side edge; the middle piece has none, so its copies
    // join without a seam.
    QImage piece(width, MatchInfoHeight, QImage::Format_RGB32);
    QPainter painter(&piece);
    QLinearGradient shade(0, 0, 0, MatchInfoHeight);
    shade.setColorAt(0, QColor(24, 66, 74));
    shade.setColorAt(1, QColor(14, 40, 46));
    painter.fillRect(piece.rect(), shade);
    painter.fillRect(QRect(0, 0, width, 62), QColor(120, 30, 30));
    painter.setPen(TableLook::GoldDark);
    for (const int y : {62, 95, 127, 192})
        painter.drawLine(0, y, width - 1, y);
    painter.drawLine(0, MatchInfoHeight - 1, width - 1, MatchInfoHeight - 1);
    if (left)
        painter.drawLine(0, 0, 0, MatchInfoHeight - 1);
    if (right)
        painter.drawLine(width - 1, 0, width - 1, MatchInfoHeight - 1);
    return piece;
}

QImage Separator()
{
    // A gold slash from (16, 3) down to (4, 27) in a 20 by 30 picture, with its round caps kept
    // inside.
    QImage slash = TableLook::Blank(20, 30);
    QPainter painter(&slash);
    TableLook::Prepare(painter);
    painter.setPen(QPen(TableLook::Gold, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 3), QPointF(4, 27));
    return slash;
}

// The chat tools lie in the bottom picture, the tool row 3 pixels below its top and the send
// button one tool height lower. BMP keeps no transparency, so each strip is drawn on the
// band's shades where its button sits.
constexpr int PanelBottomHeight = 56;
// The send button sits at 3 + 22 = 25 in the bottom picture; the other tools and the task button
// sit at row 3.
constexpr int ToolRowInBottom = 3;
const QSize ToolCell(22, 22);
const QSize SendCell(38, 24);
const QSize TaskCell(48, 22);

// 246 by 56, shading from the dark edge colour at the top to the light one at the bottom.
QImage PanelBottom()
{
    return Band(QSize(246, PanelBottomHeight), PanelEdge, PanelEdgeLight);
}

QImage OnPanelBottom(const QImage& strip, int top)
{
    QImage picture(strip.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    // The gradient starts at -top, so the picture's row 0 gets the band's shade at row top. For
    // the send button, top is 25 and the gradient runs from y = -25 to 31, matching rows 25 to 48
    // of the bottom band. Wherever the strip is transparent, that shade shows through.
    QLinearGradient shade(0, -top, 0, PanelBottomHeight - top);
    shade.setColorAt(0, PanelEdge);
    shade.setColorAt(1, PanelEdgeLight);
    painter.fillRect(picture.rect(), shade);
    painter.drawImage(0, 0, strip);
    return picture;
}

using IconPainter = void (*)(QPainter& painter, const QRectF& box, const QColor& ink);

// The colour of the chat text: a painter's palette with three colours on it.
void PaletteIcon(QPainter& painter, const QRectF& box, const QColor& ink)
{
    // The palette fills the box less 3 pixels on each side and 4 at top and bottom. The thumb hole
    // is cut from the path, so the band shows through it.
    const QRectF board = box.adjusted(3, 4, -3, -4);
    QPainterPath palette;
    palette.addEllipse(board);
    QPainterPath thumb;
    thumb.addEllipse(QPointF(board.left() + board.width() * 0.3, board.bottom() - board.height() * 0.3), 1.8, 1.8);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(TableLook::Ivory);
    painter.drawPath(palette.subtracted(thumb));
    painter.setPen(Qt::NoPen);
    const QColor dots[] = {QColor(220, 50, 50), QColor(40, 160, 70), QColor(50, 100, 220)};
    const QPointF places[] = {{0.3, 0.35}, {0.55, 0.25}, {0.75, 0.5}};
    // Three paint dots, red, green and blue, placed at fixed fractions of the board.
    for (int dot = 0; dot < 3; ++dot) {
        painter.setBrush(dots[dot]);
        painter.drawEllipse(QPointF(board.left() + board.width() * places[dot].x(), board.top() + board.height() * places[dot].y()),
                            1.7, 1.7);
    }
}

// The emotions: a smiling face.
void FaceIcon(QPainter& painter, const QRectF& box, const QColor& ink)
{
    // A circle 6 pixels smaller than the box's shorter side; for a tool box of 20 by 19 that gives
    // 13.
    const qreal side = std::min(box.width(), box.height()) - 6;
    const QRectF face(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.setPen(QPen(ink, 1.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(face);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(face.left() + side * 0.33, face.top() + side * 0.38), 1.1, 1.3);
    painter.drawEllipse(QPointF(face.left() + side * 0.67, face.top() + side * 0.38), 1.1, 1.3);
    painter.setPen(QPen(ink, 1.3, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles anticlockwise from three o'clock, in sixteenths of a degree; 200 to 340
    // degrees is the lower part of the ellipse, which draws a smile.
    painter.drawArc(face.adjusted(side * 0.25, side * 0.3, -side * 0.25, -side * 0.2), 200 * 16, 140 * 16);
}

// Clearing the chat: an eraser leaning on a line.
void EraserIcon(QPainter& painter, const QRectF& box, const QColor& ink)
{
    // save and restore limit the turn to the eraser body, so the baseline drawn after it stays
    // level.
    painter.save();
    painter.translate(box.center() + QPointF(0, -1));
    painter.rotate(-35);
    const QRectF body(-6.5, -3.5, 13, 7);
    painter.setPen(QPen(ink, 1));
    painter.setBrush(TableLook::Ivory);
    painter.drawRoundedRect(body, 1.5, 1.5);
    painter.setBrush(TableLook::Crimson);
    painter.drawRoundedRect(QRectF(body.left(), body.top(), body.width() * 0.45, body.height()), 1.5, 1.5);
    painter.restore();
    painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(box.left() + 4, box.bottom() - 4), QPointF(box.right() - 4, box.bottom() - 4));
}

// The chat's screenshot: a camera.
void CameraIcon(QPainter& painter, const QRectF& box, const QColor& ink)
{
    // The body leaves 6 pixels above it for a shutter block 2.5 pixels high on its top edge. The
    // lens radius is 0.32 of the body's height.
    const QRectF body = box.adjusted(3, 6, -3, -4);
    painter.setPen(QPen(ink, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body, 2, 2);
    painter.setBrush(ink);
    painter.drawRect(QRectF(body.center().x() - 2.5, body.top() - 2.5, 5, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(body.center().x(), body.center().y()), body.height() * 0.32, body.height() * 0.32);
}

// A strip of the plain tool face with an icon on each state; the pressed icon sinks with
// its face.
QImage IconStrip(IconPainter icon)
{
    // Three cells of 22 by 22. Cell 1 draws its icon in a lighter gold, and cell 2 draws it one
    // pixel lower. Each icon box leaves one pixel at the sides, so cell 1 draws from x = 23 to 43.
    QImage strip = ButtonStripPainter::Paint({ButtonStripPainter::Style::Plain, {}, {}, {}}, ToolCell, 3);
    QPainter painter(&strip);
    TableLook::Prepare(painter);
    for (int cell = 0; cell < 3; ++cell) {
        const qreal sink = cell == 2 ? 1 : 0;
        const QColor ink = cell == 1 ? TableLook::Gold.lighter(125) : TableLook::Gold;
        icon(painter, QRectF(cell * ToolCell.width() + 1, 1 + sink, ToolCell.width() - 2, ToolCell.height() - 3), ink);
    }
    return strip;
}

QImage CaptionStrip(const char* caption, QSize cell)
{
    // A three-cell strip of the tool face, with the caption drawn by ButtonStripPainter itself.
    return ButtonStripPainter::Paint({ButtonStripPainter::Style::Tool, QString::fromUtf8(caption), {}, {}}, cell, 3);
}

// The combo boxes' drop button: four cells (normal, pointer over, pressed, disabled) with a
// downward arrow, on the magenta key.
QImage ComboArrow()
{
    const QSize cell(16, 20);
    QImage strip = ButtonStripPainter::Paint({ButtonStripPainter::Style::Plain, {}, {}, {}}, cell, 4);
    QPainter painter(&strip);
    TableLook::Prepare(painter);
    painter.setPen(Qt::NoPen);
    for (int index = 0; index < 4; ++index) {
        // Cell 2 moves its arrow down a pixel and cell 3 draws it grey. Each triangle is 8 pixels
        // wide and 5 high around the cell's centre.
        const QPointF centre(index * cell.width() + cell.width() / 2.0, cell.height() / 2.0 + (index == 2 ? 1 : 0));
        painter.setBrush(index == 3 ? QColor(200, 200, 200) : index == 1 ? TableLook::Gold.lighter(125) : TableLook::Gold);
        painter.drawPolygon(QPolygonF{centre + QPointF(-4, -2), centre + QPointF(4, -2), centre + QPointF(0, 3)});
    }
    // The painter must end before OnMagenta reads the strip.
    painter.end();
    return SkinPictures::OnMagenta(strip);
}

void AddChatTools(GameFolderContents& contents)
{
    const QString frame = QStringLiteral("Images/Frame/");
    const std::pair<const char*, IconPainter> tools[] = {{"control_bt_SetFont.bmp", PaletteIcon},
                                                          {"control_bt_Expression.bmp", FaceIcon},
                                                          {"control_bt_CleanScreen.bmp", EraserIcon},
                                                          {"control_bt_PrintScreen.bmp", CameraIcon}};
    for (const auto& [file, icon] : tools)
        contents.AddPicture(frame + QLatin1String(file), OnPanelBottom(IconStrip(icon), ToolRowInBottom));
    contents.AddPicture(frame + "control_bt_SendChat.bmp",
                        OnPanelBottom(CaptionStrip("发送", SendCell), ToolRowInBottom + ToolCell.height()));
    contents.AddPicture(frame + "control_bt_Task.bmp", OnPanelBottom(CaptionStrip("任务", TaskCell), ToolRowInBottom));
    // The arrow is a PNG and goes onto the magenta key rather than onto the band.
    contents.AddPicture(frame + "arrow.png", ComboArrow());
}

void AddMatchPanel(GameFolderContents& contents)
{
    const QString frame = QStringLiteral("Images/Frame/");
    // control_L has its light line in its right column and control_R in its left; the chat sides
    // do the same in dark gold.
    contents.AddPicture(frame + "control_L.bmp", Filled(QSize(4, 40), PanelEdge, PanelEdgeLight, true));
    contents.AddPicture(frame + "control_R.bmp", Filled(QSize(4, 40), PanelEdge, PanelEdgeLight, false));
    contents.AddPicture(frame + "control_Top.bmp", Band(QSize(246, 6), PanelEdgeLight, PanelEdge));
    // Tall enough for the two rows of chat tools below the chat.
    contents.AddPicture(frame + "control_Bottom.bmp", PanelBottom());
    contents.AddPicture(frame + "chat_L.bmp", Filled(QSize(2, 40), PanelEdge, TableLook::GoldDark, true));
    contents.AddPicture(frame + "chat_R.bmp", Filled(QSize(2, 40), PanelEdge, TableLook::GoldDark, false));
    const QString match = QStringLiteral("Images/match/");
    contents.AddPicture(match + "Match_InfoL.png", MatchInfoPiece(8, true, false));
    contents.AddPicture(match + "Match_InfoM.png", MatchInfoPiece(16, false, false));
    contents.AddPicture(match + "Match_InfoR.png", MatchInfoPiece(8, false, true));
    contents.AddPicture(match + "decollator.png", Separator());
    // Both digit strips hold the same twelve glyphs in the same order, so one index picks the same
    // character in yellow or in grey.
    contents.AddPicture(match + "Match_NumberYellow.png",
                        TablePictures::DigitStrip(QStringLiteral("0123456789+-"), QSize(16, 22), TableLook::Gold,
                                                  QColor(70, 30, 0)));
    contents.AddPicture(match + "Match_NumberGray.png",
                        TablePictures::DigitStrip(QStringLiteral("0123456789+-"), QSize(16, 22), QColor(200, 200, 196),
                                                  QColor(40, 40, 40)));
    // Builds a tool-style face with only its caption set; both match buttons use it at 60 by 22
    // with three cells.
    const auto button = [](const char* caption) {
        return ButtonStripPainter::Face{ButtonStripPainter::Style::Tool, QString::fromUtf8(caption), {}, {}};
    };
    contents.AddPicture(match + "bt_matchinfo.png", ButtonStripPainter::Paint(button("详情"), QSize(60, 22), 3));
    contents.AddPicture(match + "bt_matchreward.png", ButtonStripPainter::Paint(button("奖励"), QSize(60, 22), 3));
}

// The scroll bars' picture: 11 columns of square cells (up, down, vertical thumb, vertical
// track, left, right, horizontal thumb, horizontal track, corner box, the two grip marks)
// in 3 rows (normal, hover, pressed).
constexpr int ScrollCell = 16;
// 11 columns by 3 rows of 16-pixel cells make the picture 176 by 48.
constexpr int ScrollColumns = 11;
constexpr int ScrollRows = 3;

struct ScrollLook {
    QColor face;
    QColor edge;
    QColor track;
    QColor glyph;
};

void PaintArrow(QPainter& painter, const QRect& cell, int direction, const QColor& colour)
{
    // direction: 0 up, 1 down, 2 left, 3 right.
    const QPointF c = QRectF(cell).center();
    // Each triangle is 7 pixels across its base and 4.5 deep, with its tip pushed one pixel past
    // the half depth.
    const qreal r = 3.5;
    QPolygonF tip;
    switch (direction) {
    case 0: tip << QPointF(c.x() - r, c.y() + r / 2) << QPointF(c.x() + r, c.y() + r / 2) << QPointF(c.x(), c.y() - r / 2 - 1); break;
    case 1: tip << QPointF(c.x() - r, c.y() - r / 2) << QPointF(c.x() + r, c.y() - r / 2) << QPointF(c.x(), c.y() + r / 2 + 1); break;
    case 2: tip << QPointF(c.x() + r / 2, c.y() - r) << QPointF(c.x() + r / 2, c.y() + r) << QPointF(c.x() - r / 2 - 1, c.y()); break;
    default: tip << QPointF(c.x() - r / 2, c.y() - r) << QPointF(c.x() - r / 2, c.y() + r) << QPointF(c.x() + r / 2 + 1, c.y()); break;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(tip);
}

void PaintKnob(QPainter& painter, const QRect& cell, const QColor& face, const QColor& edge, bool vertical)
{
    // A vertical thumb loses 2 pixels at left and right and shades across its width. A horizontal
    // one loses 2 at top and bottom and shades down its height. Edge lines run only along the long
    // sides.
    const QRect body = vertical ? cell.adjusted(2, 0, -2, 0) : cell.adjusted(0, 2, 0, -2);
    QLinearGradient shade(body.topLeft(), vertical ? body.topRight() : body.bottomLeft());
    shade.setColorAt(0, face.lighter(125));
    shade.setColorAt(1, face.darker(110));
    painter.fillRect(body, shade);
    painter.setPen(edge);
    if (vertical) {
        painter.drawLine(body.topLeft(), body.bottomLeft());
        painter.drawLine(body.topRight(), body.bottomRight());
    } else {
        painter.drawLine(body.topLeft(), body.topRight());
        painter.drawLine(body.bottomLeft(), body.bottomRight());
    }
}

QImage ScrollBarPicture(const ScrollLook& look)
{
    QImage picture(ScrollColumns * ScrollCell, ScrollRows * ScrollCell, QImage::Format_RGB32);
    // Filling with the track colour first leaves that colour around every arrow button and in any
    // pixel no cell paints.
    picture.fill(look.track);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Row 0 uses the plain face, row 1 lighter(115) and row 2 darker(120). Only the face colour
    // changes between rows; edges, glyphs and tracks stay the same.
    const QColor faces[ScrollRows] = {look.face, look.face.lighter(115), look.face.darker(120)};
    for (int row = 0; row < ScrollRows; ++row) {
        const auto cell = [row](int column) { return QRect(column * ScrollCell, row * ScrollCell, ScrollCell, ScrollCell); };
        const QColor& face = faces[row];
        // Arrow buttons go in columns 0, 1, 4 and 5, pointing up, down, left and right in that
        // order.
        const int arrows[] = {0, 1, 4, 5};
        const int directions[] = {0, 1, 2, 3};
        for (int index = 0; index < 4; ++index) {
            const QRect box = cell(arrows[index]).adjusted(1, 1, -1, -1);
            painter.setPen(look.edge);
            painter.setBrush(face);
            painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            PaintArrow(painter, cell(arrows[index]), directions[index], look.glyph);
        }
        // Knobs, grooves and ridges are drawn without smoothing so their one-pixel lines stay
        // sharp. Smoothing is switched back on at the end of each row for the next row's rounded
        // arrow buttons.
        painter.setRenderHint(QPainter::Antialiasing, false);
        PaintKnob(painter, cell(2), face, look.edge, true);
        PaintKnob(painter, cell(6), face, look.edge, false);
        // Tracks: a thin groove along the middle.
        painter.fillRect(cell(3), look.track);
        // Inset by 7 on both sides, the groove is the middle 2 pixels of the cell's 16.
        painter.fillRect(cell(3).adjusted(7, 0, -7, 0), look.track.darker(108));
        painter.fillRect(cell(7), look.track);
        painter.fillRect(cell(7).adjusted(0, 7, 0, -7), look.track.darker(108));
        painter.fillRect(cell(8), look.track);
        // Grip marks: three short ridges across the thumb's middle.
        painter.fillRect(cell(9), face);
        painter.fillRect(cell(10), face);
        painter.setPen(look.edge);
        // Ridges sit at the centre and 2 pixels to either side, each stopping 5 pixels short of
        // its cell's ends. They are horizontal in column 9 and vertical in column 10.
        for (int ridge = -1; ridge <= 1; ++ridge) {
            const int y = cell(9).center().y() + 2 * ridge;
            painter.drawLine(cell(9).left() + 5, y, cell(9).right() - 5, y);
            const int x = cell(10).center().x() + 2 * ridge;
            painter.drawLine(x, cell(10).top() + 5, x, cell(10).bottom() - 5);
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    return picture;
}

// The chat's emotions: small faces, one picture each, and their catalogue "Emotion.ini"
// (code, Chinese name and picture of each): the picker lists the names and a chosen one
// puts its code ("/:" and the picture's name) into the chat input; the chat shows a code
// as its picture.
constexpr int EmotionSize = 24;

// These values choose the drawing branch in PaintEyes and PaintMouth; any Eyes value not tested
// earlier falls through to the crosses.
enum class Eyes { Dots, Closed, Wide, Wink, Hearts, Shades, Crosses };
enum class Mouth { Smile, Grin, Flat, Sad, Open, Tongue, Kiss };

// name gives the picture file, the chat code and the catalogue's File entry; title gives the
// catalogue's Name entry.
struct EmotionFace {
    const char* name;
    const char* title;
    QColor skin;
    Eyes eyes;
    Mouth mouth;
    bool tear;
    bool blush;
};

void PaintEyes(QPainter& painter, Eyes eyes)
{
    // The eyes sit at x = 8.5 and 15.5 on row 10 of the 24-pixel face; Wink closes only the right
    // one.
    const QPointF left(8.5, 10), right(15.5, 10);
    const QColor ink(60, 40, 20);
    painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(ink);
    for (const QPointF& eye : {left, right}) {
        const bool winking = eyes == Eyes::Wink && eye == right;
        if (eyes == Eyes::Dots || (eyes == Eyes::Wink && !winking)) {
            painter.drawEllipse(eye, 1.3, 1.7);
        } else if (eyes == Eyes::Closed || winking) {
            painter.drawArc(QRectF(eye.x() - 2.2, eye.y() - 1.5, 4.4, 3), 0, 180 * 16);
        } else if (eyes == Eyes::Wide) {
            painter.setBrush(Qt::white);
            painter.drawEllipse(eye, 2.4, 2.6);
            painter.setBrush(ink);
            painter.drawEllipse(eye, 1.0, 1.2);
        } else if (eyes == Eyes::Hearts) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(220, 40, 60));
            painter.drawEllipse(QPointF(eye.x() - 1, eye.y() - 0.6), 1.3, 1.3);
            painter.drawEllipse(QPointF(eye.x() + 1, eye.y() - 0.6), 1.3, 1.3);
            painter.drawPolygon(QPolygonF{QPointF(eye.x() - 2.3, eye.y()), QPointF(eye.x() + 2.3, eye.y()),
                                          QPointF(eye.x(), eye.y() + 2.6)});
        } else if (eyes == Eyes::Shades) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(30, 30, 40));
            painter.drawRoundedRect(QRectF(eye.x() - 3.2, eye.y() - 2, 6.4, 3.6), 1.2, 1.2);
        } else {
            painter.drawLine(QPointF(eye.x() - 1.6, eye.y() - 1.6), QPointF(eye.x() + 1.6, eye.y() + 1.6));
            painter.drawLine(QPointF(eye.x() - 1.6, eye.y() + 1.6), QPointF(eye.x() + 1.6, eye.y() - 1.6));
        }
    }
    // The lenses span x = 5.3 to 11.7 and 12.3 to 18.7, so this short line bridges the gap between
    // them.
    if (eyes == Eyes::Shades) {
        painter.setPen(QPen(QColor(30, 30, 40), 1));
        painter.drawLine(QPointF(11.8, 9.5), QPointF(12.2, 9.5));
    }
}

void PaintMouth(QPainter& painter, Mouth mouth)
{
    const QColor ink(90, 40, 20);
    painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Smile and Tongue share the same lower arc. Sad takes 20 to 160 degrees, the upper part of a
    // lower ellipse, so it curves down at its ends. Kiss stacks the right halves of two small
    // ellipses.
    switch (mouth) {
    case Mouth::Smile: painter.drawArc(QRectF(7, 11, 10, 7), 200 * 16, 140 * 16); break;
    case Mouth::Grin:
        painter.setBrush(QColor(120, 30, 30));
        painter.drawChord(QRectF(6.5, 10, 11, 9), 180 * 16, 180 * 16);
        break;
    case Mouth::Flat: painter.drawLine(QPointF(9, 16.5), QPointF(15, 16.5)); break;
    case Mouth::Sad: painter.drawArc(QRectF(8, 15, 8, 6), 20 * 16, 140 * 16); break;
    case Mouth::Open:
        painter.setBrush(QColor(120, 30, 30));
        painter.drawEllipse(QPointF(12, 16.5), 2.2, 2.6);
        break;
    case Mouth::Tongue:
        painter.drawArc(QRectF(7, 11, 10, 7), 200 * 16, 140 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 90, 100));
        painter.drawEllipse(QPointF(13.5, 18), 2, 2.2);
        break;
    case Mouth::Kiss:
        painter.setPen(QPen(QColor(200, 40, 60), 1.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(10.5, 13.5, 3, 2.5), 270 * 16, 180 * 16);
        painter.drawArc(QRectF(10.5, 16, 3, 2.5), 270 * 16, 180 * 16);
        break;
    }
}

QImage Emotion(const EmotionFace& face)
{
    // ARGB filled with transparency, so the PNG keeps clear corners around the 21-pixel disc
    // placed at 1.5.
    QImage picture(EmotionSize, EmotionSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The highlight is centred up and to the left at (9, 8), shading out to a darker rim over a
    // 14-pixel radius.
    QRadialGradient shade(QPointF(9, 8), 14);
    shade.setColorAt(0, face.skin.lighter(125));
    shade.setColorAt(1, face.skin.darker(112));
    painter.setPen(QPen(face.skin.darker(170), 1));
    painter.setBrush(shade);
    painter.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    if (face.blush) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(240, 110, 110, 120));
        painter.drawEllipse(QPointF(6, 14), 2.2, 1.4);
        painter.drawEllipse(QPointF(18, 14), 2.2, 1.4);
    }
    PaintEyes(painter, face.eyes);
    PaintMouth(painter, face.mouth);
    // The tear is drawn after the eyes and mouth, so it lies on top of the cheek.
    if (face.tear) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(90, 170, 240));
        painter.drawEllipse(QPointF(7.5, 14.5), 1.3, 2);
    }
    return picture;
}

// The platform's INI files are GBK.
template <std::size_t Count>
QByteArray EmotionCatalogue(const EmotionFace (&faces)[Count])
{
    // Count comes from the array's length, so the header always matches the entries. Entries are
    // numbered from 1 on CRLF lines: the first face gives Code1=/:angry, Name1 its title and
    // File1=angry.png. The text is built as UTF-8 and converted as a whole.
    std::string text = "[Emotion]\r\nCount=" + std::to_string(Count) + "\r\n";
    for (std::size_t index = 0; index < Count; ++index) {
        const std::string number = std::to_string(index + 1);
        text += "Code" + number + "=/:" + faces[index].name + "\r\n";
        text += "Name" + number + "=" + faces[index].title + "\r\n";
        text += "File" + number + "=" + faces[index].name + ".png\r\n";
    }
    return QByteArray::fromStdString(platform::GbkCodec::FromUtf8(text));
}

} // namespace

void PanelPictures::AddGameTo(GameFolderContents& contents)
{
    AddMatchPanel(contents);
    AddChatTools(contents);
    contents.AddPicture(QStringLiteral("Images/Frame/Header.bmp"), HeaderBack());
    contents.AddPicture(QStringLiteral("Images/Frame/span.bmp"), HeaderSpan());
    contents.AddPicture(QStringLiteral("Images/Frame/MatchRemainTableDlgBack.png"), RemainTablesBack());
    contents.AddPicture(QStringLiteral("res/addin/gameteam/default_team_logo.png"), DefaultTeamLogo());
    // The game folder's scroll bar uses warm gold and brown; the platform's, further down, uses
    // blues from the same painter.
    contents.AddPicture(QStringLiteral("Images/Frame/Scrollbar.bmp"),
                        ScrollBarPicture({QColor(214, 190, 140), QColor(150, 118, 70), QColor(244, 236, 220),
                                          QColor(96, 70, 36)}));
}

void PanelPictures::AddPlatformTo(GameFolderContents& contents)
{
    contents.AddPicture(QStringLiteral("Res/ListImage/USER_STATUS.bmp"), StatusStrip());
    contents.AddPicture(QStringLiteral("Res/ListImage/USER_RATE.bmp"), LevelStrip());
    contents.AddPicture(QStringLiteral("Res/Common/scrollbar/scrollbar.bmp"),
                        ScrollBarPicture({QColor(176, 202, 236), QColor(96, 130, 182), QColor(234, 240, 250),
                                          QColor(38, 86, 160)}));
    const QColor yellow(250, 208, 70), red(240, 120, 90), green(160, 210, 110);
    // The faces are listed in alphabetical order of name, and the catalogue numbers them 1 to 16
    // in this order.
    const EmotionFace faces[] = {
        {"angry", "生气", red, Eyes::Dots, Mouth::Flat, false, false},
        {"cool", "酷", yellow, Eyes::Shades, Mouth::Smile, false, false},
        {"cry", "大哭", yellow, Eyes::Closed, Mouth::Sad, true, false},
        {"dizzy", "晕", green, Eyes::Crosses, Mouth::Open, false, false},
        {"grin", "呲牙", yellow, Eyes::Dots, Mouth::Grin, false, false},
        {"happy", "开心", yellow, Eyes::Closed, Mouth::Grin, false, true},
        {"kiss", "亲亲", yellow, Eyes::Wink, Mouth::Kiss, false, true},
        {"love", "爱心", yellow, Eyes::Hearts, Mouth::Smile, false, true},
        {"sad", "难过", yellow, Eyes::Dots, Mouth::Sad, false, false},
        {"shy", "害羞", yellow, Eyes::Closed, Mouth::Smile, false, true},
        {"sleepy", "困", yellow, Eyes::Closed, Mouth::Flat, false, false},
        {"smile", "微笑", yellow, Eyes::Dots, Mouth::Smile, false, false},
        {"surprised", "惊讶", yellow, Eyes::Wide, Mouth::Open, false, false},
        {"tongue", "调皮", yellow, Eyes::Wink, Mouth::Tongue, false, false},
        {"wink", "眨眼", yellow, Eyes::Wink, Mouth::Smile, false, false},
        {"worried", "担心", yellow, Eyes::Wide, Mouth::Sad, true, false},
    };
    for (const EmotionFace& face : faces)
        contents.AddPicture(QStringLiteral("Res/Emotion/") + QLatin1String(face.name) + QStringLiteral(".png"), Emotion(face));
    contents.AddText(QStringLiteral("Res/Emotion/Emotion.ini"), EmotionCatalogue(faces));
    // Encoded once and stored as text entries, so WriteEntry writes the GIF bytes as they are;
    // both paths get identical bytes.
    const QByteArray loading = GifWriter::Encode(SpinnerFrames(), SpinnerDelayCs);
    contents.AddText(QStringLiteral("Res/Common/common_html_loading.gif"), loading);
    contents.AddText(QStringLiteral("Res/Web/loading.gif"), loading);
}
