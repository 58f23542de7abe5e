#pragma once

#include "skin/CSkinHeaderCtrl.h"

#include <QTreeWidget>
#include <cstdint>
#include <string>
#include <vector>

// Per-row colours; the row is the item's index as the list shows it.
struct ROWCOLOR {
    int row;
    std::uint32_t background;
    std::uint32_t text;
};

// The skinned report list: a flat tree widget with the skinned header, list colours of its
// own (custom colours, a darker stripe behind the sort column, per-row colours), columns
// sized to their contents, a sort column whose direction header clicks toggle, and
// columns that can be locked against resizing. Derived lists sort in SortList.
class CSkinListCtrl : public QTreeWidget {
public:
    static constexpr std::uint32_t NoColor = 0xFFFFFFFF;

    explicit CSkinListCtrl(QWidget* parent = nullptr);
    ~CSkinListCtrl() override;

    CSkinHeaderCtrl& GetSkinHeader() { return *header_; }
    // The header's back picture (its height the header's) and column separator, from the
    // picture cache; a picture that does not load leaves the skin's.
    void SetHeaderPictures(const std::string& back, const std::string& span);
    // Returns the header's previous sort column; ascending exactly when `ascending` is 1.
    virtual int SetSortColumn(int column, int ascending);
    // Sizes the column at a display position (−1: every column) to its contents and
    // header text, between the minimum and maximum column widths.
    virtual void AutoSizeColumns(int column = -1);
    // The sort hook; the base sorts nothing.
    virtual bool SortList(int column, bool ascending);
    virtual void LockColumns(bool lock);
    virtual int GetColumnCount() const;
    virtual const ROWCOLOR* FindRowColor(int row) const;
    // Whether the cells of a column show their pictures now; a list keeps a picture out of a
    // column too narrow for it. The base shows every picture.
    virtual bool ShowsPicture(int column) const;

    // Both set the stripe's colours again from the list's colours.
    void UseCustomColors(bool on);
    void SetCustomColors(std::uint32_t text, std::uint32_t background);
    void UseRowColors(bool on) { rowColors_ = on; }
    void AddRowColor(const ROWCOLOR& colour) { rowColours_.push_back(colour); }
    void UseSortStripe(bool on) { sortStripe_ = on; }
    void SetMinColumnWidth(int width);
    bool AreColumnsLocked() const { return locked_; }
    bool IsAscending() const { return ascending_; }

    std::uint32_t GetListBkColor() const;
    std::uint32_t GetListTextColor() const;
    std::uint32_t GetSortColumnBkColor() const;
    // The colours of one cell (text, background) as the list draws it.
    virtual std::pair<std::uint32_t, std::uint32_t> CellColors(int row, int column, bool selected) const;
    int GetSortColumn() const { return sortColumn_; }

    // The stripe behind the sort column: each channel 8 darker, never below 0.
    static std::uint32_t StripeColor(std::uint32_t background);

    // A header click: left toggles the sort column's direction (a new column starts
    // ascending), right keeps it; then the list is sorted.
    void OnHeaderClick(int column, bool rightButton);

protected:
    void changeEvent(QEvent* event) override;
    // The list background behind the rows, and with the sort stripe on the sort column's strip
    // down the whole view, below the last row too; then the rows.
    void paintEvent(QPaintEvent* event) override;

private:
    void ReadSystemColours();
    void ReadStripeColours();
    std::uint32_t PaletteColorRef(QPalette::ColorRole role) const;

    CSkinHeaderCtrl* header_;
    int sortColumn_ = -1;
    int minimumWidth_ = 0;
    int maximumWidth_;
    bool customColors_ = false;
    bool rowColors_ = false;
    bool sortStripe_ = false;
    bool ascending_ = false;
    bool locked_ = false;
    std::uint32_t customText_ = NoColor;
    std::uint32_t customBackground_ = NoColor;
    std::uint32_t stripeText_ = NoColor;
    std::uint32_t stripeBackground_ = NoColor;
    std::vector<ROWCOLOR> rowColours_;
};
