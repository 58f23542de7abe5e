/*
 * Keeps a sprite's frames and playback state in one lazily created Impl shared by all copies of
 * the handle. Building calls add clipped frames; update() turns elapsed clock time into frame
 * steps through advance_one_frame(), which moves, turns, wraps or calls finish(); finish() marks
 * the run over and emits the finished signal. The draw overloads share one check,
 * frame_drawable(), and one blit, draw_frame(), which applies the frame's source cell, its offset
 * and the sprite's alpha.
 */
#include "cl/CL_Sprite.h"

#include <algorithm>
#include <vector>

#include "cl/CL_Exception.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_System.h"

namespace {

// One animation cell: the part of the picture to show, how long it stays, and how far it is moved
// when drawn.
struct Frame {
    CL_Image image;
    CL_Rect source;
    int delay_ms = 60;
    CL_Point offset;
};

} // namespace

// Playback state: direction is +1 or -1, current indexes frames, time_in_frame counts milliseconds
// spent on the current frame, bounced records a pingpong turn and finished stops update().
struct CL_Sprite::Impl {
    std::vector<Frame> frames;
    int current = 0;
    int direction = 1;
    int time_in_frame = 0;
    unsigned int last_update = 0;
    bool loop = true;
    bool pingpong = false;
    bool backward = false;
    bool bounced = false;
    bool finished = false;
    ShowOnFinish show_on_finish = show_blank;
    CL_Origin alignment_origin = origin_top_left;
    CL_Point alignment_offset;
    CL_Origin hotspot_origin = origin_top_left;
    CL_Point hotspot_offset;
    float alpha = 1.0f;
    CL_Signal_v0 finished_signal;
};

CL_Sprite::CL_Sprite() = default;

CL_Sprite::CL_Sprite(CL_GraphicContext& gc, const std::string& resource_id, CL_ResourceManager* resources)
{
    // A manager is required; the sprite it builds replaces this empty one.
    if (!resources) throw CL_Exception("No resource manager for sprite: " + resource_id);
    *this = resources->get_sprite(gc, resource_id);
}

// Creates the state on first write and stamps the clock, so a first update(-1) measures from here.
CL_Sprite::Impl& CL_Sprite::state()
{
    if (!impl_) {
        impl_ = std::make_shared<Impl>();
        impl_->last_update = CL_System::get_time();
    }
    return *impl_;
}

void CL_Sprite::add_frame(const CL_Image& image, const CL_Rect& source, int delay_ms, const CL_Point& offset)
{
    if (image.is_null()) return;
    // The cell is clipped to the picture; a null image or a cell wholly outside adds no frame. The
    // delay is at least 1 ms so each step of update()'s loop uses up time.
    const CL_Rect inside = source.intersection(CL_Rect(image.get_size()));
    if (inside.is_empty()) return;
    state().frames.push_back({image, inside, std::max(delay_ms, 1), offset});
}

void CL_Sprite::add_frame(const CL_Image& image, int delay_ms)
{
    add_frame(image, CL_Rect(image.get_size()), delay_ms);
}

void CL_Sprite::add_grid_frames(const CL_Image& image, const CL_Point& position, const CL_Size& cell, int columns,
                                int rows, int skip_last, int delay_ms)
{
    // Cells run row by row: with 4 columns, 2 rows and skip_last 1, seven cells are added, and
    // cell 5 sits at column 1, row 1.
    const int count = columns * rows - skip_last;
    for (int i = 0; i < count; ++i) {
        const CL_Point top_left(position.x + (i % columns) * cell.width, position.y + (i / columns) * cell.height);
        add_frame(image, CL_Rect(top_left, cell), delay_ms);
    }
}

bool CL_Sprite::is_null() const { return !impl_ || impl_->frames.empty(); }
int CL_Sprite::get_frame_count() const { return impl_ ? int(impl_->frames.size()) : 0; }
int CL_Sprite::get_current_frame() const { return impl_ ? impl_->current : 0; }

void CL_Sprite::set_frame(int frame)
{
    // Jumping restarts the frame's time but leaves a finished animation finished.
    if (frame < 0 || frame >= get_frame_count()) return;
    impl_->current = frame;
    impl_->time_in_frame = 0;
}

int CL_Sprite::get_frame_delay(int frame) const
{
    if (frame < 0 || frame >= get_frame_count()) return 0;
    return impl_->frames[size_t(frame)].delay_ms;
}

