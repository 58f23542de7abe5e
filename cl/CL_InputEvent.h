#pragma once

#include <string>

#include "cl/CL_InputCodes.h"
#include "cl/CL_Point.h"

// One key or pointer event. `mouse_pos` is in the coordinates of the component that
// receives the event.
struct CL_InputEvent {
    enum Type { no_key, pressed, released, doubleclick, pointer_moved };
    enum Device { keyboard, pointer };

    Type type = no_key;
    Device device = pointer;
    int id = 0;
    CL_Point mouse_pos;
    bool alt = false;
    bool shift = false;
    bool ctrl = false;
    int repeat_count = 0;
    std::string str;

    bool is_pointer() const { return device == pointer; }
    bool is_keyboard() const { return device == keyboard; }
};
