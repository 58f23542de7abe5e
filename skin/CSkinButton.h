#pragma once

#include <QPushButton>
#include <QRegion>
#include <cstdint>
#include <memory>

class CSkinButtonTheme;
class CSkinPicture;

// A push button, check box, three-state check box, radio button or group box. Push buttons
// are drawn from a picture strip with one cell per state, check boxes and radio buttons
// from glyph strips, group boxes as an etched frame with the caption in a gap of its top
// line. Qt keeps the behaviour (clicks, check state, keyboard, default button); the button
// only paints. The picture is borrowed, never freed by the button.
//
// Style bits (SkinButtonStyles.h) place the glyph at the right (BS_LEFTTEXT), place the
// text (BS_LEFT, BS_RIGHT, BS_CENTER, BS_TOP, BS_BOTTOM, BS_VCENTER; by default push-like
// buttons centre it, others put it at the left, all centre it vertically), wrap it
// (BS_MULTILINE) and draw a check box or radio button as a push button (BS_PUSHLIKE), which
// shows its pressed cell while checked.
class CSkinButton : public QPushButton {
public:
    enum class Kind { Push, CheckBox, ThreeState, Radio, GroupBox };
    // Strip layouts: the number of cells and which one shows in which state.
    static constexpr int LayoutOneCell = 0;
    static constexpr int LayoutThreeCells = 1;
    static constexpr int LayoutFourCells = 2;
    static constexpr int LayoutFiveCells = 3;
    static constexpr int GlyphSize = 13;
    static constexpr int GlyphTextGap = 3;
    static constexpr int IconSide = 16;
    static constexpr int IconTextGap = 3;
    // A group box's caption starts this far from its side, in a gap this much wider than it.
    static constexpr int GroupCaptionIndent = 8;
    static constexpr int GroupCaptionGap = 2;

    explicit CSkinButton(QWidget* parent = nullptr, Kind kind = Kind::Push);
    CSkinButton(const QString& text, QWidget* parent, Kind kind = Kind::Push);
    ~CSkinButton() override;

    // The strip, whether a cell is stretched over the button, and its layout (negative
    // codes count as 0). Unstretched, the button takes one cell's size. False for null.
    bool SetButtonImage(int layout, bool stretch, CSkinPicture* picture);
    // Resizes to one cell of the picture; false when it is not loaded.
    bool SizeToImage();
    void SetTextColor(std::uint32_t colorRef);
    // The window shape follows the picture from the next size change on.
    void SetRegionFlag(bool on);
    // The BS_ bits that place the glyph and the text and make a button push-like.
    void SetButtonStyle(std::uint32_t style);
    std::uint32_t ButtonStyle() const { return style_; }

    // A three-state box's state; the others know checked and unchecked only.
    Qt::CheckState CheckState() const;
    void SetCheckState(Qt::CheckState state);

    Kind ButtonKind() const { return kind_; }
    // Drawn from the push-button face: push buttons and push-like check boxes and radios.
    bool IsPushLike() const;
    CSkinPicture* ButtonImage() const { return picture_; }
    int Layout() const { return layout_; }
    // The cell drawn now.
    int CurrentCell() const;
    // 16 x 16 when the button has an icon, else empty.
    QSize IconSlot() const;
    // Where the text goes (less the glyph box and the margin) and how it is placed there.
    QRect TextBox() const;
    int TextFlags() const;
    // The check-box or radio glyph's box.
    QRect GlyphBox() const;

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
    void nextCheckState() override;
    void checkStateSet() override;

private:
    void ChooseDefaultPicture();
    void PaintPushFace(QPainter& painter);
    void PaintGlyph(QPainter& painter);
    void PaintGroupBox(QPainter& painter);
    void PaintContent(QPainter& painter, const QRect& box);
    QRect GroupCaptionBox() const;
    void UpdateRegion();
    QColor TextColor() const;

    Kind kind_;
    std::uint32_t style_ = 0;
    bool stretch_ = true;
    std::uint32_t textColor_;
    bool hover_ = false;
    int margin_ = 4;
    bool regionFlag_ = false;
    bool pictureGiven_ = false;
    bool indeterminate_ = false;
    bool settingIndeterminate_ = false;
    CSkinPicture* picture_ = nullptr;
    int layout_ = LayoutFiveCells;
    std::unique_ptr<CSkinButtonTheme> theme_;
};
