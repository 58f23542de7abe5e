#pragma once

#include "skin/CSkinWndObject.h"
#include "skin/SkinWindowStyles.h"

#include <QDialog>
#include <cstdint>

// The base of the skinned dialogs: a frameless dialog whose whole surface, title band and
// title buttons the skinned frame paints and handles. The window style bits decide the
// title band, the title buttons and the resize borders.
class CSkinDialog : public QDialog, public CSkinWndObject {
public:
    static constexpr std::uint32_t DefaultStyle = WS_CAPTION | WS_SYSMENU;

    explicit CSkinDialog(QWidget* parent = nullptr, std::uint32_t style = DefaultStyle);

    // Set before the dialog is first shown.
    void SetWindowStyle(std::uint32_t style) { style_ = style; }
    std::uint32_t WindowStyle() const { return style_; }

    // Runs once, just before the dialog first shows: the frame takes the window over. A
    // subclass that overrides it calls this one first.
    virtual bool OnInitDialog();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::uint32_t style_;
    bool initialised_ = false;
};
