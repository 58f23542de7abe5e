#pragma once

#include <string>

#include "cl/CL_GUIComponent.h"

// A top-level window of the GUI; its geometry is in the display window's coordinates.
class CL_Window : public CL_GUIComponent {
public:
    explicit CL_Window(CL_GUIManager* manager, const std::string& title = {});

    const std::string& get_title() const { return title_; }
    void set_title(const std::string& title) { title_ = title; }

private:
    std::string title_;
};
