/*
 * Shows one cell of a picture grid, with the component sized to a single cell. SetImage stores the
 * grid and resizes the component, and SetCell picks which cell OnRender copies. The timer, once
 * its owner starts it, hides the flag when it expires.
 */
#include "widgets/CLE_ImageFlag.h"

#include "widgets/CLE_Placement.h"

CLE_ImageFlag::CLE_ImageFlag(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("CLE_ImageFlag");
    // Like an image button, the flag takes the focus and receives double clicks.
    set_focus_policy(focus_local);
    set_double_click_enabled(true);
    func_render().set(this, &CLE_ImageFlag::OnRender);
    timer_.func_expired().set([this] { set_visible(false, false); });
}

void CLE_ImageFlag::SetImage(const CL_Image& picture, int columns, int rows)
{
    picture_ = picture;
    columns_ = columns;
    rows_ = rows;
    // A picture that is null, or a grid with zero columns or rows, gives an empty size here.
    set_geometry(CL_Rect(get_geometry().get_top_left(), CellSize()));
    request_repaint();
}

void CLE_ImageFlag::SetCell(int cell)
{
    cell_ = cell;
    request_repaint();
}

void CLE_ImageFlag::CenterAt(const CL_Point& point)
{
    if (!picture_.is_null())
        CLE_Placement::CenterAt(*this, point.x, point.y);
}

CL_Size CLE_ImageFlag::CellSize() const
{
    if (picture_.is_null() || columns_ <= 0 || rows_ <= 0)
        return {};
    // Integer division drops leftover pixels: a 100 by 30 picture with 3 columns and 1 row gives
    // 33 by 30 cells.
    return {picture_.get_width() / columns_, picture_.get_height() / rows_};
}

void CLE_ImageFlag::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    if (picture_.is_null() || columns_ <= 0 || rows_ <= 0 || cell_ < 0 || cell_ >= columns_ * rows_)
        return;
    const CL_Size size = CellSize();
    // Cell 4 in a 3-column grid sits at column 1, row 1, so the source rectangle starts one cell
    // width across and one cell height down.
    const int left = cell_ % columns_ * size.width;
    const int top = cell_ / columns_ * size.height;
    picture_.draw(gc, CL_Rect(left, top, left + size.width, top + size.height),
                  CL_Rect(0, 0, size.width, size.height));
}
