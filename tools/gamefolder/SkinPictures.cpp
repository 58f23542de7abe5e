/*
 * Builds the common window skin, the platform's card frame and the game's frame and message box
 * from a few shared painters. FramePicture paints a whole frame; AddFramePieces paints one just
 * large enough and cuts it into eight pieces, so corners and tiles come from the same pixels and
 * join seamlessly. In the .bmp pictures magenta marks what is not drawn: OnMagenta turns
 * transparent pixels magenta, CutCorners rounds corners in magenta and PaleGrey leaves magenta
 * alone. Title buttons are strips of state cells from TitleButtonStrip, either on transparency or,
 * through OnBand, over a copy of the title band. AddPlatformTo adds the common skin before the
 * card frame; AddGameTo adds the game's frame and message box.
 */
#include "tools/gamefolder/SkinPictures.h"

#include "tools/gamefolder/ButtonStripPainter.h"
#include "tools/gamefolder/GameFolderContents.h"
#include "tools/gamefolder/TableLook.h"
#include "tools/gamefolder/TableMetrics.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Full-alpha magenta; PaleGrey compares only its colour bits.
const QRgb Magenta = qRgb(255, 0, 255);
// The order top-left, top, top-right, left, right, bottom-left, bottom, bottom-right matches
// AddFramePieces' piece list entry for entry, and each list needs all eight; the message box names
// differ from the dialog's only in letter case.
const QStringList BorderNames{"frame_tl.bmp", "frame_tm.bmp", "frame_tr.bmp", "frame_l.bmp",
                              "frame_r.bmp",  "frame_bl.bmp", "frame_bm.bmp", "frame_br.bmp"};
const QStringList DialogBorderNames{"bordertl.bmp", "bordertm.bmp", "bordertr.bmp", "borderl.bmp",
                                    "borderr.bmp",  "borderbl.bmp", "borderbm.bmp", "borderbr.bmp"};
const QStringList MsgBoxBorderNames{"bordertl.bmp", "bordertm.bmp", "bordertr.bmp", "borderl.bmp",
                                    "borderr.bmp",  "borderBl.bmp", "borderBM.bmp", "borderBR.bmp"};
using Style = ButtonStripPainter::Style;

// The common skin: a light window with a deep blue title band.
const QColor SkinBlue(38, 86, 160);
const QColor SkinBlueLight(86, 140, 214);

// Outside a quarter circle of `radius` at each corner of the picture: magenta.
void CutCorners(QImage& picture, int radius)
{
    // Distance is measured from (radius, radius), the inner corner of each corner square, and is
    // mirrored into all four corners. With radius 4, (0, 0) gives 32 > 16 and turns magenta, (0,
    // 3) gives 17 and turns magenta, (2, 1) gives 13 and is kept. A radius of 0 leaves the picture
    // as it is.
    const int w = picture.width();
    const int h = picture.height();
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            const int dx = radius - x;
            const int dy = radius - y;
            if (dx * dx + dy * dy <= radius * radius)
                continue;
            picture.setPixel(x, y, Magenta);
            picture.setPixel(w - 1 - x, y, Magenta);
            picture.setPixel(x, h - 1 - y, Magenta);
            picture.setPixel(w - 1 - x, h - 1 - y, Magenta);
        }
    }
}

// The disabled look of a face that the control writes its own text on: a pale grey, so
// that the system's grey text stays readable on it (magenta stays the mask).
void PaleGrey(QImage& picture)
{
    // Maps grey g to 255 - (255 - g) / 3, squeezing all tones into the top third: black becomes
    // 170, grey 120 becomes 210, white stays 255.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if ((pixel & 0xFFFFFF) == (Magenta & 0xFFFFFF))
                continue;
            const int pale = 255 - (255 - qGray(pixel)) / 3;
            picture.setPixel(x, y, qRgb(pale, pale, pale));
        }
    }
}

QImage Opaque(QSize size, const QColor& fill)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(fill);
    return picture;
}

