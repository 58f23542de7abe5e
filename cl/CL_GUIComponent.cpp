/*
 * Builds a tree of GUI components. Each child joins its parent's children_ list and shares its
 * manager, while a top-level component registers with the manager. A child's place in children_ is
 * its z-order, and the last child is on top, for both painting and hit testing. Geometry is
 * relative to the parent. Repaint requests clip to the component, convert to window coordinates
 * and go to the manager. Input passes through func_process_message_ and then a callback per event
 * type, guarded by life_ against the component being deleted inside a callback. create_components
 * adds children described by an XML file.
 */
#include "cl/CL_GUIComponent.h"

#include <algorithm>

#include "cl/CL_CachedLayer.h"
#include "cl/CL_DisplayWindow.h"
#include "cl/CL_Exception.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_RadioButton.h"
#include "cl/CL_System.h"

namespace {

// "left,top,right,bottom" (or blanks between); anything else leaves the geometry alone.
bool ParseGeometry(const CL_DomElement& element, CL_Rect& rect)
{
    // The rect is written only when the attribute yields its values, so the caller's rect survives
    // a missing or unreadable "geom".
    int values[4] = {};
    if (!element.get_attribute_ints("geom", values)) return false;
    rect = CL_Rect(values[0], values[1], values[2], values[3]);
    return true;
}

} // namespace

// manager_ is read from the parent only when the parent is non-null, so the initialiser never
// dereferences null. The throw comes before any registration.
CL_GUIComponent::CL_GUIComponent(CL_GUIComponent* parent)
    : manager_(parent ? parent->manager_ : nullptr), parent_(parent)
{
    if (!parent) throw CL_Exception("A component needs a parent");
    // Appended last, so a new child starts on top of its siblings.
    parent->children_.push_back(this);
}

CL_GUIComponent::CL_GUIComponent(CL_GUIManager* manager) : manager_(manager)
{
    if (!manager) throw CL_Exception("A window needs a GUI manager");
    manager->add_top_level(this);
}

CL_GUIComponent::~CL_GUIComponent()
{
    // Reset first: a dispatch_message still running for this component sees its weak copy expire
    // and stops touching members.
    life_.reset();
    while (!children_.empty()) delete children_.back();
    // The area is invalidated while the component is still in the tree; once detached,
    // request_repaint finds no top-level ancestor and sends nothing.
    request_repaint();
    set_constant_repaint(false);
    // true here, where remove_child and set_parent_component pass false for a component that lives
    // on.
    manager_->component_removed(this, true);
    detach_from_parent();
}

void CL_GUIComponent::detach_from_parent()
{
    // Erases every occurrence of this from the parent's list.
    if (parent_) std::erase(parent_->children_, this);
    parent_ = nullptr;
}

// Structure ---------------------------------------------------------------------------

void CL_GUIComponent::modify_child_zorder(CL_GUIComponent* child, CL_GUIComponent* below)
{
    // Ignores a null child, a child placed below itself, and any child or reference that is not
    // this component's own.
    if (!child || child == below || child->parent_ != this) return;
    if (below && below->parent_ != this) return;
    std::erase(children_, child);
    // A null `below` puts the child first, at the bottom of the z-order. Otherwise the child lands
    // just above `below`: [a, b, c] with child c and below a becomes [a, c, b].
    const auto place = below ? std::find(children_.begin(), children_.end(), below) + 1 : children_.begin();
    children_.insert(place, child);
    child->request_repaint();
}

void CL_GUIComponent::remove_child(CL_GUIComponent* child)
{
    if (!child || child->parent_ != this) return;
    // The repaint comes before detaching, because a detached component can no longer reach the
    // manager through request_repaint.
    child->request_repaint();
    manager_->component_removed(child, false);
    child->detach_from_parent();
    // The child is handed to the manager and is not deleted here.
    manager_->adopt_detached(child);
}

void CL_GUIComponent::remove_from_parent()
{
    if (parent_) parent_->remove_child(this);
}

