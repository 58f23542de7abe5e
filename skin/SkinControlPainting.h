#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>

class QPainter;
class QWidget;

// The flat frame the skinned input controls share: the window colour inside a one-pixel
// border (hover colour while the pointer is in or the list is open); disabled, the button
// face inside the button shadow.
// `fill` false draws the border only (over a control that painted its own inside).
void PaintFlatFrame(QPainter& painter, const QWidget& control, std::uint32_t border, std::uint32_t hoverBorder,
                    bool lit, bool fill = true);
