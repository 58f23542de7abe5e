#pragma once

#include <memory>
#include <string>

#include "cl/CL_Image.h"
#include "cl/CL_Origin.h"
#include "cl/CL_Signal.h"

class CL_GraphicContext;
class CL_ResourceManager;

// A frame animation: cells of pictures, each shown for its own delay. Copies of the handle
// share the animation state. The animation advances only through update().
class CL_Sprite {
public:
    enum ShowOnFinish { show_blank, show_last_frame, show_first_frame };

    CL_Sprite();
    // A sprite resource of a resource manager, with its own animation state; throws
    // CL_Exception when there is none.
    CL_Sprite(CL_GraphicContext& gc, const std::string& resource_id, CL_ResourceManager* resources);

    // Building: a cell of `image` shown for `delay_ms`, drawn moved by `offset`.
    void add_frame(const CL_Image& image, const CL_Rect& source, int delay_ms = 60, const CL_Point& offset = {});
    void add_frame(const CL_Image& image, int delay_ms = 60);
    // Cells of a grid: `columns` x `rows` cells of `cell` size from `position`, row by row,
    // leaving out the last `skip_last` cells.
    void add_grid_frames(const CL_Image& image, const CL_Point& position, const CL_Size& cell, int columns, int rows,
                         int skip_last = 0, int delay_ms = 60);

    bool is_null() const;
    int get_frame_count() const;
    int get_current_frame() const;
    void set_frame(int frame);
    int get_frame_delay(int frame) const;
    void set_frame_delay(int frame, int delay_ms);
    // Every frame's delay.
    void set_delay(int delay_ms);
    void set_frame_offset(int frame, const CL_Point& offset);
    CL_Point get_frame_offset(int frame) const;
    CL_Size get_frame_size(int frame) const;
    // The current frame's size.
    int get_width() const;
    int get_height() const;
    CL_Size get_size() const;

    void set_play_loop(bool loop);
    bool is_play_loop() const;
    void set_play_pingpong(bool pingpong);
    bool is_play_pingpong() const;
    void set_play_backward(bool backward);
    void set_show_on_finish(ShowOnFinish show);
    ShowOnFinish get_show_on_finish() const;

    // Where the sprite's drawing position lies on a frame: its `origin` point moved by (x, y).
    void set_alignment(CL_Origin origin, int x = 0, int y = 0);
    void get_alignment(CL_Origin& origin, int& x, int& y) const;
    void set_hotspot(CL_Origin origin, int x = 0, int y = 0);
    void get_hotspot(CL_Origin& origin, int& x, int& y) const;
    void set_alpha(float alpha);
    float get_alpha() const;

    // Advances by the elapsed milliseconds; -1 takes the time since the last update from the
    // library clock.
    void update(int elapsed_ms = -1);
    // Back to the first frame (the last when playing backward), not finished.
    void restart();
    void finish();
    bool is_finished() const;
    // Emitted once each time the animation runs to its end.
    CL_Signal_v0& sig_animation_finished();

    // The current frame with its alignment point at (x, y); nothing once finished with
    // show_blank.
    void draw(CL_GraphicContext& gc, float x, float y) const;
    void draw(CL_GraphicContext& gc, int x, int y) const;
    // The current frame stretched into the rectangle, whose alignment origin it keeps.
    void draw(CL_GraphicContext& gc, const CL_Rectf& destination) const;
    void draw(CL_GraphicContext& gc, const CL_Rect& destination) const;

    bool operator==(const CL_Sprite& other) const { return impl_ == other.impl_; }

private:
    struct Impl;
    Impl& state();
    void advance_one_frame();
    bool frame_drawable() const;
    void draw_frame(CL_GraphicContext& gc, const CL_Rect& destination) const;

    std::shared_ptr<Impl> impl_;
};
