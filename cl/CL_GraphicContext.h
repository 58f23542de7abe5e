#pragma once

#include <memory>
#include <vector>

#include "cl/CL_Point.h"
#include "cl/CL_Rect.h"

class QImage;
class QPainter;

// Drawing target of the library: a QPainter on an image, with a stack of clip rectangles
// and a stack of translations. Clip rectangles are given in the current translated
// coordinates and each one pushed is cut down to the one below it.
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
    QPainter& painter();
    // Ends painting so the target image can be read, resized or replaced.
    void end_painting();
    void set_target(QImage* target);
    QImage* get_target() const { return target_; }

private:
    void apply_state();

    QImage* target_;
    std::unique_ptr<QPainter> painter_;
    std::vector<CL_Rect> clips_;
    std::vector<CL_Point> translations_;
    bool state_changed_ = true;
};
