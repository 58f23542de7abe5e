#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class GameFolderContents;
class QPainter;

// The table's own pictures: felt, frame, centre piece and information panel, trump cells,
// digit strips, seat marks, clocks and every button strip of the table.
class TablePictures {
public:
    static void AddTo(GameFolderContents& contents);

    // A strip of equal cells with the characters of `glyphs` ("0123456789+-"), each
    // centred in its cell.
    static QImage DigitStrip(const QString& glyphs, QSize cell, const QColor& fill, const QColor& outline);

private:
    static void AddFrame(GameFolderContents& contents);
    static void AddFeltAndPanels(GameFolderContents& contents);
    static void AddScorePictures(GameFolderContents& contents);
    static void AddSeatMarks(GameFolderContents& contents);
    static void AddClocks(GameFolderContents& contents);
    static void AddButtons(GameFolderContents& contents);

    static QImage FramePiece(QSize size, bool top, bool bottom, bool left, bool right);
    static QImage Tag(QSize size, const QString& text, const QColor& colour);
    static QImage CallTrumpCaption();
    static QImage TrumpCells();
};
