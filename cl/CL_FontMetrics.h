/*
 * Holds a font's measures in pixels as values fixed at construction. A default-constructed one is
 * all zeros, which is also what a null CL_Font reports from get_font_metrics.
 */
#pragma once

// Measures of a font in pixels; height is ascent plus descent.
class CL_FontMetrics {
public:
    CL_FontMetrics() = default;
    // CL_Font fills this with the requested cell as the height, ascent plus descent equal to that
    // height, and an internal leading of 0.
    CL_FontMetrics(int height, int ascent, int descent, int internal_leading, int external_leading,
                   int average_width, int max_width)
        : height_(height), ascent_(ascent), descent_(descent), internal_leading_(internal_leading),
          external_leading_(external_leading), average_width_(average_width), max_width_(max_width) {}

    int get_height() const { return height_; }
    int get_ascent() const { return ascent_; }
    int get_descent() const { return descent_; }
    int get_internal_leading() const { return internal_leading_; }
    int get_external_leading() const { return external_leading_; }
    // The width of an "x" unless the font description set a positive average width of its own.
    int get_average_character_width() const { return average_width_; }
    int get_max_character_width() const { return max_width_; }

private:
    int height_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    int internal_leading_ = 0;
    int external_leading_ = 0;
    int average_width_ = 0;
    int max_width_ = 0;
};
