/*
 * Builds the skinned report list on a flat QTreeWidget. The constructor installs the skinned
 * header, a delegate that gives each cell the colours CellColors picks, and a header filter that
 * turns right clicks into sorts. Cell colours are chosen in layers: the disabled state first, then
 * per-row colours, then the sort stripe, then custom or palette colours. The stripe colours are
 * cached, so they are read again whenever the list colours change, through the colour setters and
 * palette changes. A header click updates the sort column in both the list and the header before
 * SortList runs.
 */
#include "skin/CSkinListCtrl.h"

#include "skin/CSkinPicture.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinColor.h"
#include "skin/SkinText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Pixels added to a caption's measured width in AutoSizeColumns; the sort-mark allowance is added
// only for the sort column, and only while the header's sort mark flag is on.
constexpr int HeaderTextAllowance = 12;
constexpr int SortMarkAllowance = 24;

// Draws each cell in the list's own colours.
class CellColourDelegate : public QStyledItemDelegate {
public:
    explicit CellColourDelegate(CSkinListCtrl& list) : QStyledItemDelegate(&list), list_(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Columns that ShowsPicture rejects lose both the decoration flag and the icon, so no
        // picture space is laid out.
        if (!list_.ShowsPicture(index.column())) {
            option->features &= ~QStyleOptionViewItem::HasDecoration;
            option->icon = QIcon();
        }
        const bool selected = option->state & QStyle::State_Selected;
        const auto [text, background] = list_.CellColors(index.row(), index.column(), selected);
        // A selected cell in an enabled list keeps the style's selection colours. Every other
        // cell, including selected cells in a disabled list, gets the list's own colours.
        if (selected && list_.isEnabled())
            return;
        option->backgroundBrush = ColorFromColorRef(background);
        option->palette.setColor(QPalette::Text, ColorFromColorRef(text));
    }

private:
    CSkinListCtrl& list_;
};

// A right click on the header keeps the direction but sorts by that column.
class RightClickFilter : public QObject {
public:
    explicit RightClickFilter(CSkinListCtrl& list) : QObject(&list), list_(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The filter sits on the header's viewport, so the event position is already in the
            // coordinates logicalIndexAt expects. A release outside any section gives −1 and is
            // ignored.
            const int column = list_.GetSkinHeader().logicalIndexAt(mouse->position().toPoint());
            if (column >= 0 && mouse->button() == Qt::RightButton)
                list_.OnHeaderClick(column, true);
        }
        // The event always continues, so Qt still handles the release.
        return QObject::eventFilter(watched, event);
    }

private:
    CSkinListCtrl& list_;
};

} // namespace

