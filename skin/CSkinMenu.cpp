/*
 * Wraps QMenu in a command-style interface. Each item carries a numeric command id in a dynamic
 * property, and items are added, found and removed by id or position. A popup run returns the
 * chosen item's id. Popup menus use the skin's menu style, which the menu owns. After Qt shows the
 * menu, it is moved back inside the screen.
 */
#include "skin/CSkinMenu.h"

#include "skin/CSkinMenuStyle.h"
#include "skin/ScreenPlacement.h"
#include "skin/SkinAttributes.h"

namespace {

// The dynamic property that holds an action's command id.
const char* const CommandProperty = "skinMenuCommand";

} // namespace

CSkinMenu::CSkinMenu(QWidget* parent, bool popup)
    : QMenu(parent),
      selection_(SkinAttributes::Instance().Menu().Selection()),
      check_(SkinAttributes::Instance().Menu().Check()),
      style_(std::make_unique<CSkinMenuStyle>(*this))
{
    SetPopup(popup);
}

void CSkinMenu::SetPopup(bool popup)
{
    popup_ = popup;
    // A menu that is not a popup drops the skin style and falls back to the application's style.
    setStyle(popup_ ? style_.get() : nullptr);
}

// Qt has placed the menu by then; it goes back inside the screen where it sticks out.
void CSkinMenu::showEvent(QShowEvent* event)
{
    QMenu::showEvent(event);
    KeepWindowOnScreen(*this);
}

// The menu's style goes with the menu: the widget lets go of it first.
CSkinMenu::~CSkinMenu()
{
    // Owned submenus and actions are deleted first, then the widget releases the style before
    // style_ destroys it.
    DestroyMenu();
    setStyle(nullptr);
}

QSize CSkinMenu::ItemSize(int textWidth, bool subMenu, bool separator)
{
    if (separator)
        return QSize(IconWidth, SeparatorHeight);
    return QSize(textWidth + (subMenu ? SubMenuGap : TextGap) + IconWidth, TextHeight + IconHeight);
}

std::uint32_t CSkinMenu::CommandId(const QAction* action)
{
    // Separators, submenu actions and a null action from a dismissed exec have no id property, so
    // they all give 0.
    return action != nullptr ? action->property(CommandProperty).toUInt() : 0;
}

bool CSkinMenu::AppendMenu(std::uint32_t flags, std::uint32_t id, const QString& text, CSkinMenu* subMenu)
{
    if (flags & MF_SEPARATOR) {
        addSeparator();
        return true;
    }
    if (flags & MF_POPUP) {
        if (subMenu == nullptr)
            return false;
        subMenu->SetPopup(true);
        // Reparenting with the submenu's own window flags keeps it a popup window, and lets
        // DestroyMenu delete it as a child.
        subMenu->setParent(this, subMenu->windowFlags());
        subMenu->setTitle(text.left(MaxTextBytes));
        addMenu(subMenu);
        return true;
    }
    QAction* action = addAction(text.left(MaxTextBytes));
    action->setProperty(CommandProperty, id);
    // Either flag disables the item.
    action->setEnabled((flags & (MF_GRAYED | MF_DISABLED)) == 0);
    if (flags & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    return true;
}

QAction* CSkinMenu::FindCommand(std::uint32_t id, CSkinMenu*& owner)
{
    for (QAction* action : actions()) {
        // Direct items are searched before any submenu, and submenus are searched depth-first. The
        // first match wins, and owner is set to the menu that holds it.
        if (!action->isSeparator() && action->menu() == nullptr && CommandId(action) == id) {
            owner = this;
            return action;
        }
    }
    for (QAction* action : actions()) {
        if (auto* sub = dynamic_cast<CSkinMenu*>(action->menu())) {
            if (QAction* found = sub->FindCommand(id, owner))
                return found;
        }
    }
    return nullptr;
}

void CSkinMenu::RemoveMenu(std::uint32_t idOrPosition, std::uint32_t flags)
{
    if (flags & MF_BYPOSITION) {
        const QList<QAction*> items = actions();
        // An out-of-range position is ignored.
        if (idOrPosition >= std::uint32_t(items.size()))
            return;
        QAction* action = items[int(idOrPosition)];
        removeAction(action);
        // A submenu is deleted with its action; a plain action is deleted only when this menu owns
        // it.
        if (QMenu* sub = action->menu())
            delete sub;
        else if (action->parent() == this)
            delete action;
        return;
    }
    CSkinMenu* owner = nullptr;
    // By id, only the first match is removed, from the menu that holds it.
    if (QAction* action = FindCommand(idOrPosition, owner)) {
        owner->removeAction(action);
        delete action;
    }
}

CSkinMenu* CSkinMenu::GetSubMenu(int position) const
{
    const QList<QAction*> items = actions();
    if (position < 0 || position >= items.size())
        return nullptr;
    return dynamic_cast<CSkinMenu*>(items[position]->menu());
}

void CSkinMenu::DestroyMenu()
{
    for (QAction* action : actions()) {
        removeAction(action);
        // Only submenus and actions this menu owns are deleted; the rest are only detached.
        if (QMenu* sub = action->menu(); sub != nullptr && sub->parent() == this)
            delete sub;
        else if (action->parent() == this)
            delete action;
    }
}

std::uint32_t CSkinMenu::TrackPopupMenu(const QPoint& global)
{
    // Blocks until an item is chosen or the menu is dismissed; a dismissal returns 0.
    return CommandId(exec(global));
}
