/*
 * Drives the GUI of one display window. The constructor wires the window's input, focus,
 * pointer-left and resize signals to this manager. process_input routes each event to an open
 * popup, the focus, the capture holder or the component under the pointer. invalidate gathers
 * changed rectangles that render_windows later paints. Painting a rectangle walks the same tree
 * twice in the same order: collect_covers numbers each painted component and records its opaque
 * covers, then paint_component hands each component the covers of those painted after it. Capture,
 * focus, hover and popup are raw pointers that component_removed clears when their subtree leaves.
 */
#include "cl/CL_GUIManager.h"

#include <algorithm>
#include <span>

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GraphicContext.h"

namespace {

// Makes `last` the union of itself and `next` when that union is a rectangle (same rows or
// same columns, touching or overlapping); false otherwise.
bool JoinInto(CL_Rect& last, const CL_Rect& next)
{
    // Example: last (0,0,10,5) and next (10,0,20,5) share rows and touch at x 10, so last becomes
    // (0,0,20,5).
    const bool same_rows = last.top == next.top && last.bottom == next.bottom && next.left <= last.right &&
                           last.left <= next.right;
    const bool same_columns = last.left == next.left && last.right == next.right && next.top <= last.bottom &&
                              last.top <= next.bottom;
    if (!same_rows && !same_columns) return false;
    last = last.bounding(next);
    return true;
}

// More separate rectangles than this are painted as their bounding rectangle.
constexpr size_t kMaxDirtyRects = 8;

// False for a null component, so unset capture, focus, hover or popup pointers are left alone.
bool IsSameOrInside(const CL_GUIComponent* component, const CL_GUIComponent* subtree)
{
    return component && (component == subtree || component->is_descendant_of(subtree));
}

} // namespace

CL_GUIManager::CL_GUIManager(CL_DisplayWindow& window) : window_(window)
{
    slots_.push_back(window.sig_input().connect([this](const CL_InputEvent& event) { process_input(event); }));
    slots_.push_back(window.sig_focus_change().connect([this](bool active) { set_window_active(active); }));
    slots_.push_back(window.sig_pointer_left().connect([this] { pointer_left_window(); }));
    slots_.push_back(window.sig_resize().connect([this](int width, int height) { invalidate(CL_Rect(0, 0, width, height)); }));
}

CL_GUIManager::~CL_GUIManager()
{
    // The slots are dropped first, so window signals no longer reach a manager being torn down.
    // The loops end only if each deletion takes the component out of its list, as
    // component_removed does when destroyed is set.
    slots_.clear();
    while (!top_levels_.empty()) delete top_levels_.back();
    while (!detached_.empty()) delete detached_.back();
}

CL_GraphicContext& CL_GUIManager::get_gc()
{
    return window_.get_gc();
}

bool CL_GUIManager::is_top_level(const CL_GUIComponent* component) const
{
    return std::find(top_levels_.begin(), top_levels_.end(), component) != top_levels_.end();
}

void CL_GUIManager::add_top_level(CL_GUIComponent* window)
{
    top_levels_.push_back(window);
}

void CL_GUIManager::adopt_detached(CL_GUIComponent* component)
{
    detached_.push_back(component);
}

void CL_GUIManager::set_constant_repaint(CL_GUIComponent* component, bool enabled)
{
    // Erasing before pushing keeps a component listed at most once, however often it is enabled.
    std::erase(constant_repaint_, component);
    if (enabled) constant_repaint_.push_back(component);
}

void CL_GUIManager::component_removed(CL_GUIComponent* component, bool destroyed)
{
    // The subtree test also clears pointers to any descendant of the component, so later input
    // never reaches a component that left.
    if (IsSameOrInside(capture_, component)) capture_ = nullptr;
    if (IsSameOrInside(focus_, component)) focus_ = nullptr;
    if (IsSameOrInside(hover_, component)) hover_ = nullptr;
    if (IsSameOrInside(popup_, component)) popup_ = nullptr;
    // A component that was only detached stays in the lists; only a destroyed one is dropped.
    if (destroyed) {
        std::erase(top_levels_, component);
        std::erase(detached_, component);
    }
}