void CL_Sprite::set_frame_delay(int frame, int delay_ms)
{
    if (frame < 0 || frame >= get_frame_count()) return;
    impl_->frames[size_t(frame)].delay_ms = std::max(delay_ms, 1);
}

void CL_Sprite::set_delay(int delay_ms)
{
    for (int i = 0; i < get_frame_count(); ++i) set_frame_delay(i, delay_ms);
}

void CL_Sprite::set_frame_offset(int frame, const CL_Point& offset)
{
    if (frame < 0 || frame >= get_frame_count()) return;
    impl_->frames[size_t(frame)].offset = offset;
}

CL_Point CL_Sprite::get_frame_offset(int frame) const
{
    if (frame < 0 || frame >= get_frame_count()) return {};
    return impl_->frames[size_t(frame)].offset;
}

CL_Size CL_Sprite::get_frame_size(int frame) const
{
    if (frame < 0 || frame >= get_frame_count()) return {};
    return impl_->frames[size_t(frame)].source.get_size();
}

int CL_Sprite::get_width() const { return get_size().width; }
int CL_Sprite::get_height() const { return get_size().height; }
CL_Size CL_Sprite::get_size() const { return get_frame_size(get_current_frame()); }

void CL_Sprite::set_play_loop(bool loop) { state().loop = loop; }
bool CL_Sprite::is_play_loop() const { return impl_ ? impl_->loop : true; }
void CL_Sprite::set_play_pingpong(bool pingpong) { state().pingpong = pingpong; }
bool CL_Sprite::is_play_pingpong() const { return impl_ && impl_->pingpong; }

void CL_Sprite::set_play_backward(bool backward)
{
    // Only the direction changes here; the current frame stays until restart().
    state().backward = backward;
    impl_->direction = backward ? -1 : 1;
}

void CL_Sprite::set_show_on_finish(ShowOnFinish show) { state().show_on_finish = show; }
CL_Sprite::ShowOnFinish CL_Sprite::get_show_on_finish() const { return impl_ ? impl_->show_on_finish : show_blank; }

void CL_Sprite::set_alignment(CL_Origin origin, int x, int y)
{
    state().alignment_origin = origin;
    impl_->alignment_offset = {x, y};
}

void CL_Sprite::get_alignment(CL_Origin& origin, int& x, int& y) const
{
    origin = impl_ ? impl_->alignment_origin : origin_top_left;
    x = impl_ ? impl_->alignment_offset.x : 0;
    y = impl_ ? impl_->alignment_offset.y : 0;
}

void CL_Sprite::set_hotspot(CL_Origin origin, int x, int y)
{
    state().hotspot_origin = origin;
    impl_->hotspot_offset = {x, y};
}

void CL_Sprite::get_hotspot(CL_Origin& origin, int& x, int& y) const
{
    origin = impl_ ? impl_->hotspot_origin : origin_top_left;
    x = impl_ ? impl_->hotspot_offset.x : 0;
    y = impl_ ? impl_->hotspot_offset.y : 0;
}

// Alpha is held in 0..1, so 1.5 is stored as 1.
void CL_Sprite::set_alpha(float alpha) { state().alpha = std::clamp(alpha, 0.0f, 1.0f); }
float CL_Sprite::get_alpha() const { return impl_ ? impl_->alpha : 1.0f; }

void CL_Sprite::update(int elapsed_ms)
{
    if (is_null()) return;
    // The finished handler may delete the sprite's owner: the animation state outlives it.
    const std::shared_ptr<Impl> keep = impl_;
    Impl& s = *keep;
    const unsigned int now = CL_System::get_time();
    // Unsigned subtraction keeps the elapsed time right across a 32-bit wrap of the clock.
    if (elapsed_ms < 0) elapsed_ms = int(now - s.last_update);
    s.last_update = now;
    if (s.finished || elapsed_ms <= 0) return;

    int cycle = 0;
    // Every delay is at least 1, so the cycle is never zero for a sprite with frames.
    for (const Frame& frame : s.frames) cycle += frame.delay_ms;
    s.time_in_frame += elapsed_ms;
    // A looping animation repeats itself; a long pause must not cost one step per frame.
    if (s.loop && s.time_in_frame > 2 * cycle) s.time_in_frame = s.time_in_frame % (2 * cycle);
    // Whole multiples of twice the cycle were dropped above, which keeps the phase of a plain loop
    // and of a pingpong round trip: delays 100 and 100 give cycle 200, so 1000 ms becomes 1000 %
    // 400 = 200 and this loop takes two steps. finish() can end it early.
    while (!s.finished && s.time_in_frame >= s.frames[size_t(s.current)].delay_ms) {
        s.time_in_frame -= s.frames[size_t(s.current)].delay_ms;
        advance_one_frame();
    }
}

