#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSize>
#include <QString>
#include <vector>

class GameFolderContents;

// The three layout files of the table. Every point is designed at a reference view size
// and written against one of the view's nine anchors, so that the table keeps its shape when
// the window is resized: a seat's points (name, avatar, points, cards, marks, clock) against
// the anchor of its side, so they move together and stay readable as one seat; every other
// point against the nearest anchor, so what hugs an edge stays on it and what is centred
// stays centred.
class TableLayout {
public:
    struct Design {
        QString file;
        QSize view;      // the view at the reference window size
        QSize card;      // the card cell of that layout
        int handSpace;   // spacing along the hand
        int handLift;    // lift of a selected card
        int playedSpace; // spacing along a played row
        int bottomSpace; // spacing along the bottom row
        bool big;        // the big layout's larger pictures
        bool review;     // the replay buttons and the open hands of a replay
    };

    struct Point {
        QString name;
        QPointF at;
        int seat = -1; // the view seat whose point it is; -1 for the table's own points
    };

    static const std::vector<Design>& Designs();
    // Every layout point of a design, in view pixels at its reference size.
    static std::vector<Point> Points(const Design& design);
    // The layout file of a design.
    static QByteArray File(const Design& design);

    static void AddTo(GameFolderContents& contents);
};