void CL_GUIComponent::set_parent_component(CL_GUIComponent* parent)
{
    // Rejects null, the current parent, the component itself and any of its descendants; the last
    // two would make a cycle.
    if (!parent || parent == parent_ || is_ancestor_of(parent) || parent == this) return;
    // Invalidates the old place before the move and the new place after it.
    request_repaint();
    // Only a component that had a parent is reported, because a detached one was already reported
    // by remove_child.
    if (parent_) manager_->component_removed(this, false);
    detach_from_parent();
    parent_ = parent;
    parent->children_.push_back(this);
    request_repaint();
}

CL_GUIComponent* CL_GUIComponent::get_first_child() const { return children_.empty() ? nullptr : children_.front(); }
CL_GUIComponent* CL_GUIComponent::get_last_child() const { return children_.empty() ? nullptr : children_.back(); }

CL_GUIComponent* CL_GUIComponent::get_next_sibling() const
{
    if (!parent_) return nullptr;
    const auto& siblings = parent_->children_;
    const auto me = std::find(siblings.begin(), siblings.end(), this);
    // Returns null when this is the last sibling, or when it is absent from the parent's list.
    return (me == siblings.end() || me + 1 == siblings.end()) ? nullptr : *(me + 1);
}

CL_GUIComponent* CL_GUIComponent::get_previous_sibling() const
{
    if (!parent_) return nullptr;
    const auto& siblings = parent_->children_;
    const auto me = std::find(siblings.begin(), siblings.end(), this);
    return (me == siblings.end() || me == siblings.begin()) ? nullptr : *(me - 1);
}

// Pre-order depth-first step: the first child, or else the next sibling of the nearest
// self-or-ancestor that has one. Under top [A [A1], B], A1 steps to B.
CL_GUIComponent* CL_GUIComponent::get_next_component_in_tree() const
{
    if (!children_.empty()) return children_.front();
    for (const CL_GUIComponent* c = this; c; c = c->parent_) {
        if (CL_GUIComponent* next = c->get_next_sibling()) return next;
    }
    return nullptr;
}

// The reverse pre-order step: the deepest last descendant of the previous sibling, or the parent
// when there is none.
CL_GUIComponent* CL_GUIComponent::get_previous_component_in_tree() const
{
    CL_GUIComponent* previous = get_previous_sibling();
    if (!previous) return parent_;
    while (!previous->children_.empty()) previous = previous->children_.back();
    return previous;
}

CL_GUIComponent* CL_GUIComponent::get_top_level_component()
{
    CL_GUIComponent* c = this;
    while (c->parent_) c = c->parent_;
    return c;
}

bool CL_GUIComponent::is_ancestor_of(const CL_GUIComponent* component) const
{
    // Strict: a component is not its own ancestor.
    return component && component != this && component->is_descendant_of(this);
}

bool CL_GUIComponent::is_descendant_of(const CL_GUIComponent* component) const
{
    for (const CL_GUIComponent* c = parent_; c; c = c->parent_) {
        if (c == component) return true;
    }
    return false;
}

// Each child is tested before its subtree, so with duplicate ids the first in pre-order wins; this
// component itself is never tested.
CL_GUIComponent* CL_GUIComponent::get_named_item(const std::string& id) const
{
    for (CL_GUIComponent* child : children_) {
        if (child->id_name_ == id) return child;
        if (CL_GUIComponent* found = child->get_named_item(id)) return found;
    }
    return nullptr;
}

// Type "button", class "ok" and id "save" give "button.ok#save".
std::string CL_GUIComponent::get_element_name() const
{
    std::string name = type_name_;
    if (!class_name_.empty()) name += "." + class_name_;
    if (!id_name_.empty()) name += "#" + id_name_;
    return name;
}

// Geometry ----------------------------------------------------------------------------

