#pragma once

#include <string>

// What a font is asked to be. The height is the cell height (ascent plus descent) in pixels,
// which is also the advance of a Chinese character, and the weight uses the 100 to 900 scale
// (400 normal, 700 bold).
class CL_FontDescription {
public:
    void set_typeface_name(const std::string& name) { typeface_ = name; }
    const std::string& get_typeface_name() const { return typeface_; }
    void set_height(int height) { height_ = height; }
    int get_height() const { return height_; }
    void set_average_width(int width) { average_width_ = width; }
    int get_average_width() const { return average_width_; }
    void set_weight(int weight) { weight_ = weight; }
    int get_weight() const { return weight_; }
    void set_italic(bool italic) { italic_ = italic; }
    bool get_italic() const { return italic_; }
    void set_underline(bool underline) { underline_ = underline; }
    bool get_underline() const { return underline_; }
    void set_fixed_pitch(bool fixed) { fixed_pitch_ = fixed; }
    bool get_fixed_pitch() const { return fixed_pitch_; }
    void set_anti_alias(bool anti_alias) { anti_alias_ = anti_alias; }
    bool get_anti_alias() const { return anti_alias_; }

private:
    std::string typeface_;
    int height_ = 12;
    int average_width_ = 0;
    int weight_ = 400;
    bool italic_ = false;
    bool underline_ = false;
    bool fixed_pitch_ = false;
    bool anti_alias_ = true;
};
