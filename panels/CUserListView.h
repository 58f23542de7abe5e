#pragma once

#include "panels/KeyedListRow.h"
#include "panels/UserListColumns.h"
#include "panels/UserListValues.h"
#include "skin/CSkinListCtrl.h"

#include <QPixmap>
#include <QTimer>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ICustomFaceRes;
class IUserFaceRes;

// The player list, on the skinned list: one row per user (its item data the user id), texts
// from the kernel's user items, rows kept sorted by the list's rules (the own user first)
// and coloured by their place as they are drawn. Rows are kept up to date whether the list
// is shown or not. A sort moves the rows in place: the selected row, the current row and the
// scroll position stay. The columns are fitted to the view so that its edge never cuts one.
class CUserListView final : public CSkinListCtrl {
public:
    static constexpr int RowHeight = 18;

    // Platform colour values (0x00BBGGRR) of the rows by their place and of their texts.
    struct RowColors {
        std::uint32_t evenRow;
        std::uint32_t oddRow;
        std::uint32_t selectedRow;
        std::uint32_t ownRow;
        std::uint32_t text;
        std::uint32_t memberText;
        // Match rooms: users at the own user's table.
        std::uint32_t sameTable;
    };
    static constexpr RowColors DefaultRowColors{.evenRow = 0x1D2300,
                                                .oddRow = 0x2A2F08,
                                                .selectedRow = 0x2A2F08,
                                                .ownRow = 0x2A2F08,
                                                .text = 0xFEFCE4,
                                                .memberText = 0x00FFFF,
                                                .sameTable = 0x585800};

    explicit CUserListView(QWidget* parent = nullptr);

    // The status and member-level picture strips of the platform folder; false when one
    // does not load (the rows then show without pictures).
    bool SetupList(const std::string& platformFolder);
    void SetKernel(IClientKernel* kernel) { m_values.SetKernel(kernel); }
    void SetRankManager(IGameRankManager* rankManager) { m_values.SetRankManager(rankManager); }
    // The platform's face and custom-face components, whose pictures the face column shows.
    void SetFacePictures(IUserFaceRes* faces, ICustomFaceRes* customFaces);
    void SetLayout(std::uint16_t serverType, const UserListLayout& layout);
    // The rows' colours from now on (the list starts with the default ones).
    void SetRowColors(const RowColors& colors);
    const RowColors& GetRowColors() const { return m_colors; }

    bool InsertUserItem(IClientUserItem& user);
    bool UpdateUserItem(IClientUserItem& user);
    bool DeleteUserItem(std::uint32_t userId);
    void DeleteAllRows();

    // Sorts now, or once the sort delay has passed since the first request.
    void RequestSort();
    void SortNow();
    bool IsSortPending() const { return m_sortTimer.isActive(); }
    // A click on a column: the other direction, the clicked column the key.
    void SortByColumn(int column);
    bool SortList(int column, bool ascending) override;
    // The colours of a row as its place and its user give them now; none past the last row.
    const ROWCOLOR* FindRowColor(int row) const override;
    bool ShowsPicture(int column) const override;

    std::uint32_t UserIdAt(int row) const;
    // The row's own picture in the status strip as its user's status gives it (StatusImage);
    // −1 for no row.
    int StatusImageAt(int row) const;
    int FindRow(std::uint32_t userId) const;
    std::vector<std::uint32_t> RowOrder() const;
    const UserListValues& Values() const { return m_values; }
    std::uint16_t SortKey() const { return m_sortKey; }
    bool IsAscending() const { return m_ascending; }

protected:
    bool viewportEvent(QEvent* event) override;

private:
    using UserRow = KeyedListRow<CUserListView, IClientUserItem>;
    friend UserRow;

    void FitColumns();
    void FillRow(QTreeWidgetItem& row, IClientUserItem& user);
    bool GoesBefore(const UserRow& first, const UserRow& second) const;
    QPixmap Cell(const QPixmap& strip, int index, int cellWidth) const;
    QPixmap FacePicture(IClientUserItem& user);

    UserListValues m_values{nullptr, 0};
    std::vector<ListColumn> m_columns;
    std::uint16_t m_sortKey = ColumnMemberLevel;
    bool m_ascending = false;
    int m_sortDelayMs = 0;
    QTimer m_sortTimer;
    QPixmap m_statusPictures;
    QPixmap m_levelPictures;
    RowColors m_colors = DefaultRowColors;
    // The last colours FindRowColor gave.
    mutable ROWCOLOR m_rowColor{};
    // Each user's row, so that an event of a room of thousands finds its row at once.
    std::unordered_map<std::uint32_t, UserRow*> m_rows;
    IUserFaceRes* m_faces = nullptr;
    ICustomFaceRes* m_customFaces = nullptr;
    // Faces as shown, by picture file: a list of many users reads each file once.
    std::map<std::string, QPixmap> m_facePictures;
};
