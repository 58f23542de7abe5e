/*
 * Plays a sprite inside a GUI component. SetSprite or LoadSprite installs the sprite, sizes the
 * widget to it and connects to its finished signal. The owner's calls to Update advance the
 * frames, and a repaint is requested only when the frame or the finished state changes. OnRender
 * draws the sprite at an offset derived from its alignment. When the animation ends, the owner's
 * finished callback is notified; if no callback is set, the widget hides itself when the sprite
 * shows blank on finish.
 */
#include "widgets/CLE_AniFrame.h"

#include "cl/CL_Exception.h"
#include "cl/CL_GraphicContext.h"
#include "cl/CL_ResourceManager.h"
#include "widgets/CLE_DeletionGuard.h"
#include "widgets/CLE_Notify.h"
#include "widgets/CLE_Placement.h"

#include <cmath>

CLE_AniFrame::CLE_AniFrame(CL_GUIComponent* parent)
    : CL_GUIComponent(parent)
{
    set_type_name("CLE_AniFrame");
    func_render().set(this, &CLE_AniFrame::OnRender);
}

void CLE_AniFrame::SetSprite(const CL_Sprite& sprite)
{
    sprite_ = sprite;
    // The old sprite's connection is dropped before any new one is made, so a replaced sprite can
    // no longer call in, and a null sprite stays disconnected.
    finishedSlot_ = CL_Slot();
    if (sprite_.is_null())
        return;
    FitToSprite();
    finishedSlot_ = sprite_.sig_animation_finished().connect(this, &CLE_AniFrame::OnAnimationFinished);
}

bool CLE_AniFrame::LoadSprite(CL_GraphicContext& gc, const std::string& resourceName, CL_ResourceManager* resources)
{
    try {
        SetSprite(CL_Sprite(gc, resourceName, resources));
    } catch (const CL_Exception&) {
        // A missing resource throws. The widget then also drops its old sprite, so HasSprite
        // reports false.
        SetSprite(CL_Sprite());
    }
    return HasSprite();
}

void CLE_AniFrame::ShowAndReStart()
{
    if (sprite_.is_null())
        return;
    sprite_.restart();
    set_visible(true, false);
    request_repaint();
}

// The offset follows the widget's size, so it is derived again whenever that changes.
void CLE_AniFrame::FitToSprite()
{
    if (sprite_.is_null())
        return;
    // The top-left corner is kept and the size is taken from the sprite. The offset is derived
    // again because it depends on the widget's width and height.
    set_geometry(CL_Rect(get_geometry().get_top_left(), sprite_.get_size()));
    DeriveDrawOffset();
    request_repaint();
}

void CLE_AniFrame::DeriveDrawOffset()
{
    CL_Origin origin = origin_top_left;
    int x = 0;
    int y = 0;
    sprite_.get_alignment(origin, x, y);
    const int w = get_width();
    const int h = get_height();
    // Origins are treated as counted row by row, three per row: origin % 3 picks left, centre or
    // right, and origin / 3 picks top, middle or bottom. For example, origin 5 on a 40 by 20
    // widget gives (40, 10) plus the alignment offset.
    const int column = origin % 3;
    const int row = origin / 3;
    const int dx = column == 0 ? 0 : (column == 1 ? w / 2 : w);
    const int dy = row == 0 ? 0 : (row == 1 ? h / 2 : h);
    drawOffset_ = CL_Pointf(static_cast<float>(dx + x), static_cast<float>(dy + y));
}

void CLE_AniFrame::MoveTo(const CL_Point& point)
{
    CLE_Placement::MoveTo(*this, point.x, point.y);
}

void CLE_AniFrame::CenterAt(int x, int y)
{
    CLE_Placement::CenterAt(*this, x, y);
}

void CLE_AniFrame::Update(int elapsedMs)
{
    if (sprite_.is_null())
        return;
    // Frame and finished state are read before the update, so the comparison below can skip the
    // repaint when neither changed.
    const int frame = sprite_.get_current_frame();
    const bool finished = sprite_.is_finished();
    // The sprite's end reaches the owner, who may delete this widget there.
    CLE_DeletionGuard guard(*this);
    sprite_.update(elapsedMs);
    if (guard.Deleted())
        return;
    if (sprite_.get_current_frame() != frame || sprite_.is_finished() != finished)
        request_repaint();
}

void CLE_AniFrame::OnRender(CL_GraphicContext& gc, const CL_Rect&)
{
    if (sprite_.is_null() || !is_visible())
        return;
    // The offset is floored to whole pixels, and the sprite is drawn in a rectangle of the
    // widget's own size.
    const CL_Point at(static_cast<int>(std::floor(drawOffset_.x)), static_cast<int>(std::floor(drawOffset_.y)));
    sprite_.draw(gc, CL_Rect(at, get_size()));
}

void CLE_AniFrame::OnAnimationFinished()
{
    // An owner's callback takes over completely; the hide-on-blank fallback runs only when no
    // callback is set.
    if (!finished_.is_null()) {
        CLE_Notify(finished_, this);
        return;
    }
    if (sprite_.get_show_on_finish() == CL_Sprite::show_blank)
        set_visible(false, false);
}
