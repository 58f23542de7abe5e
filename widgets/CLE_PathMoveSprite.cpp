/*
 * Moves a component from a start point to an end point, one position per Update. SetPath prepares
 * either a step count or a list of points, and Start arms the run with a number of holds. At the
 * end, the holds are used up one per update. After that the mover stops, hides the component
 * unless it stays at the end, and calls the finished callback. If either the mover or the
 * component is deleted, the run ends without touching it.
 */
#include "widgets/CLE_PathMoveSprite.h"

#include "cl/CL_GUIComponent.h"
#include "widgets/CLE_Notify.h"
#include "widgets/CLE_Placement.h"

#include <cmath>

namespace {

float Distance(const CL_Pointf& from, const CL_Pointf& to)
{
    return std::hypot(to.x - from.x, to.y - from.y);
}

CL_Pointf Scaled(const CL_Pointf& vector, float factor)
{
    return {vector.x * factor, vector.y * factor};
}

} // namespace

CLE_PathMoveSprite::CLE_PathMoveSprite(CL_GUIComponent* moved)
    : moved_(moved)
{
    if (moved_ != nullptr)
        movedLife_ = moved_->get_life_token();
}

CLE_PathMoveSprite::~CLE_PathMoveSprite() = default;

void CLE_PathMoveSprite::SetPath(const CL_Pointf& start, const CL_Pointf& end, float stepLength, int mode)
{
    running_ = false;
    points_.clear();
    mode_ = -1;
    if (!(stepLength > 0.0f) || (mode != Interpolated && mode != PointList))
        return;
    mode_ = mode;
    start_ = start;
    end_ = end;
    current_ = start;
    // Example: start (0,0), end (30,40) and step length 10 give lengths 5. The interpolated mode
    // then uses 5 steps, and the point list holds (0,0), (6,8), (12,16), (18,24), (24,32) and
    // (30,40).
    const float lengths = Distance(start, end) / stepLength;
    if (mode == Interpolated) {
        step_ = 0;
        // At least one step, so a zero-length path still gets one update, and the fraction in
        // AdvanceInterpolated never divides by zero.
        steps_ = std::max(1, static_cast<int>(lengths));
        return;
    }
    points_.push_back(start);
    // A path shorter than one step goes straight to its end.
    if (lengths > 0.0f) {
        const CL_Pointf unit = Scaled(end - start, 1.0f / lengths);
        // Points sit at whole multiples of the unit, strictly before the end. With lengths 2.5,
        // that is k 1 and 2 followed by the end, so the last gap can be shorter than a step.
        for (int k = 1; static_cast<float>(k) < lengths; ++k)
            points_.push_back(start + Scaled(unit, static_cast<float>(k)));
    }
    points_.push_back(end);
}

void CLE_PathMoveSprite::Start(int holdCount, bool restart, bool stayAtEnd)
{
    holdCount_ = holdCount;
    if (restart)
        step_ = 0;
    // After a SetPath that was rejected, Start leaves the mover stopped.
    running_ = mode_ == Interpolated || mode_ == PointList;
    stayAtEnd_ = stayAtEnd;
}

void CLE_PathMoveSprite::Update()
{
    if (!running_)
        return;
    // A mover built with a null component has an empty token, which counts as expired, so it never
    // moves anything.
    if (movedLife_.expired()) {
        running_ = false;
        return;
    }
    const bool place = mode_ == Interpolated ? AdvanceInterpolated() : AdvancePointList();
    if (place)
        PlaceMoved();
}

bool CLE_PathMoveSprite::AdvanceInterpolated()
{
    ++step_;
    // With 5 steps, updates one to five place the component at fractions 0.2 to 1.0 of the way;
    // the sixth update uses a hold or finishes.
    if (step_ > steps_) {
        if (!UseHoldOrFinish() || !stayAtEnd_)
            return false;
        current_ = end_;
        return true;
    }
    current_ = start_ + Scaled(end_ - start_, static_cast<float>(step_) / static_cast<float>(steps_));
    return true;
}

// At the end of the list the holds are used up one per update, as in the interpolated mode.
bool CLE_PathMoveSprite::AdvancePointList()
{
    if (points_.empty())
        return false;
    const int count = static_cast<int>(points_.size());
    // Step 0 is the start point, so the first update moves to the second point. The step stops at
    // the count, and later updates only use holds.
    if (step_ < count)
        ++step_;
    if (step_ >= count) {
        if (!UseHoldOrFinish() || !stayAtEnd_)
            return false;
        current_ = points_.back();
        return true;
    }
    current_ = points_[static_cast<std::size_t>(step_)];
    return true;
}

bool CLE_PathMoveSprite::UseHoldOrFinish()
{
    if (holdCount_ > 0) {
        --holdCount_;
        return true;
    }
    running_ = false;
    if (!stayAtEnd_ && moved_ != nullptr)
        moved_->set_visible(false, false);
    // The token is copied before the callback, so a callback that deletes the mover is detected
    // without reading the mover's members.
    const std::weak_ptr<int> alive = life_;
    CLE_Notify(finished_, this);
    return !alive.expired() && !movedLife_.expired();
}

void CLE_PathMoveSprite::PlaceMoved()
{
    if (moved_ == nullptr)
        return;
    // Floor rather than truncation keeps negative positions consistent: -0.5 goes to -1, not 0.
    CLE_Placement::MoveTo(*moved_, static_cast<int>(std::floor(current_.x)), static_cast<int>(std::floor(current_.y)));
}
