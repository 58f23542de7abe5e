/*
 * Measures and paints the items of one skinned menu as a proxy style over the application's style.
 * Item sizes come from the menu's ItemSize. Panels and empty space get the menu's background and a
 * one-pixel frame. Each item is painted by DrawItem, which calls DrawSelection for a highlighted
 * row and DrawCheck for a checked one. Colours and the selection and check pictures are read from
 * the menu on every call, so a reloaded picture shows on the next repaint; any element this style
 * does not handle falls through to QProxyStyle.
 */
#include "skin/CSkinMenuStyle.h"

#include "skin/CSkinMenu.h"
#include "skin/CSkinPicture.h"
#include "skin/SkinColor.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

// Colour of the separator line, as a platform colour value that ColorFromColorRef converts.
constexpr std::uint32_t SeparatorColorRef = 0xB8C2C5;

} // namespace

CSkinMenuStyle::CSkinMenuStyle(const CSkinMenu& menu) : menu_(menu) {}

QSize CSkinMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                       const QWidget* widget) const
{
    // Only menu-item sizes are replaced; any other contents type, or an option that is not a menu
    // item, keeps the base style's size.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || item == nullptr)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;
    // The text after the first tab is the shortcut, drawn right-aligned inside the same width, so
    // only the label is measured.
    const QString text = item->text.section(QLatin1Char('\t'), 0, 0);
    // Ampersands mark mnemonics and are not drawn, so a copy of the label without them is
    // measured: "&Open" is measured as "Open".
    const int textWidth = separator ? 0 : item->fontMetrics.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    const QSize measured = CSkinMenu::ItemSize(textWidth, item->menuItemType == QStyleOptionMenuItem::SubMenu, separator);
    // Items other than separators get SystemCheckWidth extra so their text ends clear of the
    // border; a separator keeps ItemSize's own size.
    return separator ? measured : measured + QSize(CSkinMenu::SystemCheckWidth, 0);
}

int CSkinMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    // One-pixel panel width and margins leave room for the one-pixel outline drawn in
    // drawPrimitive.
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 1;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void CSkinMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    // Panel and frame are painted the same way, as background plus a frame-coloured outline;
    // adjusted(0, 0, -1, -1) keeps the one-pixel pen inside the rectangle.
    if (element == PE_PanelMenu || element == PE_FrameMenu) {
        painter->fillRect(option->rect, ColorFromColorRef(menu_.BackgroundColor()));
        painter->setPen(ColorFromColorRef(menu_.FrameColor()));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CSkinMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && item != nullptr) {
        // DrawItem changes pen, brush, font and clip, so the painter is saved and restored around
        // it.
        painter->save();
        DrawItem(*item, *painter);
        painter->restore();
        return;
    }
    // Space below the last item is filled with the background colour so it matches the rows.
    if (element == CE_MenuEmptyArea) {
        painter->fillRect(option->rect, ColorFromColorRef(menu_.BackgroundColor()));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CSkinMenuStyle::DrawSelection(QPainter& painter, const QRect& rect) const
{
    const CSkinPicture* picture = menu_.SelectionImage();
    // Without a loaded selection picture the row gets a frame-coloured outline filled with the
    // fill colour.
    if (!IsPictureLoaded(picture)) {
        painter.setPen(ColorFromColorRef(menu_.FrameColor()));
        painter.setBrush(ColorFromColorRef(menu_.FillColor()));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    // The picture is three equal cells: left end, a middle that is tiled, right end. For a
    // 30-pixel-wide picture on a row from x 0 to 99: third 10, right 90, left end at 0, middle
    // tiles at 10 through 80, right end at 90. The height is drawn unscaled, and the clip trims
    // ends that overlap on a narrow row.
    const int third = picture->Width() / 3;
    const int h = picture->Height();
    const int right = rect.right() + 1 - third;
    painter.save();
    painter.setClipRect(rect);
    picture->Draw(painter, QRect(rect.left(), rect.top(), third, h), QRect(0, 0, third, h));
    for (int x = rect.left() + third; x < right; x += third)
        picture->Draw(painter, QRect(x, rect.top(), std::min(third, right - x), h), QRect(third, 0, std::min(third, right - x), h));
    picture->Draw(painter, QRect(right, rect.top(), third, h), QRect(2 * third, 0, third, h));
    painter.restore();
}

void CSkinMenuStyle::DrawCheck(QPainter& painter, const QRect& iconBox, bool greyed, bool selected) const
{
    const CSkinPicture* picture = menu_.CheckImage();
    if (IsPictureLoaded(picture)) {
        // The check picture has two equal cells, normal then greyed; the chosen cell is centred in
        // the icon box and raised by 4 pixels.
        const int cell = picture->Width() / 2;
        const QPoint at(iconBox.left() + (iconBox.width() - cell) / 2,
                        iconBox.top() + (iconBox.height() - picture->Height()) / 2 - 4);
        picture->Draw(painter, QRect(at, QSize(cell, picture->Height())),
                      QRect(greyed ? cell : 0, 0, cell, picture->Height()));
        return;
    }
    // Without the picture, a framed, filled box with a check character in grey, selected-text or
    // text colour.
    painter.setPen(ColorFromColorRef(menu_.FrameColor()));
    painter.setBrush(ColorFromColorRef(menu_.FillColor()));
    painter.drawRect(iconBox.adjusted(0, 0, -1, -1));
    painter.setPen(greyed ? QColor(Qt::gray)
                          : ColorFromColorRef(selected ? menu_.SelectedTextColor() : menu_.TextColor()));
    painter.drawText(iconBox, Qt::AlignCenter, QStringLiteral("√"));
}

void CSkinMenuStyle::DrawItem(const QStyleOptionMenuItem& item, QPainter& painter) const
{
    const QRect r = item.rect;
    const int w = CSkinMenu::IconWidth;
    const int h = CSkinMenu::IconHeight;
    // The whole row is repainted: background, then the icon column (two pixels wider than the
    // icon), then the selection on top, so a selected row covers the icon column too.
    painter.fillRect(r, ColorFromColorRef(menu_.BackgroundColor()));
    painter.fillRect(QRect(r.left(), r.top(), w + 2, r.height()), ColorFromColorRef(menu_.IconColumnColor()));
    const bool separator = item.menuItemType == QStyleOptionMenuItem::Separator;
    const bool greyed = !(item.state & State_Enabled);
    // A disabled item or a separator is never shown as selected, even when Qt marks it so.
    const bool selected = (item.state & State_Selected) && !greyed && !separator;
    if (selected)
        DrawSelection(painter, r);
    // The text area starts past the icon column and TextGap and runs to the row's right edge; a
    // row from x 0 to 199 gives x 30 and width 170.
    const QRect text(r.left() + w + CSkinMenu::TextGap, r.top(), r.right() + 1 - (r.left() + w + CSkinMenu::TextGap),
                     r.height());
    // A separator is a single line across the text area at the row's vertical middle; nothing else
    // of the row is drawn.
    if (separator) {
        painter.setPen(ColorFromColorRef(SeparatorColorRef));
        const int middle = r.top() + r.height() / 2;
        painter.drawLine(text.left(), middle, text.right(), middle);
        return;
    }
    painter.setFont(item.font);
    // The label goes left; everything after the first tab goes right-aligned as the shortcut, kept
    // SubMenuGap clear of the right edge where the sub-menu arrow sits.
    const QString label = item.text.section(QLatin1Char('\t'), 0, 0);
    const QString shortcut = item.text.section(QLatin1Char('\t'), 1);
    // TextShowMnemonic underlines the letter after '&' instead of drawing the '&'.
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    const auto drawText = [&](const QPoint& offset, const QColor& colour) {
        painter.setPen(colour);
        painter.drawText(text.translated(offset), flags | Qt::AlignLeft, label);
        if (!shortcut.isEmpty())
            painter.drawText(text.translated(offset).adjusted(0, 0, -CSkinMenu::SubMenuGap, 0), flags | Qt::AlignRight,
                             shortcut);
    };
    // Greyed text is drawn twice, white one pixel down and right, then grey on top, for an
    // embossed look.
    if (greyed) {
        drawText(QPoint(1, 1), Qt::white);
        drawText(QPoint(0, 0), QColor(0x80, 0x80, 0x80));
    } else {
        drawText(QPoint(0, 0), ColorFromColorRef(selected ? menu_.SelectedTextColor() : menu_.TextColor()));
    }
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The sub-menu arrow is drawn in a 12-pixel box ending two pixels before the row's right
        // edge, in the pen left by the text.
        painter.drawText(QRect(r.right() - 14, r.top(), 12, r.height()), Qt::AlignCenter, QStringLiteral("▸"));
    }
    // The icon box sits one pixel inside the row's top-left corner; a check mark takes the icon's
    // place, so a checked item with an icon shows only the check.
    const QRect iconBox(r.left() + 1, r.top() + 1, w, h);
    if (item.checked)
        DrawCheck(painter, iconBox, greyed, selected);
    else if (!item.icon.isNull())
        item.icon.paint(&painter, iconBox, Qt::AlignCenter, greyed ? QIcon::Disabled : selected ? QIcon::Active : QIcon::Normal);
}
