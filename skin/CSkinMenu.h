#pragma once

#include <QMenu>
#include <cstdint>
#include <memory>

class CSkinMenuStyle;
class CSkinPicture;

// Menu item flags and positions with the native framework's values.
inline constexpr std::uint32_t MF_GRAYED = 0x0001;
inline constexpr std::uint32_t MF_DISABLED = 0x0002;
inline constexpr std::uint32_t MF_CHECKED = 0x0008;
inline constexpr std::uint32_t MF_POPUP = 0x0010;
inline constexpr std::uint32_t MF_BYPOSITION = 0x0400;
inline constexpr std::uint32_t MF_SEPARATOR = 0x0800;

// A pop-up menu that measures and draws its items itself: an icon column, the selection
// picture, the check mark, separators and greyed text. Items carry their command id;
// sub-menus are further skinned menus. The drawing lives in a style of the menu's own, so
// nothing else in the program changes look. With the pop-up flag off (a menu bar's menu)
// the items keep the system's drawing; sub-menus are always pop-ups. Wherever it is asked
// to open, the menu opens wholly on the screen.
class CSkinMenu : public QMenu {
public:
    static constexpr int SeparatorHeight = 4;
    static constexpr int IconWidth = 20;
    static constexpr int IconHeight = 20;
    static constexpr int TextGap = 10;
    static constexpr int SubMenuGap = 25;
    static constexpr int TextHeight = 2;
    static constexpr int MaxTextBytes = 1024;
    // Room the system adds right of an owner-drawn item (its check-mark width), so that no
    // text runs into the menu's border.
    static constexpr int SystemCheckWidth = 12;

    explicit CSkinMenu(QWidget* parent = nullptr, bool popup = true);
    ~CSkinMenu() override;

    // Pop-up (the skinned drawing) or a menu bar's menu (the system's drawing).
    void SetPopup(bool popup);
    bool IsPopup() const { return popup_; }

    // Appends an item: a separator (MF_SEPARATOR), a sub-menu (MF_POPUP with `subMenu`),
    // or a command with its id and its grey and check flags.
    bool AppendMenu(std::uint32_t flags, std::uint32_t id, const QString& text, CSkinMenu* subMenu = nullptr);
    // Removes one item by command id (sub-menus searched too) or by position.
    void RemoveMenu(std::uint32_t idOrPosition, std::uint32_t flags);
    CSkinMenu* GetSubMenu(int position) const;
    void DestroyMenu();
    // Shows the menu at a screen point and returns the chosen command id (0: none).
    std::uint32_t TrackPopupMenu(const QPoint& global);

    // The id of an item's action (0 for a separator or a sub-menu).
    static std::uint32_t CommandId(const QAction* action);
    // An item's size: its text extent plus the gap, by its text height, plus the icon
    // column; a separator is as tall as the separator height and as wide as the icon
    // column (a row without width gets no room in the menu, and its line would vanish).
    static QSize ItemSize(int textWidth, bool subMenu, bool separator);

    CSkinPicture* SelectionImage() const { return selection_; }
    CSkinPicture* CheckImage() const { return check_; }
    std::uint32_t BackgroundColor() const { return 0xFFFFFF; }
    std::uint32_t SelectedTextColor() const { return 0xFFFFFF; }
    std::uint32_t TextColor() const { return 0x050505; }
    std::uint32_t IconColumnColor() const { return 0xECE4D1; }
    std::uint32_t FrameColor() const { return 0xC56A31; }
    std::uint32_t FillColor() const { return 0xFDDCC8; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* FindCommand(std::uint32_t id, CSkinMenu*& owner);

    bool popup_ = true;
    CSkinPicture* selection_;
    CSkinPicture* check_;
    std::unique_ptr<CSkinMenuStyle> style_;
};