// Input -------------------------------------------------------------------------------

void CL_GUIManager::set_capture(CL_GUIComponent* component, bool capture)
{
    if (capture) {
        capture_ = component;
    } else if (capture_ == component) {
        capture_ = nullptr;
    }
}

void CL_GUIManager::set_focus(CL_GUIComponent* component)
{
    if (focus_ == component) return;
    CL_GUIComponent* old = focus_;
    // focus_ changes before the old focus is told, so its losing-focus handler already sees the
    // new focus.
    focus_ = component;
    if (old) {
        CL_GUIMessage message = CL_GUIMessage::make_focus_change(CL_GUIMessage::losing_focus, old);
        old->dispatch_message(message);
    }
    // The old focus's handler may have moved the focus again or deleted the new one.
    if (component && focus_ == component) {
        CL_GUIMessage message = CL_GUIMessage::make_focus_change(CL_GUIMessage::gained_focus, component);
        component->dispatch_message(message);
    }
}

void CL_GUIManager::set_window_active(bool active)
{
    active_ = active;
}

void CL_GUIManager::open_popup(CL_GUIComponent* popup)
{
    popup_ = popup;
    // Capture is dropped, so once the popup closes, pointer input goes again to the component
    // under the pointer.
    capture_ = nullptr;
}

void CL_GUIManager::close_popup(CL_GUIComponent* popup)
{
    if (popup_ == popup) popup_ = nullptr;
}

CL_GUIComponent* CL_GUIManager::component_at(const CL_Point& display_point) const
{
    // Later top-level windows lie above earlier ones, so they are searched first.
    for (auto top = top_levels_.rbegin(); top != top_levels_.rend(); ++top) {
        CL_GUIComponent* window = *top;
        if (!window->is_visible() || !window->get_geometry().contains(display_point)) continue;
        // A window with no accepting component at the point returns null, and the search moves on
        // to the windows below.
        if (CL_GUIComponent* found = window->get_msg_component_at(display_point - window->get_geometry().get_top_left())) {
            return found;
        }
    }
    return nullptr;
}

void CL_GUIManager::update_hover(CL_GUIComponent* under)
{
    if (under == hover_) return;
    CL_GUIComponent* old = hover_;
    hover_ = under;
    // Leave goes before enter, and enter is skipped when the leave handler has already moved the
    // hover elsewhere.
    if (old) {
        CL_GUIMessage leave = CL_GUIMessage::make_pointer(CL_GUIMessage::pointer_leave, old);
        old->dispatch_message(leave);
    }
    if (under && hover_ == under) {
        CL_GUIMessage enter = CL_GUIMessage::make_pointer(CL_GUIMessage::pointer_enter, under);
        under->dispatch_message(enter);
    }
}

void CL_GUIManager::pointer_left_window()
{
    update_hover(nullptr);
}

void CL_GUIManager::process_input(const CL_InputEvent& event)
{
    // Kept so keyboard events, which carry no pointer position of their own, get one in
    // deliver_input.
    if (event.is_pointer()) last_pointer_ = event.mouse_pos;
    if (popup_) {
        deliver_to_popup(event);
        return;
    }
    // The release of the button whose press closed a popup is dropped; the hover is refreshed,
    // since the popup no longer hides what is under the pointer.
    if (event.is_pointer() && event.type == CL_InputEvent::released && swallowed_release_ == event.id) {
        swallowed_release_.reset();
        update_hover(component_at(event.mouse_pos));
        return;
    }
    if (event.is_keyboard()) {
        CL_GUIComponent* target = focus_ ? focus_ : (top_levels_.empty() ? nullptr : top_levels_.front());
        if (target) deliver_input(target, event);
        return;
    }
    CL_GUIComponent* under = component_at(event.mouse_pos);
    update_hover(under);
    // Hover is tracked even while a capture holder takes the input.
    CL_GUIComponent* target = capture_ ? capture_ : hover_;
    if (!target) return;
    CL_InputEvent delivered = event;
    if (delivered.type == CL_InputEvent::doubleclick && !target->get_double_click_enabled()) {
        delivered.type = CL_InputEvent::pressed;
    }
    const bool press = delivered.type == CL_InputEvent::pressed || delivered.type == CL_InputEvent::doubleclick;
    // The focus change can run handlers that delete the target; the life token tells whether it
    // still exists before delivery.
    if (press && target->get_focus_policy() != CL_GUIComponent::focus_refuse && target->is_enabled()) {
        const std::weak_ptr<void> alive = target->get_life_token();
        set_focus(target);
        if (alive.expired()) return;
    }
    deliver_input(target, delivered);
}