QImage Strip(const ButtonStripPainter::Face& face, QSize cell, int cells)
{
    return ButtonStripPainter::Paint(face, cell, cells);
}

} // namespace

// Alpha below 128 becomes magenta; any other pixel keeps its colour at full alpha, so
// half-transparent edges are not blended with anything.
QImage SkinPictures::OnMagenta(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qAlpha(line[x]) < 128 ? Magenta : (line[x] | 0xFF000000u);
    }
    return out.convertToFormat(QImage::Format_RGB32);
}

// Paint order matters: inner fill, the gradient title band, the side and bottom borders, the
// outline and the three lines along the inner area, then CutCorners last so the rounded corners
// cut through band and outline alike. The side fills run past the bottom edge and are clipped by
// the image.
QImage SkinPictures::FramePicture(const FrameLook& look, QSize size)
{
    QImage picture = Opaque(size, look.inner);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 0, look.band);
    band.setColorAt(0, look.bandTop);
    band.setColorAt(1, look.bandBottom);
    painter.fillRect(0, 0, size.width(), look.band, band);
    painter.fillRect(0, look.band, look.side, size.height(), look.border);
    painter.fillRect(size.width() - look.side, look.band, look.side, size.height(), look.border);
    painter.fillRect(0, size.height() - look.bottom, size.width(), look.bottom, look.border);
    painter.setPen(look.line);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(look.side - 1, look.band, look.side - 1, size.height() - look.bottom);
    painter.drawLine(size.width() - look.side, look.band, size.width() - look.side, size.height() - look.bottom);
    painter.drawLine(look.side - 1, size.height() - look.bottom, size.width() - look.side,
                     size.height() - look.bottom);
    painter.end();
    CutCorners(picture, look.radius);
    return picture;
}

// The eight pieces cut from one drawn frame, so that they join seamlessly.
void SkinPictures::AddFramePieces(GameFolderContents& contents, const QString& folder, const FrameLook& look,
                                  const QStringList& names)
{
    // The picture is 2 corners plus a 4-pixel tile wide and band plus bottom plus 4 tall, so
    // exactly one tile lies between the corners each way. With a corner of 10 it is 24 wide: the
    // top tile spans x 10 to 13 and the top-right piece x 14 to 23. Left and right pieces are side
    // wide, not corner wide.
    const int tile = 4;
    const QSize size(2 * look.corner + tile, look.band + look.bottom + tile);
    const QImage frame = FramePicture(look, size);
    const int w = size.width();
    const int h = size.height();
    const QList<QRect> pieces{
        {0, 0, look.corner, look.band},                                  // top-left
        {look.corner, 0, tile, look.band},                               // top
        {w - look.corner, 0, look.corner, look.band},                    // top-right
        {0, look.band, look.side, tile},                                 // left
        {w - look.side, look.band, look.side, tile},                     // right
        {0, h - look.bottom, look.corner, look.bottom},                  // bottom-left
        {look.corner, h - look.bottom, tile, look.bottom},               // bottom
        {w - look.corner, h - look.bottom, look.corner, look.bottom},    // bottom-right
    };
    for (int i = 0; i < pieces.size(); ++i)
        contents.AddPicture(folder + names[i], frame.copy(pieces[i]));
}

