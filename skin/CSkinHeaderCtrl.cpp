/*
 * Paints the list header from the skin's back picture and column separator, and keeps column
 * widths in check. A resize slot pushes columns that are not fixed back up to the minimum width.
 * FitColumns divides the header's free width evenly among those columns. The pictures and text
 * colour start from the skin's list attribute; the setters replace them and repaint. The sort
 * column and direction are only stored here, and painting draws no mark for them.
 */
#include "skin/CSkinHeaderCtrl.h"

#include "skin/CSkinPicture.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinColor.h"
#include "skin/SkinText.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

CSkinHeaderCtrl::CSkinHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent),
      textColor_(SkinAttributes::Instance().List().HeaderTextColor()),
      back_(SkinAttributes::Instance().List().HeaderBack()),
      span_(SkinAttributes::Instance().List().Span())
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    // Qt's own limit is dropped to 1, so only KeepMinimum enforces the minimum width, and only on
    // columns that are not fixed.
    setMinimumSectionSize(1);
    // The resizeSection call inside KeepMinimum fires sectionResized again, but at the minimum
    // width, so that second call changes nothing.
    connect(this, &QHeaderView::sectionResized, this,
            [this](int column, int oldWidth, int newWidth) { KeepMinimum(column, oldWidth, newWidth); });
}

void CSkinHeaderCtrl::SetBackImage(CSkinPicture* picture)
{
    back_ = picture;
    viewport()->update();
}

void CSkinHeaderCtrl::SetSpanImage(CSkinPicture* picture)
{
    span_ = picture;
    viewport()->update();
}

void CSkinHeaderCtrl::SetHeight(int height)
{
    height_ = height;
    updateGeometry();
    // When the header sits in an item view, that view's geometry is recalculated too.
    if (auto* view = qobject_cast<QAbstractItemView*>(parentWidget()))
        view->updateGeometry();
}

void CSkinHeaderCtrl::SetTextColor(std::uint32_t colorRef)
{
    textColor_ = colorRef;
    viewport()->update();
}

void CSkinHeaderCtrl::SetMinColumnWidth(int width)
{
    // A negative width becomes 0, which switches the minimum off, because no new width is below 0.
    minimumWidth_ = std::max(width, 0);
}

int CSkinHeaderCtrl::GetSortColumn(bool* ascending) const
{
    if (ascending != nullptr)
        *ascending = ascending_;
    return sortColumn_;
}

void CSkinHeaderCtrl::SetSort(int column, bool ascending)
{
    sortColumn_ = column;
    ascending_ = ascending;
    viewport()->update();
}

void CSkinHeaderCtrl::AddFixedColumn(int column)
{
    // Duplicates are skipped, so each fixed column is counted once in GetFixedColumnsWidth.
    if (IsFixedColumn(column))
        return;
    fixed_.push_back(column);
    setSectionResizeMode(column, QHeaderView::Fixed);
}

bool CSkinHeaderCtrl::IsFixedColumn(int column) const
{
    return std::ranges::find(fixed_, column) != fixed_.end();
}

int CSkinHeaderCtrl::GetFixedColumnsWidth() const
{
    int width = 0;
    for (int column : fixed_)
        width += sectionSize(column);
    return width;
}

std::vector<std::optional<int>> CSkinHeaderCtrl::SharedWidths(int columns, const std::vector<int>& fixed, int width,
                                                              int minimum)
{
    // Starts with one empty entry per column; a negative column count gives an empty vector.
    std::vector<std::optional<int>> widths(std::max(columns, 0));
    // Fixed indices outside 0..columns−1 are not subtracted. Example: 4 columns, fixed {1}, width
    // 300, minimum 50: shared is 3, and columns 0, 2 and 3 each get 100.
    const int shared = columns - int(std::ranges::count_if(fixed, [columns](int c) { return c >= 0 && c < columns; }));
    // A share at or below the minimum, or having no shared column, leaves every width as it is.
    // With minimum 100 in the example, the share of 100 is not above it, so nothing is resized.
    // The remainder of the division is left over: 301 over 3 still gives 100 each.
    if (shared <= 0 || width / shared <= minimum)
        return widths;
    for (int column = 0; column < columns; ++column) {
        if (std::ranges::find(fixed, column) == fixed.end())
            widths[column] = width / shared;
    }
    return widths;
}

void CSkinHeaderCtrl::ShareColumnWidth(int width)
{
    const auto widths = SharedWidths(count(), fixed_, width, minimumWidth_);
    for (int column = 0; column < int(widths.size()); ++column) {
        if (widths[column])
            resizeSection(column, *widths[column]);
    }
}

void CSkinHeaderCtrl::FitColumns(int width)
{
    if (width <= 0)
        width = this->width();
    // A visible vertical scroll bar takes its width off the space to share.
    if (auto* view = qobject_cast<QAbstractScrollArea*>(parentWidget());
        view != nullptr && view->verticalScrollBar()->isVisible())
        width -= view->verticalScrollBar()->width();
    // The fixed columns keep their current widths, so only what remains after them is shared.
    ShareColumnWidth(width - GetFixedColumnsWidth());
}

QSize CSkinHeaderCtrl::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    if (height_ > 0)
        hint.setHeight(height_);
    return hint;
}

void CSkinHeaderCtrl::KeepMinimum(int column, int, int newWidth)
{
    if (newWidth < minimumWidth_ && !IsFixedColumn(column))
        resizeSection(column, minimumWidth_);
}

void CSkinHeaderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int w = viewport()->width();
    const int h = viewport()->height();
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Button));
    if (IsPictureLoaded(back_)) {
        // The picture's first column fills the header; the whole picture ends it.
        const int end = std::max(w - back_->Width(), 0);
        // Example: a viewport 500 wide and a picture 40 wide. The picture's first column is
        // stretched over 0..460, and the whole picture is drawn at 460.
        back_->Draw(painter, QRect(0, 0, end, back_->Height()), QRect(0, 0, 1, back_->Height()));
        back_->Draw(painter, QPoint(end, 0));
    }
    painter.setFont(font());
    painter.setPen(ColorFromColorRef(textColor_));
    // Sections are walked in display order and mapped to logical indices, so moved columns paint
    // where they are shown.
    for (int visual = 0; visual < count(); ++visual) {
        const int column = logicalIndex(visual);
        if (isSectionHidden(column))
            continue;
        const int left = sectionViewportPosition(column);
        const int right = left + sectionSize(column);
        if (IsPictureLoaded(span_))
            span_->Draw(painter, QPoint(right - span_->Width() / 2, 0));
        const QRect text(left + TextInset, 0, right - left - 2 * TextInset, h);
        const QVariant alignment = model() != nullptr ? model()->headerData(column, orientation(), Qt::TextAlignmentRole)
                                                      : QVariant();
        const Qt::Alignment horizontal =
            alignment.isValid() ? Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
        const QString caption =
            model() != nullptr ? model()->headerData(column, orientation(), Qt::DisplayRole).toString() : QString();
        painter.drawText(text, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, CutToBytes(caption, MaxTextBytes));
    }
}

void CSkinHeaderCtrl::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    // While any widget holds the mouse grab, for example during a column drag, the columns are not
    // refitted.
    if (fitOnResize_ && QWidget::mouseGrabber() == nullptr)
        FitColumns(0);
}