void CL_Sprite::advance_one_frame()
{
    Impl& s = *impl_;
    const int count = int(s.frames.size());
    const int next = s.current + s.direction;
    if (next >= 0 && next < count) {
        s.current = next;
        return;
    }
    // Without looping, pingpong turns only once, so three frames play 0, 1, 2, 1, 0 and then
    // finish; a single frame cannot turn, since stepping back would leave the range.
    if (s.pingpong && (s.loop || !s.bounced) && count > 1) {
        s.bounced = true;
        s.direction = -s.direction;
        s.current += s.direction;
        return;
    }
    if (s.loop) {
        // A plain loop wraps to the starting end for its direction.
        s.current = s.direction > 0 ? 0 : count - 1;
        return;
    }
    finish();
}

void CL_Sprite::restart()
{
    if (!impl_) return;
    Impl& s = *impl_;
    s.direction = s.backward ? -1 : 1;
    // max keeps index 0 for a sprite without frames.
    s.current = s.backward ? std::max(int(s.frames.size()) - 1, 0) : 0;
    s.time_in_frame = 0;
    s.bounced = false;
    s.finished = false;
    s.last_update = CL_System::get_time();
}

void CL_Sprite::finish()
{
    // A second call returns here, so the signal fires once per run until restart().
    if (is_null() || impl_->finished) return;
    const std::shared_ptr<Impl> keep = impl_;
    Impl& s = *keep;
    s.finished = true;
    s.time_in_frame = 0;
    // The first frame is the one a run starts from, the last when playing backward;
    // show_last_frame keeps current as it is.
    if (s.show_on_finish == show_first_frame) s.current = s.backward ? int(s.frames.size()) - 1 : 0;
    // The last frame shown is where the animation stopped.
    s.finished_signal.invoke();
}

bool CL_Sprite::is_finished() const { return impl_ && impl_->finished; }
// Goes through state(), so connecting to a sprite without state creates it.
CL_Signal_v0& CL_Sprite::sig_animation_finished() { return state().finished_signal; }

bool CL_Sprite::frame_drawable() const
{
    // Nothing is drawn for a sprite without frames, a fully transparent one, or a finished one set
    // to show_blank.
    if (is_null() || impl_->alpha <= 0.0f) return false;
    return !(impl_->finished && impl_->show_on_finish == show_blank);
}

void CL_Sprite::draw_frame(CL_GraphicContext& gc, const CL_Rect& destination) const
{
    const Frame& frame = impl_->frames[size_t(impl_->current)];
    // The sprite alpha multiplies the image's own, so 0.5 and 0.4 draw at 0.2; the image's alpha
    // is put back afterwards.
    const float image_alpha = frame.image.get_alpha();
    CL_Image image = frame.image;
    image.set_alpha(image_alpha * impl_->alpha);
    image.draw(gc, frame.source, destination.translated(frame.offset));
    image.set_alpha(image_alpha);
}

void CL_Sprite::draw(CL_GraphicContext& gc, float x, float y) const
{
    if (!frame_drawable()) return;
    const CL_Size size = get_size();
    // With origin point (16, 16), alignment offset 0 and x 100, left is 84; results are truncated
    // to int.
    const CL_Pointf origin = CL_OriginPoint(impl_->alignment_origin, size);
    const int left = int(x + float(impl_->alignment_offset.x) - origin.x);
    const int top = int(y + float(impl_->alignment_offset.y) - origin.y);
    draw_frame(gc, CL_Rect(CL_Point(left, top), size));
}

void CL_Sprite::draw(CL_GraphicContext& gc, int x, int y) const
{
    draw(gc, float(x), float(y));
}

void CL_Sprite::draw(CL_GraphicContext& gc, const CL_Rectf& destination) const
{
    if (!frame_drawable()) return;
    // Only the alignment origin, taken on the destination's size, shifts the rectangle; the
    // alignment offset is not used here.
    const CL_Pointf origin = CL_OriginPoint(impl_->alignment_origin, destination.get_size());
    const int left = int(destination.left - origin.x);
    const int top = int(destination.top - origin.y);
    draw_frame(gc, CL_Rect(CL_Point(left, top), CL_Size(int(destination.get_width()), int(destination.get_height()))));
}

void CL_Sprite::draw(CL_GraphicContext& gc, const CL_Rect& destination) const
{
    draw(gc, CL_Rectf(destination));
}
