#pragma once

#include "cl/CL_InputEvent.h"

class CL_GUIComponent;

// What the GUI hands to a component's process-message callback: an input event, the pointer
// entering or leaving it, or its keyboard focus changing. A handler marks the message
// consumed to keep it from the component's own handling and from its parents.
class CL_GUIMessage {
public:
    enum Kind { input, pointer, focus_change };
    enum PointerType { pointer_enter, pointer_leave };
    enum FocusType { gained_focus, losing_focus };

    static CL_GUIMessage make_input(const CL_InputEvent& event, CL_GUIComponent* target);
    static CL_GUIMessage make_pointer(PointerType type, CL_GUIComponent* target);
    static CL_GUIMessage make_focus_change(FocusType type, CL_GUIComponent* target);

    Kind get_kind() const { return kind_; }
    bool is_input() const { return kind_ == input; }
    bool is_pointer() const { return kind_ == pointer; }
    bool is_focus_change() const { return kind_ == focus_change; }

    const CL_InputEvent& get_event() const { return event_; }
    CL_InputEvent& get_event() { return event_; }
    PointerType get_pointer_type() const { return pointer_type_; }
    FocusType get_focus_type() const { return focus_type_; }

    CL_GUIComponent* get_target() const { return target_; }
    void set_target(CL_GUIComponent* target) { target_ = target; }
    bool is_consumed() const { return consumed_; }
    void set_consumed() { consumed_ = true; }

private:
    CL_GUIMessage(Kind kind, CL_GUIComponent* target) : kind_(kind), target_(target) {}

    Kind kind_;
    CL_InputEvent event_;
    PointerType pointer_type_ = pointer_enter;
    FocusType focus_type_ = gained_focus;
    CL_GUIComponent* target_;
    bool consumed_ = false;
};
