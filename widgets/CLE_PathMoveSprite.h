#pragma once

#include <memory>
#include <vector>

#include "cl/CL_Callback.h"
#include "cl/CL_Point.h"

class CL_GUIComponent;

// Slides a component along a straight line, one step per Update from the frame tick: the
// gift pictures flying between seats. It is no component itself and does not own the one it
// moves; a moved component deleted by someone else simply ends the slide.
class CLE_PathMoveSprite {
public:
    using FinishedCallback = CL_Callback_v1<CLE_PathMoveSprite*>;

    enum Mode {
        // start + (end - start) x step / steps.
        Interpolated = 0,
        // A list of points a step length apart, ending on the end.
        PointList = 1,
    };

    explicit CLE_PathMoveSprite(CL_GUIComponent* moved);
    ~CLE_PathMoveSprite();
    CLE_PathMoveSprite(const CLE_PathMoveSprite&) = delete;
    CLE_PathMoveSprite& operator=(const CLE_PathMoveSprite&) = delete;

    // Stops the slide. A step length that is not positive, or an unknown mode, leaves the
    // mover with nothing to do.
    void SetPath(const CL_Pointf& start, const CL_Pointf& end, float stepLength, int mode);
    // Each hold keeps the mover at the end for one more update before it finishes; without
    // staying at the end the component is hidden when it finishes.
    void Start(int holdCount, bool restart, bool stayAtEnd);
    void Update();

    bool IsRunning() const { return running_; }
    int GetStep() const { return step_; }
    int GetSteps() const { return steps_; }
    const std::vector<CL_Pointf>& GetPoints() const { return points_; }
    CL_Pointf GetCurrentPosition() const { return current_; }
    CL_GUIComponent* GetMovedComponent() const { return moved_; }

    FinishedCallback& FuncMoveFinished() { return finished_; }

private:
    // Whether the update goes on to place the component.
    bool AdvanceInterpolated();
    bool AdvancePointList();
    // False when the finished callback deleted the mover.
    bool UseHoldOrFinish();
    void PlaceMoved();

    CL_GUIComponent* moved_;
    std::weak_ptr<void> movedLife_;
    int mode_ = -1;
    std::vector<CL_Pointf> points_;
    int step_ = 0;
    bool running_ = false;
    int holdCount_ = 0;
    bool stayAtEnd_ = false;
    CL_Pointf start_;
    CL_Pointf end_;
    CL_Pointf current_;
    int steps_ = 1;
    FinishedCallback finished_;
    // Expires with the mover, for a finished callback that deletes it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
