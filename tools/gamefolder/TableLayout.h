#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSize>
#include <QString>
#include <vector>

class GameFolderContents;

// The three layout files of the table. A layout file can only move a point with one of the
// view's nine anchors (corners, edge middles, centre), so each is designed at the least view
// it serves, and every group of points that stands together goes with one anchor: a seat's
// points (name, avatar, points, cards, marks, clock) with the anchor of its side, the action
// row with the own hand, the tool column with the top right corner. As the window grows the
// groups only move apart (a group left of or above another never goes with an anchor further
// right or lower than it), so a table sound at its least size is sound at every larger one.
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
        int anchor = 1; // the view's anchor (1 to 9) the file gives it against
        int seat = -1;  // the view seat whose point it is; -1 for the table's own points
    };

    static const std::vector<Design>& Designs();
    // Every layout point of a design, in view pixels at its reference size.
    static std::vector<Point> Points(const Design& design);
    // The layout file of a design.
    static QByteArray File(const Design& design);

    static void AddTo(GameFolderContents& contents);
};