CL_Rect CL_GUIComponent::get_window_geometry() const
{
    // Adds the offsets of ancestors below the top-level component but not the top-level's own
    // position. With a panel at (10,10) under the top level, a child at (5,5) reports (15,15).
    if (!parent_) return geometry_;
    CL_Rect rect = geometry_;
    for (const CL_GUIComponent* c = parent_; c->parent_; c = c->parent_) rect.translate(c->geometry_.get_top_left());
    return rect;
}

void CL_GUIComponent::set_geometry(const CL_Rect& geometry)
{
    if (geometry == geometry_) return;
    // func_resized_ fires only when the size changes, not on a pure move.
    const bool resized = geometry.get_size() != geometry_.get_size();
    // Both the old and the new area are invalidated, so a move leaves no stale pixels behind.
    request_repaint();
    geometry_ = geometry;
    request_repaint();
    if (resized) func_resized_.invoke();
}

void CL_GUIComponent::set_window_geometry(const CL_Rect& geometry)
{
    if (!parent_) {
        set_geometry(geometry);
        return;
    }
    const CL_Rect parent_window = parent_->get_window_geometry();
    // Inverse of get_window_geometry: a direct child of the top-level component uses origin (0,0).
    const CL_Point origin = parent_->parent_ ? parent_window.get_top_left() : CL_Point();
    set_geometry(geometry.translated({-origin.x, -origin.y}));
}

CL_Size CL_GUIComponent::get_preferred_size() const
{
    return get_size();
}

CL_Point CL_GUIComponent::component_to_window_coords(const CL_Point& point) const
{
    CL_Point p = point;
    // Unlike get_window_geometry, this also adds the top-level component's own position.
    for (const CL_GUIComponent* c = this; c; c = c->parent_) p += c->geometry_.get_top_left();
    return p;
}

CL_Point CL_GUIComponent::window_to_component_coords(const CL_Point& point) const
{
    const CL_Point origin = component_to_window_coords({});
    return point - origin;
}

CL_Point CL_GUIComponent::component_to_screen_coords(const CL_Point& point) const
{
    return manager_->get_display_window().client_to_screen(component_to_window_coords(point));
}

CL_Point CL_GUIComponent::screen_to_component_coords(const CL_Point& point) const
{
    const CL_Point origin = component_to_screen_coords({});
    return point - origin;
}

// Children are scanned from last to first so the topmost one wins, and hidden children are skipped
// with their subtrees. A child with no accepting component under the point returns null, so the
// search falls through to lower siblings and finally to this.
CL_GUIComponent* CL_GUIComponent::find_at(const CL_Point& point, bool only_accepting)
{
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        CL_GUIComponent* c = *child;
        if (!c->visible_ || !c->geometry_.contains(point)) continue;
        if (CL_GUIComponent* found = c->find_at(point - c->geometry_.get_top_left(), only_accepting)) return found;
    }
    if (only_accepting && !accept_input_) return nullptr;
    return this;
}

CL_GUIComponent* CL_GUIComponent::get_component_at(const CL_Point& point)
{
    return find_at(point, false);
}

CL_GUIComponent* CL_GUIComponent::get_msg_component_at(const CL_Point& point)
{
    return find_at(point, true);
}

// State -------------------------------------------------------------------------------

bool CL_GUIComponent::is_visible_in_tree() const
{
    // Any hidden ancestor hides the component.
    for (const CL_GUIComponent* c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
    }
    return true;
}

bool CL_GUIComponent::is_active() const
{
    return manager_->is_window_active();
}

bool CL_GUIComponent::has_focus() const
{
    return manager_->get_focus_component() == this;
}

void CL_GUIComponent::set_enabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    request_repaint();
}

void CL_GUIComponent::set_visible(bool visible, bool)
{
    if (visible_ == visible) return;
    request_repaint();
    visible_ = visible;
    request_repaint();
    func_visibility_change_.invoke(visible);
}

void CL_GUIComponent::set_focus(bool focus)
{
    if (focus) {
        manager_->set_focus(this);
    } else if (has_focus()) {
        manager_->set_focus(nullptr);
    }
}

