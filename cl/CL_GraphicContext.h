#pragma once

#include <QImage>
#include <memory>
#include <span>
#include <vector>

#include "cl/CL_Point.h"
#include "cl/CL_Rect.h"

class QPainter;
class CL_AlphaSpans;

// Drawing target of the library: a QPainter on an image, with a stack of clip rectangles
// and a stack of translations. Clip rectangles are given in the current translated
// coordinates and each one pushed is cut down to the one below it.
//
// Two drawings are held back so no pixel is written twice for nothing: the clear of a
// repainted area waits for the first drawing, which may cover it with opaque pixels; an
// unscaled picture waits for the next drawing, which may cover part of it (a row of
// overlapping cards). Whatever else draws, through the painter or not, gets them done first.
class CL_GraphicContext {
public:
    explicit CL_GraphicContext(QImage* target = nullptr);
    ~CL_GraphicContext();
    CL_GraphicContext(const CL_GraphicContext&) = delete;
    CL_GraphicContext& operator=(const CL_GraphicContext&) = delete;

    int get_width() const;
    int get_height() const;
    CL_Size get_size() const;

    void push_cliprect(const CL_Rect& rect);
    void pop_cliprect();
    // Replaces the innermost clip rectangle (pushes one when there is none).
    void set_cliprect(const CL_Rect& rect);
    void reset_cliprect();
    // The clip rectangle in the current coordinates; the whole target when none is set.
    CL_Rect get_cliprect() const;

    void push_translate(int x, int y);
    void pop_modelview();
    CL_Point get_translate() const;

    size_t get_cliprect_depth() const { return clips_.size(); }
    size_t get_translate_depth() const { return translations_.size(); }
    // Drops clip rectangles and translations pushed beyond these depths.
    void restore_depths(size_t clips, size_t translations);

    // The painter with the current clip and translation applied; painting starts on demand.
    // Held-back drawings are done first, so take the painter again after any other drawing.
    QPainter& painter();

    // Clears `rect` (target coordinates) to black, unless the next drawing covers it.
    void clear_later(const CL_Rect& rect);
    // What the components still to be painted cover with opaque pixels (target coordinates),
    // told by the GUI manager before each component renders; the rectangles stay alive until
    // the next call.
    void set_covered_later(std::span<const CL_Rect> rects) { covered_later_ = rects; }
    // Draws `picture`, opaque (RGB32), with its top left corner at `destination` (current
    // coordinates) as the bottom of what follows: not where later components cover it. False
    // when the target cannot be written directly; the caller then draws the picture.
    bool draw_background(const QImage& picture, const CL_Point& destination);
    // Does every held-back drawing.
    void flush();
    // The caller is about to cover `rect` (current coordinates, within the clip) with opaque
    // pixels: whatever held-back drawing lies under it is not drawn there.
    void will_cover_opaque(const CL_Rect& rect);

    // Draws `source` of `picture` unscaled at `destination` (current coordinates), writing
    // the target's pixels directly: opaque spans copied, the others blended as the painter
    // blends them. False when the painter's state or the target does not allow it; the
    // caller then draws with the painter. `spans` must stay alive with `picture`.
    bool blit(const QImage& picture, std::shared_ptr<const CL_AlphaSpans> spans, const CL_Rect& source,
              const CL_Point& destination);
    // Ends painting so the target image can be read, resized or replaced.
    void end_painting();
    void set_target(QImage* target);
    QImage* get_target() const { return target_; }

private:
    // A picture's part waiting to be drawn; target coordinates.
    struct HeldBlit {
        QImage picture;
        std::shared_ptr<const CL_AlphaSpans> spans;
        CL_Rect area;       // in the picture
        CL_Point position;  // of the area's top left corner in the target
    };

    void apply_state();
    CL_Rect absolute_clip() const;
    bool can_write_directly() const;
    // `covered` (target coordinates) is about to get opaque pixels.
    void cover(const CL_Rect& covered);
    void paint_held_clear();
    void draw_held_blit(const CL_Rect& hole);

    QImage* target_;
    std::unique_ptr<QPainter> painter_;
    std::vector<CL_Rect> clips_;
    std::vector<CL_Point> translations_;
    bool state_changed_ = true;
    CL_Rect held_clear_;
    std::span<const CL_Rect> covered_later_;
    std::unique_ptr<HeldBlit> held_blit_;
};
