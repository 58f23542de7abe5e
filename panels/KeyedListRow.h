#pragma once

#include <QAbstractItemModel>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <cstdint>
#include <unordered_map>

// A row of the player or the team list: it knows the id of the user or team it shows (also
// its item data, under Qt::UserRole); while the list sorts, also the user or team itself,
// looked up once for the sort rather than once for every comparison. `List::GoesBefore`
// gives the order.
template <class List, class Subject>
class KeyedListRow final : public QTreeWidgetItem {
public:
    explicit KeyedListRow(std::uint32_t id) : id(id) { setData(0, Qt::UserRole, id); }

    // The list's order; the view's model sorts the rows by it, moving them in place.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* list = static_cast<const List*>(treeWidget());
        return list->GoesBefore(*this, static_cast<const KeyedListRow&>(other));
    }

    const std::uint32_t id;
    Subject* sortSubject = nullptr;
};

// Sorts the rows of `list` in place, each row's user or team looked up once by `find`. The
// model's sort is stable and moves the rows themselves, so the selection, the current row and
// the scroll position stay with them.
template <class Row, class Find>
void SortKeyedRows(QTreeWidget& list, const std::unordered_map<std::uint32_t, Row*>& rows, Find find)
{
    for (const auto& [id, row] : rows)
        row->sortSubject = find(id);
    list.model()->sort(0, Qt::AscendingOrder);
    for (const auto& entry : rows)
        entry.second->sortSubject = nullptr;
}
