#pragma once

#include <QPushButton>
#include <QRegion>
#include <cstdint>

class CSkinPicture;

// A push button, check box or radio button drawn from a picture strip with one cell per
// state. Qt keeps the behaviour (clicks, check state, keyboard, default button); the
// button only paints. The picture is borrowed, never freed by the button.
class CSkinButton : public QPushButton {
public:
    enum class Kind { Push, CheckBox, Radio };
    // Strip layouts: the number of cells and which one shows in which state.
    static constexpr int LayoutOneCell = 0;
    static constexpr int LayoutThreeCells = 1;
    static constexpr int LayoutFourCells = 2;
    static constexpr int LayoutFiveCells = 3;
    static constexpr int GlyphSize = 13;

    explicit CSkinButton(QWidget* parent = nullptr, Kind kind = Kind::Push);
    CSkinButton(const QString& text, QWidget* parent, Kind kind = Kind::Push);

    // The strip, whether a cell is stretched over the button, and its layout (negative
    // codes count as 0). Unstretched, the button takes one cell's size. False for null.
    bool SetButtonImage(int layout, bool stretch, CSkinPicture* picture);
    // Resizes to one cell of the picture; false when it is not loaded.
    bool SizeToImage();
    void SetTextColor(std::uint32_t colorRef);
    // The window shape follows the picture from the next size change on.
    void SetRegionFlag(bool on);

    Kind ButtonKind() const { return kind_; }
    CSkinPicture* ButtonImage() const { return picture_; }
    int Layout() const { return layout_; }
    // The cell drawn now.
    int CurrentCell() const;

    static int CellCount(int layout);
    static int CellIndex(int layout, bool disabled, bool pressed, bool hover);
    // Cell of a check-box or radio glyph strip.
    static int GlyphCell(bool checked, bool disabled);
    // The button's shape: its rectangle less fixed corner blocks and the picture's magenta
    // pixels placed at each corner.
    static QRegion ButtonRegion(QSize size, const CSkinPicture* picture, int cells);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void ChooseDefaultPicture();
    void PaintPushFace(QPainter& painter);
    void PaintGlyphAndText(QPainter& painter);
    void UpdateRegion();
    QColor TextColor() const;

    Kind kind_;
    bool stretch_ = true;
    std::uint32_t textColor_;
    bool hover_ = false;
    int margin_ = 4;
    bool regionFlag_ = false;
    CSkinPicture* picture_ = nullptr;
    int layout_ = LayoutFiveCells;
};
