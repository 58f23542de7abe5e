#pragma once

#include <QComboBox>
#include <cstdint>

class CSkinPicture;

// A combo box with a flat border and a drop button drawn from a strip of four cells
// (normal, hover, pressed, disabled). Qt keeps the list, the selection and the editing.
class CSkinComboBox : public QComboBox {
public:
    static constexpr std::uint32_t DefaultBorderColor = 0xE4B06B;
    static constexpr int ButtonCells = 4;

    explicit CSkinComboBox(QWidget* parent = nullptr);

    void SetDropButtonImage(CSkinPicture* picture);
    CSkinPicture* DropButtonImage() const { return dropButton_; }
    void SetBorderColors(std::uint32_t normal, std::uint32_t hover);

    // Where the drop button sits: at the right inside the border, one cell wide.
    QRect DropButtonRect() const;
    // The drop button's cell for its state.
    static int DropButtonCell(bool disabled, bool pressed, bool hover);
    int CurrentDropButtonCell() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showPopup() override;
    void hidePopup() override;

private:
    void PlaceEditor();
    int ButtonWidth() const;

    CSkinPicture* dropButton_;
    std::uint32_t border_ = DefaultBorderColor;
    std::uint32_t hoverBorder_ = DefaultBorderColor;
    bool buttonHover_ = false;
    bool buttonPressed_ = false;
    bool pointerInside_ = false;
    bool dropped_ = false;
};