// Walks the whole tree cyclically in pre-order, wrapping forward to the top and backward to its
// deepest last descendant. It stops on returning to this, so null means no other component
// qualifies; the top level itself can be a candidate.
CL_GUIComponent* CL_GUIComponent::next_focusable(bool forward)
{
    CL_GUIComponent* top = get_top_level_component();
    auto step = [&](CL_GUIComponent* c) -> CL_GUIComponent* {
        CL_GUIComponent* n = forward ? c->get_next_component_in_tree() : c->get_previous_component_in_tree();
        if (n) return n;
        if (forward) return top;
        CL_GUIComponent* last = top;
        while (!last->children_.empty()) last = last->children_.back();
        return last;
    };
    for (CL_GUIComponent* c = step(this); c && c != this; c = step(c)) {
        if (c->focus_policy_ != focus_refuse && c->enabled_ && c->is_visible_in_tree()) return c;
    }
    return nullptr;
}

void CL_GUIComponent::focus_next()
{
    if (CL_GUIComponent* next = next_focusable(true)) next->set_focus();
}

void CL_GUIComponent::focus_previous()
{
    if (CL_GUIComponent* previous = next_focusable(false)) previous->set_focus();
}

void CL_GUIComponent::capture_mouse(bool capture)
{
    manager_->set_capture(this, capture);
}

void CL_GUIComponent::set_constant_repaint(bool enabled)
{
    // The manager is told only on change, so the destructor's call costs nothing for a component
    // that never enabled it.
    if (constant_repaint_ == enabled) return;
    constant_repaint_ = enabled;
    manager_->set_constant_repaint(this, enabled);
}

void CL_GUIComponent::request_repaint()
{
    request_repaint(CL_Rect(geometry_.get_size()));
}

void CL_GUIComponent::request_repaint(const CL_Rect& rect)
{
    // The cache and opaque cover are invalidated even when nothing reaches the manager, so a
    // hidden component is drawn fresh when shown again.
    if (render_cache_) render_cache_->invalidate();
    drawn_since_change_ = false;
    opaque_cover_known_ = false;
    const CL_GUIComponent* top = this;
    // Any hidden self or ancestor means nothing on screen to redraw; top ends as the root of the
    // chain.
    for (const CL_GUIComponent* c = this; c; c = c->parent_) {
        if (!c->visible_) return;
        top = c;
    }
    if (!manager_->is_top_level(top)) return; // taken out of the tree
    // Clipped to the component's own bounds, then moved into window coordinates.
    const CL_Rect inside = rect.intersection(CL_Rect(geometry_.get_size()));
    if (inside.is_empty()) return;
    manager_->invalidate(inside.translated(component_to_window_coords({})));
}

// Services ----------------------------------------------------------------------------

CL_GraphicContext& CL_GUIComponent::get_gc() const
{
    return manager_->get_gc();
}

CL_ResourceManager* CL_GUIComponent::get_resources() const
{
    return manager_->get_resources();
}

void CL_GUIComponent::set_cliprect(CL_GraphicContext& gc, const CL_Rect& rect)
{
    gc.push_cliprect(rect);
}

void CL_GUIComponent::reset_cliprect(CL_GraphicContext& gc)
{
    gc.pop_cliprect();
}

// Messages and drawing ----------------------------------------------------------------

