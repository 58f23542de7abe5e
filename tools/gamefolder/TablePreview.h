#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "tools/gamefolder/TableLayout.h"

class GameFolderContents;

// The table of a layout at its reference size with everything a busy hand shows: where each
// widget, card row and seat text falls, as the view places them, and a picture of it. The
// boxes let a test prove that nothing covers anything else; the picture goes on the contact
// sheet.
class TablePreview {
public:
    struct Box {
        QString name;
        QRectF rect;
        // Boxes this one may lie on: marks on their own avatar, a ready mark on its seat's
        // empty played row.
        QStringList mayCover;
    };

    explicit TablePreview(const TableLayout::Design& design);

    // What a hand in play shows at once: four seats with avatars, names, score lines, caught
    // points and bids, a 33-card own hand, four played rows of 12, the bottom row, the tool
    // buttons, the information panel and the play buttons.
    const std::vector<Box>& InPlay() const { return inPlay_; }
    // What shows at other moments, one at a time, over the table in play: the seat clock at
    // each seat, the bid, suit and start rows, the seat marks.
    const std::vector<Box>& Alternatives() const { return alternatives_; }
    // Where every box lies inside: the view within the table frame.
    QRectF Inside() const;

    // The table in play, drawn with the generated pictures.
    QImage Paint(const GameFolderContents& contents) const;

private:
    QPointF At(const QString& name) const;
    void AddSeats();
    void AddRows();
    void AddButtons();
    void AddFixed();
    QRectF SideHand(int seat, int cards) const;

    TableLayout::Design design_;
    std::vector<TableLayout::Point> points_;
    std::vector<Box> inPlay_;
    std::vector<Box> alternatives_;
};