// A title button: a rounded glass cell per state (normal, hover, pressed, disabled, and a
// fifth disabled cell for five-state strips) with a white glyph.
QImage SkinPictures::TitleButtonStrip(QSize cell, const QString& glyph, const QColor& base, int cells)
{
    // With 4 cells: normal, hover, pressed, disabled; with 5, cells 2 and 3 are both pressed and
    // cell 4 is disabled; fewer than 4 have no disabled cell. Pressed glyphs move half a pixel
    // down and right.
    QImage strip = TableLook::Blank(cell.width() * cells, cell.height());
    QPainter painter(&strip);
    TableLook::Prepare(painter);
    for (int index = 0; index < cells; ++index) {
        const bool disabled = index == cells - 1 && cells >= 4;
        const bool pressed = !disabled && index >= 2;
        const bool hover = index == 1;
        QColor fill = disabled ? QColor(130, 130, 130) : pressed ? base.darker(150) : hover ? base.lighter(140) : base;
        const QRectF body(index * cell.width() + 1.5, 1.5, cell.width() - 3, cell.height() - 3);
        painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(body, 4, 4);
        painter.setPen(QPen(disabled ? QColor(200, 200, 200) : Qt::white, 1.8));
        const QPointF c = body.center() + (pressed ? QPointF(0.5, 0.5) : QPointF());
        // r is 22% of the body's shorter side: a 26 x 20 cell has a 23 x 17 body, so r is about
        // 3.7.
        const qreal r = std::min(body.width(), body.height()) * 0.22;
        painter.setBrush(Qt::NoBrush);
        // The names close, min, max and restore are drawn as lines and boxes; any other string is
        // drawn as bold text at 55% of the cell height, and an empty one leaves a plain glass
        // cell.
        if (glyph == QLatin1String("close")) {
            painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
            painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        } else if (glyph == QLatin1String("min")) {
            painter.drawLine(c + QPointF(-r, r), c + QPointF(r, r));
        } else if (glyph == QLatin1String("max")) {
            painter.drawRect(QRectF(c - QPointF(r, r), c + QPointF(r, r)));
        } else if (glyph == QLatin1String("restore")) {
            painter.drawRect(QRectF(c - QPointF(r * 0.6, r * 0.2), c + QPointF(r, r)));
            painter.drawRect(QRectF(c - QPointF(r, r), c + QPointF(r * 0.4, r * 0.4)).translated(0, 0));
        } else {
            painter.setFont(TableLook::Font(int(cell.height() * 0.55), true));
            painter.drawText(body, Qt::AlignCenter, glyph);
        }
    }
    return strip;
}

// Check box (a tick) or radio button (a dot): unchecked, checked, disabled unchecked,
// disabled checked, 13 x 13 each.
QImage SkinPictures::GlyphStrip(bool radio)
{
    // Odd cells are checked and cells 2 and up are disabled; the background is opaque white with
    // no magenta.
    constexpr int size = 13;
    QImage strip = Opaque(QSize(4 * size, size), Qt::white);
    QPainter painter(&strip);
    TableLook::Prepare(painter);
    for (int cell = 0; cell < 4; ++cell) {
        const bool checked = cell % 2 == 1;
        const bool disabled = cell >= 2;
        const QRectF box(cell * size + 0.5, 0.5, size - 1, size - 1);
        painter.setPen(disabled ? QColor(160, 160, 160) : SkinBlue);
        painter.setBrush(disabled ? QColor(236, 236, 236) : Qt::white);
        if (radio)
            painter.drawEllipse(box);
        else
            painter.drawRect(box);
        if (!checked)
            continue;
        const QColor mark = disabled ? QColor(150, 150, 150) : SkinBlue;
        if (radio) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(mark);
            painter.drawEllipse(box.center(), 2.8, 2.8);
        } else {
            painter.setPen(QPen(mark, 2));
            painter.drawPolyline(QPolygonF({box.topLeft() + QPointF(2.5, 6), box.topLeft() + QPointF(5, 9),
                                            box.topLeft() + QPointF(9.5, 3)}));
        }
    }
    return strip;
}

// A title-button strip on the title band's own colours: the skin draws these pictures
// opaque.
QImage SkinPictures::OnBand(const QImage& strip, const FrameLook& look)
{
    // The frame is wide enough that a copy starting at radius + 1 skips the left cut corner, and
    // the copy is centred vertically in the band: a 28 band and a 20-high strip start at y 4. The
    // strip drawn over it shows the band through its transparent pixels.
    QImage picture = FramePicture(look, QSize(strip.width() + 2 * look.radius + 2, look.band + look.bottom + 4))
                         .copy(look.radius + 1, (look.band - strip.height()) / 2, strip.width(), strip.height());
    QPainter(&picture).drawImage(0, 0, strip);
    return picture;
}

