#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cl/CL_Callback.h"
#include "cl/CL_DomElement.h"
#include "cl/CL_GUIMessage.h"
#include "cl/CL_InputEvent.h"
#include "cl/CL_Rect.h"

class CL_GraphicContext;
class CL_GUIManager;
class CL_ResourceManager;
class CL_CachedLayer;

// A rectangle of the GUI with children. Geometry is in the parent's coordinates. Children
// are drawn in creation order, so a later one lies above an earlier one, and the topmost
// child under the pointer is offered input first. A component deletes its remaining
// children when it dies.
class CL_GUIComponent {
public:
    enum FocusPolicy { focus_refuse, focus_local, focus_group, focus_parent };

    explicit CL_GUIComponent(CL_GUIComponent* parent);
    virtual ~CL_GUIComponent();
    CL_GUIComponent(const CL_GUIComponent&) = delete;
    CL_GUIComponent& operator=(const CL_GUIComponent&) = delete;

    // Structure.
    // Moves `child` directly above `below` (to the bottom when `below` is null).
    void modify_child_zorder(CL_GUIComponent* child, CL_GUIComponent* below);
    // Takes `child` out of the tree; it is no longer drawn nor hit. The GUI manager deletes
    // it at its end unless someone deletes it earlier.
    void remove_child(CL_GUIComponent* child);
    void remove_from_parent();
    // Moves this component to the top of `parent`'s children.
    void set_parent_component(CL_GUIComponent* parent);
    CL_GUIComponent* get_parent_component() const { return parent_; }
    CL_GUIComponent* get_owner_component() const { return owner_; }
    void set_owner_component(CL_GUIComponent* owner) { owner_ = owner; }
    CL_GUIComponent* get_first_child() const;
    CL_GUIComponent* get_last_child() const;
    CL_GUIComponent* get_next_sibling() const;
    CL_GUIComponent* get_previous_sibling() const;
    // Depth first, in child order; null past the last.
    CL_GUIComponent* get_next_component_in_tree() const;
    CL_GUIComponent* get_previous_component_in_tree() const;
    CL_GUIComponent* get_top_level_component();
    bool has_child_components() const { return !children_.empty(); }
    bool is_ancestor_of(const CL_GUIComponent* component) const;
    bool is_descendant_of(const CL_GUIComponent* component) const;
    // The first descendant, depth first in child order, with that id name.
    CL_GUIComponent* get_named_item(const std::string& id) const;
    const std::vector<CL_GUIComponent*>& get_child_components() const { return children_; }

    // Names.
    const std::string& get_type_name() const { return type_name_; }
    const std::string& get_class_name() const { return class_name_; }
    const std::string& get_id_name() const { return id_name_; }
    // "type.class#id", the parts that are set.
    std::string get_element_name() const;
    void set_type_name(const std::string& name) { type_name_ = name; }
    void set_class_name(const std::string& name) { class_name_ = name; }
    void set_id_name(const std::string& name) { id_name_ = name; }

    // Geometry.
    CL_Rect get_geometry() const { return geometry_; }
    // In the coordinates of the top-level window.
    CL_Rect get_window_geometry() const;
    int get_width() const { return geometry_.get_width(); }
    int get_height() const { return geometry_.get_height(); }
    CL_Size get_size() const { return geometry_.get_size(); }
    void set_geometry(const CL_Rect& geometry);
    void set_window_geometry(const CL_Rect& geometry);
    virtual CL_Size get_preferred_size() const;
    CL_Point component_to_screen_coords(const CL_Point& point) const;
    CL_Point screen_to_component_coords(const CL_Point& point) const;
    // In the display window's coordinates.
    CL_Point component_to_window_coords(const CL_Point& point) const;
    CL_Point window_to_component_coords(const CL_Point& point) const;
    // The deepest visible component under the point (this one when no child is there).
    virtual CL_GUIComponent* get_component_at(const CL_Point& point);
    // The same, passing over components that do not accept input messages.
    virtual CL_GUIComponent* get_msg_component_at(const CL_Point& point);

    // State.
    bool is_enabled() const { return enabled_; }
    bool is_visible() const { return visible_; }
    // Visible and every ancestor visible too.
    bool is_visible_in_tree() const;
    bool is_active() const;
    bool has_focus() const;
    void set_enabled(bool enabled = true);
    void set_visible(bool visible = true, bool activate_root_win = true);
    void set_focus(bool focus = true);
    void focus_next();
    void focus_previous();
    void capture_mouse(bool capture);
    void capture_proximity(bool capture) { capture_proximity_ = capture; }
    void set_constant_repaint(bool enabled);
    bool get_constant_repaint() const { return constant_repaint_; }
    void request_repaint();
    void request_repaint(const CL_Rect& rect);
    // Keeps what the render callback draws in a picture of the component's size, for components
    // drawn far more often than they change (a row of overlapping cards: one picture instead of
    // many overlapping ones). After the component asks for a repaint or changes size it is drawn
    // in place once, as one that changes every frame gains nothing from a picture; drawn again
    // unchanged, it is painted into the picture (the callback then gets the whole component as
    // its clip) and drawn from it until the next change.
    void set_render_cached(bool cached);
    void set_accept_input_msg(bool accept) { accept_input_ = accept; }
    bool get_accept_input_msg() const { return accept_input_; }
    void set_focus_policy(FocusPolicy policy) { focus_policy_ = policy; }
    FocusPolicy get_focus_policy() const { return focus_policy_; }
    // A component that takes no double clicks gets a press instead.
    void set_double_click_enabled(bool enabled) { double_click_enabled_ = enabled; }
    bool get_double_click_enabled() const { return double_click_enabled_; }

