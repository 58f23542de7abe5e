/*
 * Keeps the team list's rows matched to team ids. m_rows maps each id to its row, so insert,
 * update, delete and find need no scan, and FillRow writes each column's text or the logo. FillRow
 * walks m_columns, so InitColumns comes before the first insert. SortAll reads the header's column
 * and direction into members that GoesBefore uses while SortKeyedRows orders the rows by looking
 * up their teams.
 */
#include "panels/CTeamListView.h"

#include "cl/CL_PictureFile.h"
#include "core/MatchTeamMap.h"
#include "panels/TeamListValues.h"
#include "platform/PathLookup.h"
#include "skin/SkinColor.h"

#include <QIcon>
#include <algorithm>

namespace {

// Item data role that holds a row's team id, read back by RowOrder.
constexpr int TeamIdRole = Qt::UserRole;
constexpr int LogoSize = 16;
constexpr const char* DefaultLogo = "res/addin/gameteam/default_team_logo.png";

} // namespace

CTeamListView::CTeamListView(QWidget* parent) : CSkinListCtrl(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(LogoSize, LogoSize));
    setFrameShape(QFrame::NoFrame);
    // Columns keep the widths InitColumns gives them; the last one is not stretched to fill the
    // view.
    header()->setStretchLastSection(false);
    SetSelectedRowColor(DefaultSelectedRowColor);
}

bool CTeamListView::SetupList(const std::string& gameFolder)
{
    m_logo = QPixmap::fromImage(
        CL_PictureFile::load(QString::fromStdString(platform::PathLookup::Resolve(gameFolder + DefaultLogo).string())));
    if (!m_logo.isNull())
        m_logo = m_logo.scaled(LogoSize, LogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return !m_logo.isNull();
}

void CTeamListView::InitColumns()
{
    m_columns = TeamListValues::Columns();
    QStringList headers;
    for (const ListColumn& column : m_columns)
        headers << QString::fromStdString(column.header);
    setColumnCount(static_cast<int>(m_columns.size()));
    setHeaderLabels(headers);
    for (int index = 0; index < static_cast<int>(m_columns.size()); ++index) {
        headerItem()->setTextAlignment(index, Qt::AlignCenter);
        setColumnWidth(index, m_columns[static_cast<std::size_t>(index)].width);
    }
    SetSortColumn(TeamListValues::InitialSortColumn, 1);
    UseCustomColors(true);
    SortAll();
}

void CTeamListView::SetSelectedRowColor(std::uint32_t color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, ColorFromColorRef(color));
    // Selected text keeps the normal text colour; only the row's background changes.
    colors.setColor(QPalette::HighlightedText, colors.color(QPalette::Text));
    setPalette(colors);
}

int CTeamListView::FindTeam(std::uint32_t teamId) const
{
    const auto found = m_rows.find(teamId);
    // -1 when the id has no row, for example after DeleteTeam.
    return found != m_rows.end() ? indexOfTopLevelItem(found->second) : -1;
}

void CTeamListView::InsertTeam(const CMatchGameTeam& team, bool resort)
{
    // operator[] adds a null entry for a new id, filled in through the reference. An id already
    // shown only has its row refilled, so a duplicate insert never adds a second row.
    TeamRow*& row = m_rows[team.GetTeamId()];
    if (row == nullptr) {
        row = new TeamRow(team.GetTeamId());
        addTopLevelItem(row);
    }
    FillRow(*row, team);
    if (resort)
        SortAll();
}

void CTeamListView::UpdateTeam(const CMatchGameTeam& team, bool resort)
{
    const auto found = m_rows.find(team.GetTeamId());
    // An update for an unknown team is ignored rather than inserted.
    if (found == m_rows.end())
        return;
    FillRow(*found->second, team);
    if (resort)
        SortAll();
}

void CTeamListView::DeleteTeam(std::uint32_t teamId)
{
    const auto found = m_rows.find(teamId);
    if (found == m_rows.end())
        return;
    // Deleting the item also takes it out of the tree. The other rows keep their order, so no sort
    // follows.
    delete found->second;
    m_rows.erase(found);
}

std::uint16_t CTeamListView::ColumnId(int column) const
{
    // Any index outside the columns, -1 included, gives id 0.
    return column >= 0 && column < static_cast<int>(m_columns.size()) ? m_columns[static_cast<std::size_t>(column)].id
                                                                      : 0;
}

void CTeamListView::FillRow(QTreeWidgetItem& row, const CMatchGameTeam& team)
{
    for (int index = 0; index < static_cast<int>(m_columns.size()); ++index) {
        const std::uint16_t id = m_columns[static_cast<std::size_t>(index)].id;
        row.setTextAlignment(index, Qt::AlignCenter);
        row.setSizeHint(index, QSize(m_columns[static_cast<std::size_t>(index)].width, RowHeight));
        // The logo column gets only an icon, and none when the default logo failed to load.
        if (id == TeamColumnLogo) {
            if (!m_logo.isNull())
                row.setIcon(index, QIcon(m_logo));
            continue;
        }
        const std::string text = TeamListValues::ColumnText(team, id);
        if (!text.empty())
            row.setText(index, QString::fromStdString(text));
    }
}

bool CTeamListView::SortList(int, bool)
{
    // SortAll reads the header's column and direction itself, so the arguments are not needed.
    SortAll();
    return true;
}

bool CTeamListView::ShowsPicture(int column) const
{
    return TeamListValues::ColumnShowsLogo(ColumnId(column), columnWidth(column));
}

std::pair<std::uint32_t, std::uint32_t> CTeamListView::CellColors(int row, int column, bool selected) const
{
    // Only unselected cells of the sorted column, in an enabled list, take the sort colours.
    if (isEnabled() && !selected && column == GetSortColumn())
        return {GetListTextColor(), GetSortColumnBkColor()};
    return CSkinListCtrl::CellColors(row, column, selected);
}

// Rows whose team is gone go after the others; equal teams keep their order. The model sorts
// the rows in place (a stable sort), so the selection, the current row and the scroll position
// stay with them.
void CTeamListView::SortAll()
{
    // Read before sorting, so every comparison in this sort uses the same column and direction.
    m_sortColumnId = ColumnId(GetSkinHeader().GetSortColumn(&m_sortAscending));
    SortKeyedRows(*this, m_rows, FindMatchGameTeam);
}

bool CTeamListView::GoesBefore(const TeamRow& first, const TeamRow& second) const
{
    // A present team against a gone one gives true, a gone one against a present one false, and
    // two gone rows false, so gone rows keep their order.
    if (first.sortSubject == nullptr || second.sortSubject == nullptr)
        return first.sortSubject != nullptr && second.sortSubject == nullptr;
    // A negative result puts first ahead; zero leaves the two rows as they were.
    return TeamListValues::Compare(*first.sortSubject, *second.sortSubject, m_sortColumnId, m_sortAscending, m_dwOwnTeamId)
        < 0;
}

std::vector<std::uint32_t> CTeamListView::RowOrder() const
{
    std::vector<std::uint32_t> ids;
    // Ids in display order, read from the first column's data.
    for (int row = 0; row < topLevelItemCount(); ++row)
        ids.push_back(topLevelItem(row)->data(0, TeamIdRole).toUInt());
    return ids;
}

std::string CTeamListView::TextAt(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row index outside the list gives an empty string.
    return item != nullptr ? item->text(column).toStdString() : std::string();
}
