#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

// What a skinned button draws where no picture covers it: the etched frame of a group box
// in the system's shadow and highlight colours. The colours are the system's, read again
// when they change.
class CSkinButtonTheme {
public:
    explicit CSkinButtonTheme(const QPalette& system);

    void Reload(const QPalette& system);

    // An etched frame over `frame`: a shadow line with a highlight line inside it along the
    // top and left, and outside it along the right and bottom.
    void DrawEtchedFrame(QPainter& painter, const QRect& frame) const;

    QColor Face() const { return face_; }
    QColor Shadow() const { return shadow_; }
    QColor Highlight() const { return highlight_; }

private:
    QColor face_;
    QColor shadow_;
    QColor highlight_;
};