// Dialog frame pieces, background and title buttons on the band, then the controls, the list, the
// menu and the message box icons.
void SkinPictures::AddCommonSkin(GameFolderContents& contents)
{
    const QString skin = QStringLiteral("Res/Common/");
    const FrameLook dialog{SkinBlueLight, SkinBlue, SkinBlue, QColor(240, 244, 250), QColor(20, 50, 100),
                           28, 6, 4, 10, 6};
    AddFramePieces(contents, skin + "dialog/", dialog, DialogBorderNames);
    contents.AddPicture(skin + "dialog/bg.bmp", Opaque(QSize(32, 32), dialog.inner));
    const QSize titleCell(26, 20);
    contents.AddPicture(skin + "dialog/tbmin.bmp", OnBand(TitleButtonStrip(titleCell, "min", SkinBlueLight, 4), dialog));
    contents.AddPicture(skin + "dialog/tbmax.bmp", OnBand(TitleButtonStrip(titleCell, "max", SkinBlueLight, 4), dialog));
    contents.AddPicture(skin + "dialog/tmnormal.bmp",
                        OnBand(TitleButtonStrip(titleCell, "restore", SkinBlueLight, 4), dialog));
    contents.AddPicture(skin + "dialog/tbclose.bmp",
                        OnBand(TitleButtonStrip(titleCell, "close", QColor(200, 70, 60), 4), dialog));

    // Each of the five 76 x 24 cells is cut out, rounded with radius 4 and drawn back in place;
    // CutCorners only works on a picture's own corners, so rounding the whole strip would round
    // just its two ends. The fifth cell, the disabled state, also turns pale grey.
    QImage face = OnMagenta(Strip({Style::Bid, {}, {}, {}}, QSize(76, 24), 5));
    for (int cell = 0; cell < 5; ++cell) {
        QImage piece = face.copy(cell * 76, 0, 76, 24);
        CutCorners(piece, 4);
        if (cell == 4)
            PaleGrey(piece);
        QPainter(&face).drawImage(cell * 76, 0, piece);
    }
    contents.AddPicture(skin + "button/btn.bmp", face);
    contents.AddPicture(skin + "button/check.bmp", GlyphStrip(false));
    contents.AddPicture(skin + "button/radio.bmp", GlyphStrip(true));
    contents.AddPicture(skin + "combobox/button.bmp",
                        OnMagenta(TitleButtonStrip(QSize(17, 20), QStringLiteral("▾"), SkinBlueLight, 4)));
    contents.AddPicture(skin + "edit/keyboard_btn.bmp",
                        OnMagenta(TitleButtonStrip(QSize(20, 18), QStringLiteral("⌨"), SkinBlueLight, 4)));
    contents.AddPicture(skin + "keyboard/bg.bmp", Opaque(QSize(320, 120), QColor(226, 234, 246)));
    // Every key gets the same glass strip with an empty glyph.
    for (const char* key : {"char_key.bmp", "func_key.bmp", "back_key.bmp", "close_key.bmp"})
        contents.AddPicture(skin + "keyboard/" + key, OnMagenta(TitleButtonStrip(QSize(22, 22), {}, SkinBlueLight, 4)));

    // Gradient with a 1-pixel line along the bottom and the right edge, which gives headers placed
    // side by side a divider.
    QImage header = Opaque(QSize(40, 24), Qt::white);
    {
        QPainter painter(&header);
        QLinearGradient shade(0, 0, 0, 24);
        shade.setColorAt(0, QColor(250, 252, 255));
        shade.setColorAt(1, QColor(212, 226, 244));
        painter.fillRect(header.rect(), shade);
        painter.setPen(QColor(150, 176, 214));
        painter.drawLine(0, 23, 39, 23);
        painter.drawLine(39, 0, 39, 23);
    }
    contents.AddPicture(skin + "list/header.bmp", header);
    // Two pixels wide: a blue left column and a white right one.
    QImage span = Opaque(QSize(2, 24), QColor(150, 176, 214));
    for (int y = 0; y < 24; ++y)
        span.setPixel(1, y, qRgb(255, 255, 255));
    contents.AddPicture(skin + "list/span.bmp", span);

    // Light fill inside a 1-pixel blue border on all four sides.
    QImage selection = Opaque(QSize(18, 22), QColor(197, 220, 250));
    {
        QPainter painter(&selection);
        painter.setPen(QColor(49, 106, 197));
        painter.drawLine(0, 0, 17, 0);
        painter.drawLine(0, 21, 17, 21);
        painter.drawLine(0, 0, 0, 21);
        painter.drawLine(17, 0, 17, 21);
    }
    contents.AddPicture(skin + "menu/sel_bg.bmp", selection);
    // Cells 1 and 3 of GlyphStrip are the checked ticks, enabled and disabled, each placed 1 pixel
    // inside its own 16-pixel half.
    QImage check = GlyphStrip(false).copy(13, 0, 13, 13);
    QImage checks = Opaque(QSize(32, 16), QColor(236, 228, 209));
    {
        QPainter painter(&checks);
        painter.drawImage(1, 1, check);
        painter.drawImage(17, 1, GlyphStrip(false).copy(39, 0, 13, 13));
    }
    contents.AddPicture(skin + "menu/check.bmp", checks);
    AddMessageBoxIcons(contents);
}

