#pragma once

#include <QLineEdit>
#include <cstdint>

// A line edit with a flat one-pixel border and a grey hint while it is empty. The hint is
// Qt's placeholder text, so the edit's text reads empty while the hint shows.
class CSkinEdit : public QLineEdit {
public:
    static constexpr std::uint32_t DefaultBorderColor = 0xE4B06B;
    static constexpr std::uint32_t DefaultHintColor = 0x767977;

    explicit CSkinEdit(QWidget* parent = nullptr);

    // The text; an empty text leaves the hint in place.
    void SetText(const QString& text);
    void SetHint(const QString& hint);
    QString Hint() const { return placeholderText(); }
    void SetHintColor(std::uint32_t colorRef);
    void SetBorderColors(std::uint32_t normal, std::uint32_t hover);
    bool IsPointerInside() const { return pointerInside_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool pointerInside_ = false;
    std::uint32_t border_ = DefaultBorderColor;
    std::uint32_t hoverBorder_ = DefaultBorderColor;
};
