#include "tools/gamefolder/PanelPictures.h"

#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/GifWriter.h"
#include "tools/gamefolder/TableLook.h"
#include "tools/gamefolder/TablePictures.h"
#include "tools/gamefolder/ButtonStripPainter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int StatusCell = 16;
constexpr int LevelCell = 21;
constexpr int CellHeight = 16;
constexpr int LevelCount = 6;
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
    QImage strip = KeyedStrip(static_cast<int>(std::size(looks)), StatusCell);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    int cell = 0;
    for (const Look& look : looks)
        PaintStatus(painter, cell++, look.disc, QString::fromLatin1(look.mark));
    return strip;
}

// A gold diamond with the level's number; the first cell stays empty (no level).
QImage LevelStrip()
{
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
constexpr int SpinnerDelayCs = 8;
constexpr int SpinnerShades = 64;
// The web control's loading background, and the dots' blue.
const QColor SpinnerBack(0xD2, 0xEA, 0xF6);
const QColor SpinnerDot(30, 90, 160);

// Shades from the background to the dots' blue: the colour table of every frame.
QList<QRgb> SpinnerTable()
{
    QList<QRgb> table;
    for (int shade = 0; shade < SpinnerShades; ++shade) {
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
            const int behind = (frame - dot + SpinnerDots) % SpinnerDots;
            QColor colour = SpinnerDot;
            colour.setAlphaF(std::max(0.15, 1.0 - behind / double(SpinnerDots - 3)));
            painter.setBrush(colour);
            painter.save();
            painter.rotate(dot * 360.0 / SpinnerDots);
            painter.drawEllipse(QPointF(0, -SpinnerSize * 0.36), 3.2, 3.2);
            painter.restore();
        }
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
    for (int row = 1; row < 7; ++row)
        painter.drawLine(QPointF(16, 40 + row * 32 - 0.5), QPointF(back.width() - 16, 40 + row * 32 - 0.5));
    return back;
}

// A small shield: the logo of a team without one of its own.
QImage DefaultTeamLogo()
{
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
constexpr int MatchInfoHeight = 250;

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
    QImage slash = TableLook::Blank(20, 30);
    QPainter painter(&slash);
    TableLook::Prepare(painter);
    painter.setPen(QPen(TableLook::Gold, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 3), QPointF(4, 27));
    return slash;
}

void AddMatchPanel(GameFolderContents& contents)
{
    const QString frame = QStringLiteral("Images/Frame/");
    contents.AddPicture(frame + "control_L.bmp", Filled(QSize(4, 40), PanelEdge, PanelEdgeLight, true));
    contents.AddPicture(frame + "control_R.bmp", Filled(QSize(4, 40), PanelEdge, PanelEdgeLight, false));
    contents.AddPicture(frame + "control_Top.bmp", Band(QSize(246, 6), PanelEdgeLight, PanelEdge));
    contents.AddPicture(frame + "control_Bottom.bmp", Band(QSize(246, 6), PanelEdge, PanelEdgeLight));
    contents.AddPicture(frame + "control_PropBack.bmp", Band(QSize(40, 36), PanelEdgeLight, PanelEdge));
    contents.AddPicture(frame + "chat_L.bmp", Filled(QSize(2, 40), PanelEdge, TableLook::GoldDark, true));
    contents.AddPicture(frame + "chat_R.bmp", Filled(QSize(2, 40), PanelEdge, TableLook::GoldDark, false));
    const QString match = QStringLiteral("Images/match/");
    contents.AddPicture(match + "Match_InfoL.png", MatchInfoPiece(8, true, false));
    contents.AddPicture(match + "Match_InfoM.png", MatchInfoPiece(16, false, false));
    contents.AddPicture(match + "Match_InfoR.png", MatchInfoPiece(8, false, true));
    contents.AddPicture(match + "decollator.png", Separator());
    contents.AddPicture(match + "Match_NumberYellow.png",
                        TablePictures::DigitStrip(QStringLiteral("0123456789+-"), QSize(16, 22), TableLook::Gold,
                                                  QColor(70, 30, 0)));
    contents.AddPicture(match + "Match_NumberGray.png",
                        TablePictures::DigitStrip(QStringLiteral("0123456789+-"), QSize(16, 22), QColor(200, 200, 196),
                                                  QColor(40, 40, 40)));
    const auto button = [](const char* caption) {
        return ButtonStripPainter::Face{ButtonStripPainter::Style::Tool, QString::fromUtf8(caption), {}, {}};
    };
    contents.AddPicture(match + "bt_matchinfo.png", ButtonStripPainter::Paint(button("详情"), QSize(60, 22), 3));
    contents.AddPicture(match + "bt_matchreward.png", ButtonStripPainter::Paint(button("奖励"), QSize(60, 22), 3));
}

} // namespace

void PanelPictures::AddGameTo(GameFolderContents& contents)
{
    AddMatchPanel(contents);
    contents.AddPicture(QStringLiteral("Images/Frame/Header.bmp"), HeaderBack());
    contents.AddPicture(QStringLiteral("Images/Frame/span.bmp"), HeaderSpan());
    contents.AddPicture(QStringLiteral("Images/Frame/MatchRemainTableDlgBack.png"), RemainTablesBack());
    contents.AddPicture(QStringLiteral("res/addin/gameteam/default_team_logo.png"), DefaultTeamLogo());
}

void PanelPictures::AddPlatformTo(GameFolderContents& contents)
{
    contents.AddPicture(QStringLiteral("Res/ListImage/USER_STATUS.bmp"), StatusStrip());
    contents.AddPicture(QStringLiteral("Res/ListImage/USER_RATE.bmp"), LevelStrip());
    const QByteArray loading = GifWriter::Encode(SpinnerFrames(), SpinnerDelayCs);
    contents.AddText(QStringLiteral("Res/Common/common_html_loading.gif"), loading);
    contents.AddText(QStringLiteral("Res/Web/loading.gif"), loading);
}
