#include "view/CLE_FloatScore.h"

#include "view/TableTextDrawing.h"
#include "widgets/CLE_ImageLoader.h"
#include "widgets/CLE_Notify.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

int DecimalDigits(int value)
{
    long long magnitude = std::llabs(static_cast<long long>(value));
    int digits = 0;
    for (; magnitude != 0; magnitude /= 10)
        ++digits;
    return digits;
}

} // namespace

CLE_FloatScore::CLE_FloatScore(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("CLE_FloatScore");
    set_class_name("CLE_FloatScore");
    func_render().set(this, &CLE_FloatScore::OnRender);
}

bool CLE_FloatScore::LoadImage(const std::string& name)
{
    return CLE_ImageLoader::Load(*this, name, strip_);
}

// The widget holds a cell for the sign and one for each digit (only the digit for 0), each
// an eleventh of the strip: a little wider than the twelve cells the strip draws, so the
// number never touches the widget's edge.
bool CLE_FloatScore::Show(int value, const CL_Pointf& point)
{
    if (strip_.is_null())
        return false;
    value_ = value;
    alpha_ = StartAlpha;
    const int cellWidth = strip_.get_width() / WidgetCellsPerStrip;
    const auto width = static_cast<std::uint16_t>(cellWidth * (DecimalDigits(value) + 1));
    set_geometry(CL_Rect(get_geometry().get_top_left(), CL_Size(width, strip_.get_height())));
    position_ = CL_Pointf(point.x - static_cast<float>(width) / 2.0f, point.y);
    Place();
    set_visible(true, false);
    request_repaint();
    return true;
}

bool CLE_FloatScore::Update()
{
    if (!is_visible())
        return false;
    alpha_ += alphaStep_;
    if (alpha_ > 0) {
        position_.y -= rise_;
        Place();
        return true;
    }
    set_visible(false, false);
    CLE_Notify(finished_, this);
    return false;
}

void CLE_FloatScore::Place()
{
    const CL_Point corner(static_cast<int>(std::floor(position_.x)), static_cast<int>(std::floor(position_.y)));
    if (corner != get_geometry().get_top_left())
        set_geometry(CL_Rect(corner, get_size()));
    request_repaint();
}

void CLE_FloatScore::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    if (strip_.is_null())
        return;
    strip_.set_alpha(static_cast<float>(std::min(alpha_, 255)) / 255.0f);
    DrawDigitStrip(gc, strip_, 0, 0, value_, value_ != 0, 0);
}