void CL_GUIManager::deliver_to_popup(const CL_InputEvent& event)
{
    CL_GUIComponent* popup = popup_;
    // The popup's rectangle in display-window coordinates: its origin mapped to the window, with
    // its own size.
    const CL_Rect area(popup->component_to_window_coords({}), popup->get_size());
    if (event.is_pointer() && !area.contains(event.mouse_pos)) {
        update_hover(nullptr);
        const bool press = event.type == CL_InputEvent::pressed || event.type == CL_InputEvent::doubleclick;
        // Moves and releases outside the popup are ignored; only a press closes it. The popup is
        // closed before it gets its leave message.
        if (press) {
            swallowed_release_ = event.id;
            CL_GUIMessage close = CL_GUIMessage::make_pointer(CL_GUIMessage::pointer_leave, popup);
            close_popup(popup);
            popup->dispatch_message(close);
        }
        return;
    }
    if (event.is_pointer()) update_hover(popup);
    CL_InputEvent local = event;
    // Input reaches only the popup, in its own coordinates, and does not bubble to its parents.
    if (event.is_pointer()) local.mouse_pos = popup->window_to_component_coords(event.mouse_pos);
    CL_GUIMessage message = CL_GUIMessage::make_input(local, popup);
    popup->dispatch_message(message);
}

void CL_GUIManager::deliver_input(CL_GUIComponent* target, CL_InputEvent event)
{
    const CL_Point display_point = event.is_pointer() ? event.mouse_pos : last_pointer_;
    for (CL_GUIComponent* component = target; component;) {
        const std::weak_ptr<void> alive = component->get_life_token();
        // Each component on the way up gets the pointer position in its own coordinates.
        event.mouse_pos = component->window_to_component_coords(display_point);
        CL_GUIMessage message = CL_GUIMessage::make_input(event, component);
        component->dispatch_message(message);
        // The parent is read only after the component is known to be alive; a consumed message
        // stops the bubbling.
        if (alive.expired() || message.is_consumed()) return;
        component = component->get_parent_component();
    }
}

// Repaint -----------------------------------------------------------------------------

void CL_GUIManager::invalidate(const CL_Rect& rect)
{
    // Parts outside the window are dropped; a rectangle wholly outside marks nothing.
    CL_Rect merged = rect.intersection(CL_Rect(window_.get_size()));
    if (merged.is_empty()) return;
    const bool first_change = dirty_.empty();
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        if (it->is_overlapped(merged)) {
            merged = merged.bounding(*it);
            dirty_.erase(it);
            // The scan restarts after each merge, as the grown rectangle may now overlap one
            // already passed. Example: with (0,0,10,10) and (20,0,30,10) dirty, adding (5,0,25,10)
            // gives (0,0,25,10) and then (0,0,30,10).
            it = dirty_.begin();
        } else {
            ++it;
        }
    }
    dirty_.push_back(merged);
    // With nine separate rectangles, all of them become their single bounding rectangle.
    if (dirty_.size() > kMaxDirtyRects) {
        CL_Rect all;
        for (const CL_Rect& r : dirty_) all = all.bounding(r);
        dirty_.assign(1, all);
    }
    // Only the first change since the last paint fires func_changed, so the host is woken once.
    if (first_change) func_changed_.invoke();
}

