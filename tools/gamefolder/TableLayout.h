#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSize>
#include <QString>
#include <vector>

class GameFolderContents;

// The three layout files of the table. Every point is designed at a reference view size
// and written against the nearest of the view's nine anchors, so that the table keeps its
// shape when the window is resized: what hugs an edge stays on it, what is centred stays
// centred.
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
    };

    static const std::vector<Design>& Designs();
    // Every layout point of a design, in view pixels at its reference size.
    static std::vector<Point> Points(const Design& design);
    // The layout file of a design.
    static QByteArray File(const Design& design);

    static void AddTo(GameFolderContents& contents);
};
