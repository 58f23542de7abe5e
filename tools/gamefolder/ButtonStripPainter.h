#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

// Button pictures as the image buttons read them: cells side by side, one per state —
// normal, pointer over, pressed and disabled (a three-cell strip shows its third cell for
// both pressed and disabled).
class ButtonStripPainter {
public:
    enum class Style {
        Action,  // the main moves: amber
        Bid,     // the bids: deep blue
        Suit,    // trump suits: ivory card stock with the suit sign
        Tool,    // the table's tool row: dark glass with gold text
        Plain,   // no caption of its own (the widget draws one): dark glass
        Close,   // the round close cross of dialogs
    };

    struct Face {
        Style style = Style::Action;
        QString caption;
        // A suit sign or symbol drawn before the caption (suit buttons, tools).
        QString glyph;
        QColor glyphColour;
    };

    static QImage Paint(const Face& face, QSize cell, int cells);

private:
    enum class State { Normal, Hover, Pressed, Disabled };

    static State StateOfCell(int cell, int cells);
    static void PaintCell(QPainter& painter, const Face& face, QSize cell, State state);
    static void PaintBody(QPainter& painter, Style style, const QRectF& body, State state);
    static void PaintCaption(QPainter& painter, const Face& face, const QRectF& body, State state);
    static void PaintClose(QPainter& painter, const QRectF& body, State state);
};
