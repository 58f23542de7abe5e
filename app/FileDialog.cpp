#include "app/FileDialog.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// The date column's text of a time: the default locale's short date and time.
QString DateText(const QDateTime& time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

// The size column's text of a file's size in bytes, in the default locale.
QString SizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes);
}

// Qt's file model writes sizes and dates in the system's locale, whatever the program's
// is: the dialog reads them through this model, which writes them in the program's.
class ProgramLocaleDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == FileDialog::DateColumn)
            return DateText(files->lastModified(file));
        if (index.column() == FileDialog::SizeColumn && !files->isDir(file))
            return SizeText(files->size(file));
        return QIdentityProxyModel::data(index, role);
    }
};

// The widest date the column shows, for its width.
QDateTime WidestDate()
{
    return QDateTime(QDate(2088, 12, 28), QTime(20, 58));
}

// A type is given at most this many times the date column's room.
constexpr int TypeWidthLimitInDates = 2;
// The name column keeps room for this many characters (a replay's default name has 18).
constexpr int NameColumnLeastCharacters = 20;

} // namespace

FileDialog::FileDialog(QWidget* parent, const QString& path, const QString& filter, AcceptMode mode)
    : QFileDialog(parent, QString(), path, filter)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode);
    if (mode == AcceptOpen)
        setFileMode(QFileDialog::ExistingFile);
    setProxyModel(new ProgramLocaleDetails(this));
    m_pDetails = findChild<QTreeView*>();
    if (m_pDetails == nullptr)
        return;
    FitColumn(DateColumn, DateText(WidestDate()), QWIDGETSIZE_MAX);
    if (auto* files = findChild<QFileSystemModel*>())
        connect(files, &QFileSystemModel::directoryLoaded, this, &FileDialog::FitTypesOf);
}

QString FileDialog::Ask()
{
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return {};
    return selectedFiles().constFirst();
}

void FileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    KeepColumnsInView();
}

void FileDialog::KeepColumnsInView()
{
    if (m_pDetails == nullptr)
        return;
    QHeaderView* header = m_pDetails->header();
    int total = 0;
    for (int column = 0; column < header->count(); ++column)
        total += header->isSectionHidden(column) ? 0 : header->sectionSize(column);
    const int excess = total - m_pDetails->viewport()->width();
    if (excess <= 0)
        return;
    const int least = NameColumnLeastCharacters * m_pDetails->fontMetrics().averageCharWidth();
    const int name = header->sectionSize(NameColumn);
    if (name > least)
        header->resizeSection(NameColumn, std::max(least, name - excess));
}

void FileDialog::FitColumn(int column, const QString& text, int limit)
{
    // The item's text margins on both sides, and a little room to spare.
    const int margins = 2 * (m_pDetails->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pDetails) + 1);
    const QFontMetrics metrics = m_pDetails->fontMetrics();
    const int needed = std::min(limit, metrics.horizontalAdvance(text) + margins + metrics.averageCharWidth());
    QHeaderView* header = m_pDetails->header();
    if (header->sectionSize(column) < needed)
        header->resizeSection(column, needed);
}

void FileDialog::FitTypesOf(const QString& folder)
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sender());
    if (files == nullptr)
        return;
    const QModelIndex listed = files->index(folder);
    QString longest;
    const QFontMetrics metrics = m_pDetails->fontMetrics();
    for (int row = 0; row < files->rowCount(listed); ++row) {
        const QString type = files->type(files->index(row, 0, listed));
        if (metrics.horizontalAdvance(type) > metrics.horizontalAdvance(longest))
            longest = type;
    }
    FitColumn(TypeColumn, longest, TypeWidthLimitInDates * m_pDetails->header()->sectionSize(DateColumn));
    KeepColumnsInView();
}