    // Services.
    CL_GUIManager* get_gui_manager() const { return manager_; }
    CL_GraphicContext& get_gc() const;
    CL_ResourceManager* get_resources() const;
    // Clip rectangles in this component's coordinates while it renders.
    void set_cliprect(CL_GraphicContext& gc, const CL_Rect& rect);
    void reset_cliprect(CL_GraphicContext& gc);

    // GUI XML: child elements of the file's root element become child components. Known
    // tags are "component" and "radiobutton"; any other is handed to the custom factory
    // (this component's, else the nearest ancestor's). Then "id", "class", "enabled" and
    // "geom" ("left,top,right,bottom") are applied, and the element's children follow.
    void create_components(const std::string& filename);

    // Callbacks.
    CL_Callback_v2<CL_GraphicContext&, const CL_Rect&>& func_render() { return func_render_; }
    // Adds the rectangles (this component's coordinates) that its render covers with opaque
    // pixels whatever lies below: an opaque background drawn before it is not written there.
    CL_Callback_v1<std::vector<CL_Rect>&>& func_opaque_cover() { return func_opaque_cover_; }
    CL_Callback_v1<CL_GUIMessage&>& func_process_message() { return func_process_message_; }
    CL_Callback_v0& func_resized() { return func_resized_; }
    CL_Callback_v1<bool>& func_visibility_change() { return func_visibility_change_; }
    CL_Callback_1<bool, const CL_InputEvent&>& func_input_pressed() { return func_input_pressed_; }
    CL_Callback_1<bool, const CL_InputEvent&>& func_input_released() { return func_input_released_; }
    CL_Callback_1<bool, const CL_InputEvent&>& func_input_doubleclick() { return func_input_doubleclick_; }
    CL_Callback_1<bool, const CL_InputEvent&>& func_input_pointer_moved() { return func_input_pointer_moved_; }
    CL_Callback_2<CL_GUIComponent*, CL_GUIComponent*, const CL_DomElement&>& func_create_custom_component()
    {
        return func_create_custom_component_;
    }

    // Used by the GUI manager: whether this component is still alive after a callback.
    std::weak_ptr<void> get_life_token() const { return life_; }
    // The GUI manager's delivery of one message: process message, then the input callback.
    void dispatch_message(CL_GUIMessage& message);
    void render(CL_GraphicContext& gc, const CL_Rect& clip);
    // What func_opaque_cover gives; asked again only after a repaint request when the render is
    // cached, as the drawing it describes.
    const std::vector<CL_Rect>& get_opaque_cover();

protected:
    // A top-level window of the manager.
    explicit CL_GUIComponent(CL_GUIManager* manager);

private:
    CL_GUIComponent* find_at(const CL_Point& point, bool only_accepting);
    CL_GUIComponent* next_focusable(bool forward);
    void detach_from_parent();
    void create_from_element(const CL_DomElement& element, CL_GUIComponent* factory_owner);
    CL_GUIComponent* factory_owner();

    CL_GUIManager* manager_;
    CL_GUIComponent* parent_ = nullptr;
    CL_GUIComponent* owner_ = nullptr;
    std::vector<CL_GUIComponent*> children_;
    CL_Rect geometry_;
    std::string type_name_ = "component";
    std::string class_name_;
    std::string id_name_;
    bool visible_ = true;
    bool enabled_ = true;
    bool accept_input_ = true;
    bool constant_repaint_ = false;
    std::unique_ptr<CL_CachedLayer> render_cache_;
    bool drawn_since_change_ = false;
    std::vector<CL_Rect> opaque_cover_;
    bool opaque_cover_known_ = false;
    bool capture_proximity_ = false;
    bool double_click_enabled_ = true;
    FocusPolicy focus_policy_ = focus_refuse;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);

    CL_Callback_v2<CL_GraphicContext&, const CL_Rect&> func_render_;
    CL_Callback_v1<std::vector<CL_Rect>&> func_opaque_cover_;
    CL_Callback_v1<CL_GUIMessage&> func_process_message_;
    CL_Callback_v0 func_resized_;
    CL_Callback_v1<bool> func_visibility_change_;
    CL_Callback_1<bool, const CL_InputEvent&> func_input_pressed_;
    CL_Callback_1<bool, const CL_InputEvent&> func_input_released_;
    CL_Callback_1<bool, const CL_InputEvent&> func_input_doubleclick_;
    CL_Callback_1<bool, const CL_InputEvent&> func_input_pointer_moved_;
    CL_Callback_2<CL_GUIComponent*, CL_GUIComponent*, const CL_DomElement&> func_create_custom_component_;
};