CSkinListCtrl::CSkinListCtrl(QWidget* parent) : QTreeWidget(parent), header_(new CSkinHeaderCtrl(this))
{
    setHeader(header_);
    connect(header_, &QHeaderView::sectionClicked, this, [this](int column) { OnHeaderClick(column, false); });
    // The filter's parent is the list, so the list deletes it.
    header_->viewport()->installEventFilter(new RightClickFilter(*this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemDelegate(new CellColourDelegate(*this));
    // Runs last, after the header and delegate exist; it sets the maximum column width and the
    // stripe colours.
    ReadSystemColours();
}

CSkinListCtrl::~CSkinListCtrl() = default;

void CSkinListCtrl::SetHeaderPictures(const std::string& back, const std::string& span)
{
    // A picture that does not load leaves the header's current picture and height.
    CSkinPicture* backPicture = CUtilitFun::GetCachedImage(back, CUtilitFun::FormatBmp);
    if (IsPictureLoaded(backPicture)) {
        GetSkinHeader().SetBackImage(backPicture);
        // The header takes the back picture's height, so the picture fills it top to bottom.
        GetSkinHeader().SetHeight(backPicture->Height());
    }
    CSkinPicture* spanPicture = CUtilitFun::GetCachedImage(span, CUtilitFun::FormatBmp);
    if (IsPictureLoaded(spanPicture))
        GetSkinHeader().SetSpanImage(spanPicture);
}

std::uint32_t CSkinListCtrl::PaletteColorRef(QPalette::ColorRole role) const
{
    const QColor colour = palette().color(QPalette::Active, role);
    return ColorRefFromRgb(colour.red(), colour.green(), colour.blue());
}

void CSkinListCtrl::ReadSystemColours()
{
    const QScreen* screen = this->screen();
    // AutoSizeColumns never widens a column past the screen width, or past 1024 when the list has
    // no screen.
    maximumWidth_ = screen != nullptr ? screen->geometry().width() : 1024;
    ReadStripeColours();
}

// The stripe is the list's own text on its background made a little darker, whichever colours
// the list has now.
void CSkinListCtrl::ReadStripeColours()
{
    stripeText_ = GetListTextColor();
    // The stripe is derived from whichever background GetListBkColor returns now, custom or
    // palette.
    stripeBackground_ = StripeColor(GetListBkColor());
}

void CSkinListCtrl::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        ReadSystemColours();
}

void CSkinListCtrl::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(viewport());
        // The whole viewport is filled first, so the area below the last row shows the list
        // colour; a disabled list uses the palette's Button colour.
        painter.fillRect(viewport()->rect(), ColorFromColorRef(isEnabled() ? GetListBkColor()
                                                                           : PaletteColorRef(QPalette::Button)));
        // The stripe is drawn only for a sort column that exists in the header and is not hidden.
        if (sortStripe_ && sortColumn_ >= 0 && sortColumn_ < header_->count()
            && !header_->isSectionHidden(sortColumn_))
            painter.fillRect(QRect(header_->sectionViewportPosition(sortColumn_), 0, header_->sectionSize(sortColumn_),
                                   viewport()->height()),
                             ColorFromColorRef(GetSortColumnBkColor()));
    }
    // The inner block ends the painter before the base paints the rows on the same viewport,
    // because two active painters on one device conflict.
    QTreeWidget::paintEvent(event);
}

std::uint32_t CSkinListCtrl::StripeColor(std::uint32_t background)
{
    // Example: 0x102005 gives channels 0x05→0, 0x20→0x18, 0x10→0x08, so the result is 0x081800.
    const auto darker = [](std::uint32_t channel) { return channel > 8 ? channel - 8 : 0; };
    return darker(background & 0xFF) | (darker((background >> 8) & 0xFF) << 8)
        | (darker((background >> 16) & 0xFF) << 16);
}

std::uint32_t CSkinListCtrl::GetListBkColor() const
{
    // NoColor marks a custom colour as unset; the palette's Base colour is used instead.
    return customColors_ && customBackground_ != NoColor ? customBackground_ : PaletteColorRef(QPalette::Base);
}

std::uint32_t CSkinListCtrl::GetListTextColor() const
{
    return customColors_ && customText_ != NoColor ? customText_ : PaletteColorRef(QPalette::Text);
}

std::uint32_t CSkinListCtrl::GetSortColumnBkColor() const
{
    // Before the stripe is read, the sort column falls back to the plain list background.
    return stripeBackground_ != NoColor ? stripeBackground_ : GetListBkColor();
}

std::pair<std::uint32_t, std::uint32_t> CSkinListCtrl::CellColors(int row, int column, bool selected) const
{
    // A disabled list overrides every other colour choice.
    if (!isEnabled())
        return {PaletteColorRef(QPalette::WindowText), PaletteColorRef(QPalette::Button)};
    // Row colours are skipped for selected cells; FindRowColor returns the first entry for that
    // row.
    if (const ROWCOLOR* colour = rowColors_ && !selected ? FindRowColor(row) : nullptr)
        return {colour->text, colour->background};
    if (sortStripe_ && column == sortColumn_)
        return {stripeText_ != NoColor ? stripeText_ : GetListTextColor(), GetSortColumnBkColor()};
    return {GetListTextColor(), GetListBkColor()};
}

