#include "panels/CTeamListView.h"

#include "cl/CL_PictureFile.h"
#include "core/MatchTeamMap.h"
#include "panels/TeamListValues.h"
#include "platform/PathLookup.h"
#include "skin/SkinColor.h"

#include <QIcon>
#include <algorithm>

namespace {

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
    UseCustomColors(false);
    SortAll();
}

void CTeamListView::SetSelectedRowColor(std::uint32_t color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, ColorFromColorRef(color));
    colors.setColor(QPalette::HighlightedText, colors.color(QPalette::Text));
    setPalette(colors);
}

int CTeamListView::FindTeam(std::uint32_t teamId) const
{
    const auto found = m_rows.find(teamId);
    return found != m_rows.end() ? indexOfTopLevelItem(found->second) : -1;
}

void CTeamListView::InsertTeam(const CMatchGameTeam& team, bool resort)
{
    QTreeWidgetItem*& row = m_rows[team.GetTeamId()];
    if (row == nullptr) {
        row = new QTreeWidgetItem();
        row->setData(0, TeamIdRole, team.GetTeamId());
        addTopLevelItem(row);
    }
    FillRow(*row, team);
    if (resort)
        SortAll();
}

void CTeamListView::UpdateTeam(const CMatchGameTeam& team, bool resort)
{
    const auto found = m_rows.find(team.GetTeamId());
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
    delete takeTopLevelItem(indexOfTopLevelItem(found->second));
    m_rows.erase(found);
}

std::uint16_t CTeamListView::ColumnId(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columns.size()) ? m_columns[static_cast<std::size_t>(column)].id
                                                                      : 0;
}

void CTeamListView::FillRow(QTreeWidgetItem& row, const CMatchGameTeam& team)
{
    for (int index = 0; index < static_cast<int>(m_columns.size()); ++index) {
        const std::uint16_t id = m_columns[static_cast<std::size_t>(index)].id;
        row.setTextAlignment(index, Qt::AlignCenter);
        row.setSizeHint(index, QSize(m_columns[static_cast<std::size_t>(index)].width, RowHeight));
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
    SortAll();
    return true;
}

bool CTeamListView::ShowsPicture(int column) const
{
    return TeamListValues::ColumnShowsLogo(ColumnId(column), columnWidth(column));
}

// Rows whose team is gone keep their places at the end; equal teams keep their order.
void CTeamListView::SortAll()
{
    bool ascending = true;
    const std::uint16_t columnId = ColumnId(GetSkinHeader().GetSortColumn(&ascending));
    // Every row is taken out and put back at once: row by row, the list would move all the
    // rows after each one.
    struct Row {
        QTreeWidgetItem* item;
        const CMatchGameTeam* team;
    };
    const QList<QTreeWidgetItem*> taken = invisibleRootItem()->takeChildren();
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(taken.size()));
    for (QTreeWidgetItem* item : taken)
        rows.push_back({item, FindMatchGameTeam(item->data(0, TeamIdRole).toUInt())});
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        if (a.team == nullptr || b.team == nullptr)
            return a.team != nullptr && b.team == nullptr;
        return TeamListValues::Compare(*a.team, *b.team, columnId, ascending, m_dwOwnTeamId) < 0;
    });
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row& row : rows)
        sorted.push_back(row.item);
    addTopLevelItems(sorted);
}

std::vector<std::uint32_t> CTeamListView::RowOrder() const
{
    std::vector<std::uint32_t> ids;
    for (int row = 0; row < topLevelItemCount(); ++row)
        ids.push_back(topLevelItem(row)->data(0, TeamIdRole).toUInt());
    return ids;
}

std::string CTeamListView::TextAt(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item != nullptr ? item->text(column).toStdString() : std::string();
}