bool CL_GUIManager::render_windows()
{
    // Each constantly repainted component asks to be repainted before the check, so its area
    // counts in this frame.
    for (CL_GUIComponent* component : constant_repaint_) component->request_repaint();
    if (dirty_.empty()) return false;
    const std::vector<CL_Rect> rects = std::move(dirty_);
    // The list is emptied after the move, so repaints requested while painting are kept for the
    // next frame.
    dirty_.clear();
    CL_Rect changed;
    for (const CL_Rect& rect : rects) {
        paint_rect(rect);
        changed = changed.bounding(rect);
    }
    window_.flip(changed);
    return true;
}

void CL_GUIManager::paint_rect(const CL_Rect& rect)
{
    CL_GraphicContext& gc = window_.get_gc();
    covers_.clear();
    cover_owners_.clear();
    // Both walks count from zero and skip the same components, so each component gets the same
    // number in both; any change to one walk's tests must be made in the other.
    painted_ = 0;
    for (CL_GUIComponent* window : top_levels_) collect_covers(window, rect);
    painted_ = 0;
    gc.reset_cliprect();
    gc.push_cliprect(rect);
    // The covered parts are reset after painting, so this rectangle's covers never apply to the
    // next one.
    gc.clear_later(rect);
    for (CL_GUIComponent* window : top_levels_) paint_component(window, rect);
    gc.set_covered_later({});
    gc.flush();
    gc.pop_cliprect();
}

// Walks the components as paint_component() does.
void CL_GUIManager::collect_covers(CL_GUIComponent* component, const CL_Rect& dirty)
{
    if (!component->is_visible()) return;
    const CL_Rect area(component->component_to_window_coords({}), component->get_size());
    const CL_Rect visible = area.intersection(dirty);
    if (visible.is_empty()) return;
    // Only components that pass the tests above get a number, matching paint_component.
    const size_t owner = painted_++;
    for (const CL_Rect& cover : component->get_opaque_cover()) {
        // The cover is moved from component to window coordinates and clipped to the part being
        // painted.
        const CL_Rect inside = cover.translated(area.get_top_left()).intersection(visible);
        if (inside.is_empty()) continue;
        // A row of cards becomes one rectangle, so the background is cut in few pieces.
        if (!covers_.empty() && cover_owners_.back() == owner && JoinInto(covers_.back(), inside)) continue;
        covers_.push_back(inside);
        cover_owners_.push_back(owner);
    }
    for (CL_GUIComponent* child : component->get_child_components()) collect_covers(child, visible);
}

void CL_GUIManager::paint_component(CL_GUIComponent* component, const CL_Rect& dirty)
{
    if (!component->is_visible()) return;
    const CL_Rect area(component->component_to_window_coords({}), component->get_size());
    const CL_Rect visible = area.intersection(dirty);
    if (visible.is_empty()) return;
    CL_GraphicContext& gc = window_.get_gc();
    const CL_Rect geometry = component->get_geometry();
    // The translation adds the component's geometry, which is in its parent's coordinates, to the
    // parent's translation already pushed.
    gc.push_translate(geometry.left, geometry.top);
    gc.push_cliprect(CL_Rect(geometry.get_size()));
    const size_t clips = gc.get_cliprect_depth();
    const size_t translations = gc.get_translate_depth();
    const size_t current = painted_++;
    // cover_owners_ never decreases, so upper_bound finds the first cover of a later component.
    // Example: with owners {0,0,2,3} and current 2, painting skips covers from index 3 on.
    const auto later = std::upper_bound(cover_owners_.begin(), cover_owners_.end(), current);
    gc.set_covered_later(std::span(covers_).subspan(size_t(later - cover_owners_.begin())));
    // The clip is passed in component coordinates: with area left 100 and visible left 120, the
    // callback sees left 20.
    component->render(gc, visible.translated({-area.left, -area.top}));
    // A render callback that left clip rectangles or translations behind spoils nothing else.
    gc.restore_depths(clips, translations);
    // Children are painted after their parent, so they lie above it, and only inside its visible
    // part.
    for (CL_GUIComponent* child : component->get_child_components()) paint_component(child, visible);
    gc.pop_cliprect();
    gc.pop_modelview();
}
