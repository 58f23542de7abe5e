#pragma once

#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "cl/CL_Callback.h"
#include "cl/CL_InputEvent.h"
#include "cl/CL_Rect.h"
#include "cl/CL_Slot.h"

class CL_DisplayWindow;
class CL_GUIComponent;
class CL_GraphicContext;
class CL_ResourceManager;

// The GUI on one display window: its top-level windows, the pointer capture, the keyboard
// focus, the component under the pointer, an open popup, and the parts of the window that
// changed since the last frame.
//
// Input: pointer input goes to the capture holder, else to the deepest visible component
// under the pointer that accepts input (enabled or not); keyboard input to the focus, else
// the first top-level window. A press on a focusable component focuses it first. The target
// gets its process-message callback, then its input callback; an input message neither
// consumes bubbles to the parent. While a popup is open, input reaches only the popup.
//
// Repaint: components mark what changed; render_windows() paints only those rectangles,
// from the top-level window down in creation order, and flips them to the screen.
class CL_GUIManager {
public:
    explicit CL_GUIManager(CL_DisplayWindow& window);
    ~CL_GUIManager();
    CL_GUIManager(const CL_GUIManager&) = delete;
    CL_GUIManager& operator=(const CL_GUIManager&) = delete;

    CL_DisplayWindow& get_display_window() { return window_; }
    CL_GraphicContext& get_gc();

    // Themes and style sheets change nothing in this library; a missing file is no error.
    void set_theme(const std::string& resource_file) { theme_ = resource_file; }
    void set_css_document(const std::string& file) { css_ = file; }
    void set_resources(CL_ResourceManager* resources) { resources_ = resources; }
    CL_ResourceManager* get_resources() const { return resources_; }

    // Input in display-window coordinates, as the host widget reports it.
    void process_input(const CL_InputEvent& event);
    void pointer_left_window();
    void set_window_active(bool active);
    bool is_window_active() const { return active_; }

    // Paints every changed part and flips it; false when nothing had changed.
    bool render_windows();
    // Marks a rectangle of the display window as changed.
    void invalidate(const CL_Rect& rect);
    bool has_changes() const { return !dirty_.empty(); }
    // True while some component asks to be painted on every frame.
    bool has_constant_repaint() const { return !constant_repaint_.empty(); }
    // Called when a change is marked while none was waiting to be painted: the host's frame
    // tick, asleep while nothing changes, wakes up.
    CL_Callback_v0& func_changed() { return func_changed_; }

    CL_GUIComponent* get_capture_component() const { return capture_; }
    CL_GUIComponent* get_focus_component() const { return focus_; }
    CL_GUIComponent* get_hover_component() const { return hover_; }
    void set_capture(CL_GUIComponent* component, bool capture);
    void set_focus(CL_GUIComponent* component);

    // While a popup is open every input goes to it; a press outside it closes it.
    void open_popup(CL_GUIComponent* popup);
    void close_popup(CL_GUIComponent* popup);
    CL_GUIComponent* get_open_popup() const { return popup_; }

    // Bookkeeping of the components.
    void add_top_level(CL_GUIComponent* window);
    const std::vector<CL_GUIComponent*>& get_top_levels() const { return top_levels_; }
    bool is_top_level(const CL_GUIComponent* component) const;
    void set_constant_repaint(CL_GUIComponent* component, bool enabled);
    void adopt_detached(CL_GUIComponent* component);
    // A component left the tree or died: it and its descendants lose capture, focus, hover.
    void component_removed(CL_GUIComponent* component, bool destroyed);

private:
    CL_GUIComponent* component_at(const CL_Point& display_point) const;
    void update_hover(CL_GUIComponent* under);
    void deliver_input(CL_GUIComponent* target, CL_InputEvent event);
    void deliver_to_popup(const CL_InputEvent& event);
    void paint_rect(const CL_Rect& rect);
    // Collects, in painting order, what each component to be painted covers opaquely.
    void collect_covers(CL_GUIComponent* component, const CL_Rect& dirty);
    void paint_component(CL_GUIComponent* component, const CL_Rect& dirty);

    CL_DisplayWindow& window_;
    CL_ResourceManager* resources_ = nullptr;
    std::string theme_;
    std::string css_;
    std::vector<CL_GUIComponent*> top_levels_;
    std::vector<CL_GUIComponent*> detached_;
    std::vector<CL_GUIComponent*> constant_repaint_;
    std::vector<CL_Rect> dirty_;
    // While a rectangle is painted: the opaque covers of its components in painting order,
    // the component each belongs to counted in that order, and the count reached.
    std::vector<CL_Rect> covers_;
    std::vector<size_t> cover_owners_;
    size_t painted_ = 0;
    CL_GUIComponent* capture_ = nullptr;
    CL_GUIComponent* focus_ = nullptr;
    CL_GUIComponent* hover_ = nullptr;
    CL_GUIComponent* popup_ = nullptr;
    // The button whose press closed a popup: its release belongs to that press, not to
    // the table below.
    std::optional<int> swallowed_release_;
    CL_Point last_pointer_;
    bool active_ = true;
    std::vector<CL_Slot> slots_;
    CL_Callback_v0 func_changed_;
};