void SkinPictures::AddMessageBoxIcons(GameFolderContents& contents)
{
    struct Icon {
        const char* file;
        QColor colour;
        QString glyph;
        bool triangle;
    };
    // The warning is a yellow triangle with dark ink; the others are circles with a white glyph.
    const Icon icons[] = {{"error.png", QColor(204, 40, 40), QStringLiteral("×"), false},
                          {"question.png", QColor(40, 100, 200), QStringLiteral("?"), false},
                          {"warning.png", QColor(236, 176, 20), QStringLiteral("!"), true},
                          {"infomation.png", QColor(40, 100, 200), QStringLiteral("i"), false}};
    for (const Icon& icon : icons) {
        QImage picture = TableLook::Blank(32, 32);
        QPainter painter(&picture);
        TableLook::Prepare(painter);
        painter.setPen(QPen(icon.colour.darker(140), 1.2));
        painter.setBrush(icon.colour);
        if (icon.triangle)
            painter.drawPolygon(QPolygonF({QPointF(16, 2), QPointF(30.5, 29), QPointF(1.5, 29)}));
        else
            painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        painter.setPen(icon.triangle ? TableLook::Ink : Qt::white);
        painter.setFont(TableLook::Font(20, true));
        // On the triangle the glyph box starts 5 lower, setting the mark into the wider lower
        // part.
        painter.drawText(QRectF(0, icon.triangle ? 5 : 0, 32, 30), Qt::AlignCenter, icon.glyph);
        painter.end();
        contents.AddPicture(QStringLiteral("Res/Common/msgbox/") + icon.file, picture);
    }
}

// The common skin goes first; the card frame's title buttons are five-state strips on
// transparency, not on the band.
void SkinPictures::AddPlatformTo(GameFolderContents& contents)
{
    AddCommonSkin(contents);
    const QString folder = QStringLiteral("Res/CardFrame/");
    const FrameLook main{SkinBlueLight, SkinBlue, SkinBlue, QColor(240, 244, 250), QColor(20, 50, 100),
                         32, 6, 6, 12, 7};
    AddFramePieces(contents, folder, main, BorderNames);
    const QSize cell(24, 20);
    contents.AddPicture(folder + "frame_max.png", TitleButtonStrip(cell, "max", SkinBlueLight, 5));
    contents.AddPicture(folder + "frame_min.png", TitleButtonStrip(cell, "min", SkinBlueLight, 5));
    contents.AddPicture(folder + "frame_close.png", TitleButtonStrip(cell, "close", QColor(200, 70, 60), 5));
    contents.AddPicture(folder + "frame_restore.png", TitleButtonStrip(cell, "restore", SkinBlueLight, 5));
    contents.AddPicture(folder + "frame_option.png", Strip({Style::Bid, QStringLiteral("选项"), {}, {}}, QSize(48, 20), 5));
    contents.AddPicture(folder + "frame_help.png", Strip({Style::Bid, QStringLiteral("帮助"), {}, {}}, QSize(48, 20), 5));
}

