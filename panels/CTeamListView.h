#pragma once

#include "panels/KeyedListRow.h"
#include "panels/UserListColumns.h"
#include "skin/CSkinListCtrl.h"

#include <QPixmap>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CMatchGameTeam;

// The team list of a team match, on the skinned list: one row per team (its item data the
// team id, looked up in the match's team map whenever it is needed, so a removed team is
// never touched), a logo column, and rows sorted by the header's column and direction with
// the own team first. A sort moves the rows in place: the selected row, the current row and
// the scroll position stay.
class CTeamListView final : public CSkinListCtrl {
public:
    static constexpr int RowHeight = 17;
    static constexpr std::uint32_t DefaultSelectedRowColor = 0xFEF3DD;

    explicit CTeamListView(QWidget* parent = nullptr);

    // The default team logo of the game folder; false when it does not load (rows then
    // show without it).
    bool SetupList(const std::string& gameFolder);
    // The four columns; the rank column sorts ascending.
    void InitColumns();
    void SetSelectedRowColor(std::uint32_t color);
    void SetOwnTeamId(std::uint32_t teamId) { m_dwOwnTeamId = teamId; }

    void InsertTeam(const CMatchGameTeam& team, bool resort);
    void UpdateTeam(const CMatchGameTeam& team, bool resort);
    void DeleteTeam(std::uint32_t teamId);
    // Row index or −1.
    int FindTeam(std::uint32_t teamId) const;
    void SortAll();
    bool SortList(int column, bool ascending) override;
    bool ShowsPicture(int column) const override;
    // The list's own colours, the cells of the sorted column on the stripe's background.
    std::pair<std::uint32_t, std::uint32_t> CellColors(int row, int column, bool selected) const override;

    std::vector<std::uint32_t> RowOrder() const;
    std::string TextAt(int row, int column) const;
    const QPixmap& Logo() const { return m_logo; }

private:
    using TeamRow = KeyedListRow<CTeamListView, const CMatchGameTeam>;
    friend TeamRow;

    void FillRow(QTreeWidgetItem& row, const CMatchGameTeam& team);
    std::uint16_t ColumnId(int column) const;
    bool GoesBefore(const TeamRow& first, const TeamRow& second) const;

    std::vector<ListColumn> m_columns;
    std::uint32_t m_dwOwnTeamId = 0;
    // Each team's row, so that a message of thousands of teams finds every row at once.
    std::unordered_map<std::uint32_t, TeamRow*> m_rows;
    // The order of the sort under way.
    std::uint16_t m_sortColumnId = 0;
    bool m_sortAscending = true;
    QPixmap m_logo;
};
