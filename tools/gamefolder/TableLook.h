#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

// The one look of every generated picture: felt green, warm wood, gold accents and ivory
// text in the CJK font. Painters take their colours, fonts and common shapes from here so
// that the table reads as one design.
class TableLook {
public:
    static const QColor FeltDark;
    static const QColor FeltLight;
    static const QColor Wood;
    static const QColor WoodLight;
    static const QColor Gold;
    static const QColor GoldDark;
    static const QColor Ivory;
    static const QColor Ink;
    static const QColor Crimson;
    static const QColor PanelFill;

    // The CJK font at a pixel size; bold where asked.
    static QFont Font(int pixelSize, bool bold = false);

    // A transparent ARGB picture of the given size.
    static QImage Blank(int width, int height);
    // A painter with anti-aliasing for shapes and text.
    static void Prepare(QPainter& painter);

    // Seamless felt: a noise texture that tiles with itself on every side.
    static QImage FeltTile(int size);
    // A dark rounded panel with a gold hairline: translucent over the felt, or opaque for
    // dialogs that may open over cards.
    static void Panel(QPainter& painter, const QRectF& rect, qreal radius = 8, bool opaque = false);
    // A title band across the top of a dialog panel, with the title centred in it.
    static void TitleBand(QPainter& painter, const QRectF& panel, qreal height, const QString& title);
    // Text centred in a rectangle with a soft dark shadow, so it reads on any fill.
    static void ShadowedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                             const QColor& colour, int flags = 0x84 /* Qt::AlignCenter */);
    // Outlined text (digits and labels that float over cards and felt).
    static void OutlinedText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                             const QColor& fill, const QColor& outline, qreal outlineWidth);
};
