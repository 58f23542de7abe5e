#pragma once

#include <string>

class CL_GUIComponent;
class CL_Image;

// Pictures the widgets are told to load by name: an image resource of the GUI when one has
// that name, otherwise a picture file of that name (the table names its card sheets by file).
class CLE_ImageLoader {
public:
    // False, and `image` unchanged, when neither gives a picture.
    static bool Load(const CL_GUIComponent& component, const std::string& name, CL_Image& image);
};
