#pragma once

#include <QHeaderView>
#include <cstdint>
#include <optional>
#include <vector>

class CSkinPicture;

// The skinned list's header: painted from a back picture and a column separator, with an
// optional fixed height, a minimum column width and fixed columns that cannot be resized
// and are left out when the width is shared. Nothing marks the sort column.
class CSkinHeaderCtrl : public QHeaderView {
public:
    static constexpr int MaxTextBytes = 127;
    static constexpr int TextInset = 3;

    explicit CSkinHeaderCtrl(QWidget* parent = nullptr);

    void SetBackImage(CSkinPicture* picture);
    void SetSpanImage(CSkinPicture* picture);
    // 0 keeps Qt's height.
    void SetHeight(int height);
    void SetTextColor(std::uint32_t colorRef);
    void SetMinColumnWidth(int width);
    int MinColumnWidth() const { return minimumWidth_; }
    void SetSortMark(bool on) { sortMark_ = on; }
    bool SortMark() const { return sortMark_; }
    void SetFitOnResize(bool on) { fitOnResize_ = on; }

    int GetSortColumn(bool* ascending = nullptr) const;
    void SetSort(int column, bool ascending);

    void AddFixedColumn(int column);
    bool IsFixedColumn(int column) const;
    int GetFixedColumnsWidth() const;
    // Each column that is not fixed gets width / (columns − fixed), when that share is
    // above the minimum column width.
    void ShareColumnWidth(int width);
    // Shares `width` (≤ 0: the header's own) less the vertical scroll bar and the fixed
    // columns.
    void FitColumns(int width);

    // The shares of ShareColumnWidth: a width per column, or none where it stays.
    static std::vector<std::optional<int>> SharedWidths(int columns, const std::vector<int>& fixed, int width,
                                                        int minimum);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void KeepMinimum(int column, int oldWidth, int newWidth);

    int minimumWidth_ = 0;
    int sortColumn_ = -1;
    int height_ = 0;
    bool fitOnResize_ = false;
    bool ascending_ = true;
    bool sortMark_ = false;
    std::uint32_t textColor_;
    CSkinPicture* back_;
    CSkinPicture* span_;
    std::vector<int> fixed_;
};