// The band heights and side width come from TableMetrics, so the pieces match the table window's
// layout. Complaint, SaveRecord and the logo are .bmp files and go through OnMagenta.
void SkinPictures::AddGameTo(GameFolderContents& contents)
{
    // The game's frame: a wood band with a gold hairline around the felt.
    const FrameLook game{TableLook::WoodLight, TableLook::Wood, TableLook::Wood, TableLook::FeltDark,
                         TableLook::GoldDark, TableMetrics::WindowTopBand, TableMetrics::WindowBottomBand,
                         TableMetrics::WindowSide, 14, 8};
    const QString frame = QStringLiteral("Images/Frame/");
    AddFramePieces(contents, frame, game, BorderNames);
    const QSize cell(24, 22);
    const QColor glass(60, 110, 80);
    contents.AddPicture(frame + "frame_max.png", TitleButtonStrip(cell, "max", glass, 5));
    contents.AddPicture(frame + "frame_min.png", TitleButtonStrip(cell, "min", glass, 5));
    contents.AddPicture(frame + "frame_close.png", TitleButtonStrip(cell, "close", TableLook::Crimson, 5));
    contents.AddPicture(frame + "frame_restore.png", TitleButtonStrip(cell, "restore", glass, 5));
    contents.AddPicture(frame + "frame_option.png", Strip({Style::Tool, QStringLiteral("选项"), {}, {}}, QSize(56, 20), 5));
    contents.AddPicture(frame + "frame_help.png", Strip({Style::Tool, QStringLiteral("帮助"), {}, {}}, QSize(56, 20), 5));
    contents.AddPicture(frame + "frame_Complaint.bmp",
                        OnMagenta(Strip({Style::Tool, QStringLiteral("投诉"), {}, {}}, QSize(56, 20), 5)));
    contents.AddPicture(frame + "frame_SaveRecord.bmp",
                        OnMagenta(Strip({Style::Tool, QStringLiteral("保存录像"), {}, {}}, QSize(70, 20), 5)));
    QImage logo = TableLook::Blank(24, 24);
    {
        QPainter painter(&logo);
        TableLook::Prepare(painter);
        painter.setPen(QPen(TableLook::GoldDark, 1));
        painter.setBrush(TableLook::Ivory);
        painter.drawRoundedRect(QRectF(3.5, 1.5, 16, 21), 3, 3);
        painter.setPen(TableLook::Crimson);
        painter.setFont(TableLook::Font(14, true));
        painter.drawText(QRectF(3.5, 1.5, 16, 21), Qt::AlignCenter, QStringLiteral("♥"));
    }
    contents.AddPicture(frame + "GAME_LOGO.bmp", OnMagenta(logo));

    const QString box = QStringLiteral("Images/MsgBox/");
    const FrameLook message{TableLook::WoodLight, TableLook::Wood, TableLook::Wood, QColor(22, 70, 44),
                            TableLook::Gold, 30, 8, 6, 12, 7};
    AddFramePieces(contents, box, message, MsgBoxBorderNames);
    contents.AddPicture(box + "bg.bmp", Opaque(QSize(32, 32), message.inner));
    contents.AddPicture(box + "bt_close.bmp", OnBand(TitleButtonStrip(QSize(22, 20), "close", TableLook::Crimson, 4), message));
    QImage button = OnMagenta(Strip({Style::Action, {}, {}, {}}, QSize(86, 28), 5));
    // As with the common button, each cell is rounded on its own, but all five keep their colours.
    for (int c = 0; c < 5; ++c) {
        QImage piece = button.copy(c * 86, 0, 86, 28);
        CutCorners(piece, 4);
        QPainter(&button).drawImage(c * 86, 0, piece);
    }
    contents.AddPicture(box + "bt_default.bmp", button);
}
