/*
 * Declares the proxy style that sizes and paints one CSkinMenu's items. It reads colours and
 * pictures from that menu on every call; the menu owns the style through a unique_ptr, so the
 * reference stays valid for the style's life.
 */
#pragma once

#include <QProxyStyle>

class CSkinMenu;

// The item sizes and drawing of one skinned menu; set on that menu only.
class CSkinMenuStyle : public QProxyStyle {
public:
    explicit CSkinMenuStyle(const CSkinMenu& menu);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    void DrawItem(const class QStyleOptionMenuItem& item, QPainter& painter) const;
    void DrawSelection(QPainter& painter, const QRect& rect) const;
    void DrawCheck(QPainter& painter, const QRect& iconBox, bool greyed, bool selected) const;

    // Read-only access to the menu; nothing here changes it.
    const CSkinMenu& menu_;
};
