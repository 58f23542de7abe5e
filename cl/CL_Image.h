#pragma once

#include <memory>
#include <string>

#include "cl/CL_Point.h"
#include "cl/CL_Rect.h"

class QImage;
class CL_GraphicContext;
class CL_ResourceManager;

// A picture, shared by every copy of the handle (the alpha too). Pictures are converted once,
// when decoded, to the format the back buffer blends fastest, so drawing never converts. A
// picture from a file is checked when opened and decoded ahead on other cores when there are
// any, else when first drawn or asked for.
class CL_Image {
public:
    CL_Image();
    // Opens a file (through the game folder's path lookup); throws CL_Exception when the file
    // is missing or not a picture.
    CL_Image(CL_GraphicContext& gc, const std::string& filename);
    // An image resource of a resource manager; throws CL_Exception when there is none.
    CL_Image(CL_GraphicContext& gc, const std::string& resource_id, CL_ResourceManager* resources);
    explicit CL_Image(QImage picture);

    bool is_null() const;
    int get_width() const;
    int get_height() const;
    CL_Size get_size() const;

    // 0 transparent to 1 opaque, applied whenever the picture is drawn.
    void set_alpha(float alpha);
    float get_alpha() const;

    void draw(CL_GraphicContext& gc, int x, int y) const;
    void draw(CL_GraphicContext& gc, float x, float y) const;
    // Part of the picture; stretched without smoothing when the sizes differ.
    void draw(CL_GraphicContext& gc, const CL_Rect& source, const CL_Rect& destination) const;
    void draw(CL_GraphicContext& gc, const CL_Rectf& source, const CL_Rectf& destination) const;
    // The whole picture into the rectangle.
    void draw(CL_GraphicContext& gc, const CL_Rect& destination) const;
    void draw(CL_GraphicContext& gc, const CL_Rectf& destination) const;

    const QImage& get_picture() const;
    // Where drawing `source` unscaled and unfaded surely writes opaque pixels, in `source`'s
    // coordinates: all of it or an opaque core (see CL_AlphaSpans); empty when faded or none.
    CL_Rect get_opaque_core(const CL_Rect& source) const;
    bool operator==(const CL_Image& other) const { return impl_ == other.impl_; }

    // Opens a picture file; a null image when it is missing or its header is no picture's.
    static CL_Image open_file(const std::string& path);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};