void CSkinListCtrl::UseCustomColors(bool on)
{
    customColors_ = on;
    ReadStripeColours();
    viewport()->update();
}

void CSkinListCtrl::SetCustomColors(std::uint32_t text, std::uint32_t background)
{
    customText_ = text;
    customBackground_ = background;
    ReadStripeColours();
    viewport()->update();
}

void CSkinListCtrl::SetMinColumnWidth(int width)
{
    minimumWidth_ = width;
    header_->SetMinColumnWidth(width);
}

int CSkinListCtrl::SetSortColumn(int column, int ascending)
{
    const int previous = header_->GetSortColumn();
    sortColumn_ = column;
    // Any value other than 1, including 2, means descending.
    ascending_ = ascending == 1;
    header_->SetSort(column, ascending_);
    // The header is repainted at once instead of on the next event loop pass.
    header_->repaint();
    return previous;
}

void CSkinListCtrl::OnHeaderClick(int column, bool rightButton)
{
    bool ascending = true;
    const int current = header_->GetSortColumn(&ascending);
    // Example: with column 2 ascending, a left click on 2 makes it descending, and a left click on
    // 3 makes that column ascending. A right click keeps the current direction for the clicked
    // column.
    if (!rightButton)
        ascending = column != current ? true : !ascending;
    SetSortColumn(column, ascending ? 1 : 0);
    // The list and header already hold the new column and direction when SortList runs.
    SortList(column, ascending);
}

bool CSkinListCtrl::SortList(int, bool)
{
    return true;
}

void CSkinListCtrl::LockColumns(bool lock)
{
    locked_ = lock;
    for (int column = 0; column < header_->count(); ++column) {
        // Unlocking returns columns added as fixed to Fixed and makes the others interactive
        // again.
        const bool fixed = lock || header_->IsFixedColumn(column);
        header_->setSectionResizeMode(column, fixed ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
}

int CSkinListCtrl::GetColumnCount() const
{
    return header_->count();
}

const ROWCOLOR* CSkinListCtrl::FindRowColor(int row) const
{
    const auto found = std::ranges::find_if(rowColours_, [row](const ROWCOLOR& c) { return c.row == row; });
    // The pointer points into rowColours_ and stays valid only until the next AddRowColor.
    return found != rowColours_.end() ? &*found : nullptr;
}

bool CSkinListCtrl::ShowsPicture(int) const
{
    return true;
}

void CSkinListCtrl::AutoSizeColumns(int column)
{
    // Repainting is held off while each column is resized, and the viewport is refreshed once at
    // the end.
    setUpdatesEnabled(false);
    const int first = column < 0 ? 0 : column;
    // A column at or past the header count makes last smaller than first, so nothing is sized.
    const int last = column < 0 ? header_->count() - 1 : std::min(column, header_->count() - 1);
    const QFontMetrics metrics(header_->font());
    for (int visual = first; visual <= last; ++visual) {
        const int logical = header_->logicalIndex(visual);
        // logicalIndex gives −1 for a visual position with no section.
        if (logical < 0)
            continue;
        // The contents width comes first; the caption width can only widen it afterwards.
        resizeColumnToContents(logical);
        const QString caption = headerItem() != nullptr ? headerItem()->text(logical) : QString();
        int wanted = metrics.horizontalAdvance(CutToBytes(caption, CSkinHeaderCtrl::MaxTextBytes))
            + HeaderTextAllowance;
        if (header_->SortMark() && logical == sortColumn_)
            wanted += SortMarkAllowance;
        const int width = std::max(wanted, columnWidth(logical));
        // Example: a caption of 60 plus 12 gives 72, and contents of 50 give 50, so the width is
        // 72. With a minimum of 80 it becomes 80, and it is never more than maximumWidth_.
        setColumnWidth(logical, std::min(std::max(width, minimumWidth_), maximumWidth_));
    }
    setUpdatesEnabled(true);
    viewport()->update();
}