void CL_GUIComponent::dispatch_message(CL_GUIMessage& message)
{
    // A copy of life_, which the destructor resets; once it expires, a callback has deleted this
    // component and no member may be read.
    const std::weak_ptr<void> alive = life_;
    func_process_message_.invoke(message);
    // Stops when the component is gone, when the message was consumed by the general callback, or
    // when it is not input.
    if (alive.expired() || message.is_consumed() || !message.is_input()) return;
    const CL_InputEvent& event = message.get_event();
    bool consumed = false;
    switch (event.type) {
    case CL_InputEvent::pressed: consumed = func_input_pressed_.invoke(event); break;
    case CL_InputEvent::released: consumed = func_input_released_.invoke(event); break;
    case CL_InputEvent::doubleclick: consumed = func_input_doubleclick_.invoke(event); break;
    case CL_InputEvent::pointer_moved: consumed = func_input_pointer_moved_.invoke(event); break;
    default: break;
    }
    // Marking the message touches only the caller's object, but it is still skipped once the
    // component is gone.
    if (consumed && !alive.expired()) message.set_consumed();
}

void CL_GUIComponent::set_render_cached(bool cached)
{
    if (cached == bool(render_cache_)) return;
    render_cache_ = cached ? std::make_unique<CL_CachedLayer>(CL_CachedLayer::Ground::transparent) : nullptr;
}

const std::vector<CL_Rect>& CL_GUIComponent::get_opaque_cover()
{
    // Asks func_opaque_cover_ afresh; the answer is kept until the next repaint request only when
    // rendering is cached, and is recomputed on every call otherwise.
    if (!opaque_cover_known_) {
        opaque_cover_.clear();
        if (!func_opaque_cover_.is_null()) func_opaque_cover_.invoke(opaque_cover_);
        opaque_cover_known_ = bool(render_cache_);
    }
    return opaque_cover_;
}

void CL_GUIComponent::render(CL_GraphicContext& gc, const CL_Rect& clip)
{
    // The first draw after a change goes straight to the callback with the caller's clip. Only a
    // draw with no change since goes through the layer, whose callback renders the whole
    // component, so one repainted after every change never uses the layer.
    if (!render_cache_ || !drawn_since_change_) {
        drawn_since_change_ = true;
        func_render_.invoke(gc, clip);
        return;
    }
    const CL_Rect whole(geometry_.get_size());
    render_cache_->draw(gc, whole.get_size(), [&](CL_GraphicContext& layer) { func_render_.invoke(layer, whole); });
}

// GUI XML -----------------------------------------------------------------------------

CL_GUIComponent* CL_GUIComponent::factory_owner()
{
    // The nearest self-or-ancestor with a custom-component callback.
    for (CL_GUIComponent* c = this; c; c = c->parent_) {
        if (!c->func_create_custom_component_.is_null()) return c;
    }
    return nullptr;
}

void CL_GUIComponent::create_components(const std::string& filename)
{
    const CL_DomElement root = CL_DomElement::load_file(CL_System::resolve_file(filename));
    CL_GUIComponent* factory = factory_owner();
    for (const CL_DomElement& element : root.get_children()) create_from_element(element, factory);
}

// New components become children of this, and nested elements go under them. An unknown tag with
// no factory, or a factory returning null, skips the element and its whole subtree.
void CL_GUIComponent::create_from_element(const CL_DomElement& element, CL_GUIComponent* factory)
{
    CL_GUIComponent* component = nullptr;
    const std::string& tag = element.get_tag_name();
    if (tag == "component") {
        component = new CL_GUIComponent(this);
    } else if (tag == "radiobutton") {
        auto* radio = new CL_RadioButton(this);
        radio->set_text(element.get_attribute("text"));
        radio->set_group_name(element.get_attribute("group"));
        component = radio;
    } else if (factory) {
        component = factory->func_create_custom_component_.invoke(this, element);
    }
    if (!component) return;
    if (element.has_attribute("id")) component->set_id_name(element.get_attribute("id"));
    if (element.has_attribute("class")) component->set_class_name(element.get_attribute("class"));
    if (element.has_attribute("enabled")) component->set_enabled(element.get_attribute_bool("enabled", true));
    CL_Rect geometry;
    // Geometry comes last; without a readable "geom" the component keeps its default geometry.
    if (ParseGeometry(element, geometry)) component->set_geometry(geometry);
    for (const CL_DomElement& child : element.get_children()) component->create_from_element(child, factory);
}
