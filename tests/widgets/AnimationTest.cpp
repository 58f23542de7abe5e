// The frame animation and the path mover over injected time: which frame shows after how
// many milliseconds, where the moved component stands after each update, that the end is
// reported once, and that an owner may delete either from inside that report.
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_PathMoveSprite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/cl/ClTestSupport.h"
#include "tests/widgets/WidgetTestBed.h"

using widgets_test::CellColour;
using widgets_test::CellSheet;
using widgets_test::TableBed;

namespace {

// The size of each frame cut from the sheet by FourFrames.
constexpr CL_Size Frame(20, 10);

// Four frames of 20 x 10 in a row, frame f coloured CellColour(f, 0), 100 ms each.
CL_Sprite FourFrames(bool loop, CL_Sprite::ShowOnFinish onFinish = CL_Sprite::show_blank)
{
    CL_Sprite sprite;
    // The sheet is cut from (0, 0) into four columns and one row with no gap between cells.
    sprite.add_grid_frames(CL_Image(CellSheet(4, 1, Frame)), {0, 0}, Frame, 4, 1, 0, 100);
    sprite.set_play_loop(loop);
    sprite.set_show_on_finish(onFinish);
    return sprite;
}

// One row of the timing table; steps and frames have the same length and are compared entry by
// entry.
struct FrameCase {
    const char* name;
    bool loop;
    // Elapsed milliseconds given to each update.
    std::vector<int> steps;
    // The frame shown after each update.
    std::vector<int> frames;
    // How many times the finished callback ran over all the steps.
    int finishedReports;
    // The callback hides the widget, so this is false exactly where an end was reported.
    bool visibleAtEnd;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const FrameCase& c)
{
    return out << c.name;
}

class AniFrameTiming : public testing::TestWithParam<FrameCase> {};

TEST_P(AniFrameTiming, ShowsTheFrameDueAndReportsTheEndOnce)
{
    const FrameCase& c = GetParam();
    TableBed bed;
    auto* animation = new CLE_AniFrame(bed.root);
    animation->SetSprite(FourFrames(c.loop));
    int reports = 0;
    // The callback checks that it got this widget, counts the report and hides the widget, so the
    // visibility check shows whether the end was reached.
    animation->FuncFinished().set([&](CLE_AniFrame* finished) {
        EXPECT_EQ(finished, animation);
        ++reports;
        finished->set_visible(false);
    });
    // Restarting before the first update makes frame 0 current at elapsed time zero.
    animation->ShowAndReStart();
    std::vector<int> frames;
    for (int step : c.steps) {
        animation->Update(step);
        // The frame is sampled after every update, so frames gets one entry per step.
        frames.push_back(animation->GetSprite().get_current_frame());
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(reports, c.finishedReports);
    EXPECT_EQ(animation->is_visible(), c.visibleAtEnd);
}

// Traced on 100 ms frames: 99 ms still shows frame 0, and 100 ms in total shows frame 1. A single
// 250 ms tick goes from frame 0 straight to frame 2. Looping, 1350 ms in total is 13 whole frames,
// and 13 mod 4 gives frame 1. Without looping, 400 ms passes the last frame's end, so the report
// comes on the first update and frame 3 stays current.
INSTANTIATE_TEST_SUITE_P(
    Cases, AniFrameTiming,
    testing::Values(
        FrameCase{"EachFrameLastsItsDelay", false, {99, 1, 100, 50, 50}, {0, 1, 2, 2, 3}, 0, true},
        FrameCase{"TheEndIsReportedOnceAfterTheLastFrame", false, {400, 100, 1000}, {3, 3, 3}, 1, false},
        FrameCase{"ALongTickSkipsFrames", false, {250, 100}, {2, 3}, 0, true},
        FrameCase{"ALoopStartsAgainAndNeverEnds", true, {300, 100, 150, 800}, {3, 0, 1, 1}, 0, true},
        FrameCase{"NoTimeNoChange", false, {0, 0}, {0, 0}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AniFrame, TheLibraryClockDrivesAnUpdateWithoutElapsedTime)
{
    // With Update(-1) the elapsed time comes from the library clock rather than the argument.
    cl_test::ManualClock clock;
    TableBed bed;
    auto* animation = new CLE_AniFrame(bed.root);
    animation->SetSprite(FourFrames(true));
    animation->ShowAndReStart();
    animation->Update(-1);
    // The first Update(-1) comes before the clock moves, so only the 250 ms advanced here can
    // account for frame 2.
    clock.advance(250);
    animation->Update(-1);
    EXPECT_EQ(animation->GetSprite().get_current_frame(), 2);
}

// Without a finished callback the sprite's own setting decides whether the widget stays.
TEST(AniFrame, WithoutCallbackOnlyABlankEndHidesIt)
{
    TableBed bed;
    // Each setting gets its own widget; 1000 ms runs the non-looping sprite well past its 400 ms.
    for (const auto& [onFinish, visible] : {std::pair{CL_Sprite::show_blank, false},
                                           std::pair{CL_Sprite::show_last_frame, true}}) {
        auto* animation = new CLE_AniFrame(bed.root);
        animation->SetSprite(FourFrames(false, onFinish));
        animation->ShowAndReStart();
        animation->Update(1000);
        EXPECT_EQ(animation->is_visible(), visible);
        // Restarting after the end shows the widget again and rewinds it to frame 0.
        animation->ShowAndReStart();
        EXPECT_TRUE(animation->is_visible());
        EXPECT_EQ(animation->GetSprite().get_current_frame(), 0);
    }
}

TEST(AniFrame, AMissingSpriteLeavesItEmptyAndInert)
{
    TableBed bed;
    auto* animation = new CLE_AniFrame(bed.root);
    // The widget is hidden first, so the final check shows that ShowAndReStart does not show a
    // widget that has no sprite.
    animation->set_visible(false);
    EXPECT_FALSE(animation->LoadSprite(bed.display.get_gc(), "NoSuchSprite", &bed.resources));
    EXPECT_FALSE(animation->HasSprite());
    animation->ShowAndReStart();
    animation->Update(100);
    EXPECT_FALSE(animation->is_visible());
}

struct OffsetCase {
    CL_Origin origin;
    CL_Point alignment;
    CL_Pointf offset;
};

// On a 100 x 60 widget.
TEST(AniFrame, TheDrawOffsetPlacesTheAlignmentPointSoTheSpriteFillsTheWidget)
{
    // The widget takes the sprite's 100 x 60 size. The expected offset is the origin's anchor
    // point (0, 50 or 100 across, 0, 30 or 60 down) plus the alignment offset. For example,
    // top_center with (3, 0) gives 50 + 3 = 53, and center_right with (-1, -1) gives (99, 29).
    const OffsetCase cases[] = {
        {origin_top_left, {0, 0}, {0, 0}},         {origin_top_center, {3, 0}, {53, 0}},
        {origin_top_right, {0, 2}, {100, 2}},      {origin_center_left, {0, 0}, {0, 30}},
        {origin_center, {0, 0}, {50, 30}},         {origin_center_right, {-1, -1}, {99, 29}},
        {origin_bottom_left, {0, 0}, {0, 60}},     {origin_bottom_center, {0, 0}, {50, 60}},
        {origin_bottom_right, {0, 0}, {100, 60}},
    };
    TableBed bed;
    for (const OffsetCase& c : cases) {
        auto* animation = new CLE_AniFrame(bed.root);
        CL_Sprite sprite;
        sprite.add_frame(CL_Image(cl_test::SolidPicture(100, 60, qRgb(200, 0, 0))), 100);
        sprite.set_alignment(c.origin, c.alignment.x, c.alignment.y);
        animation->SetSprite(sprite);
        EXPECT_EQ(animation->get_size(), CL_Size(100, 60));
        EXPECT_EQ(animation->GetDrawOffset(), c.offset) << c.origin;
        // Each pass creates a widget under the root, so it is deleted before the next one.
        delete animation;
    }
}

TEST(AniFrame, ACentredSpriteFillsItsWidgetOnTheTable)
{
    TableBed bed;
    auto* animation = new CLE_AniFrame(bed.root);
    CL_Sprite sprite;
    sprite.add_frame(CL_Image(cl_test::SolidPicture(100, 60, qRgb(200, 0, 0))), 100);
    sprite.set_alignment(origin_center);
    animation->SetSprite(sprite);
    // Centring the 100 x 60 widget on (110, 80) puts its top-left at (60, 50), so red must cover
    // (60, 50) through (159, 109) and stop just outside.
    animation->CenterAt(110, 80);
    animation->ShowAndReStart();
    const QRgb red = qRgb(200, 0, 0);
    EXPECT_EQ(bed.Pixel(60, 50), red);
    EXPECT_EQ(bed.Pixel(159, 109), red);
    EXPECT_NE(bed.Pixel(59, 50), red);
    EXPECT_NE(bed.Pixel(160, 110), red);
}

TEST(AniFrame, AnOwnerMayDeleteItFromTheEndReport)
{
    TableBed bed;
    auto* animation = new CLE_AniFrame(bed.root);
    const CL_Sprite sprite = FourFrames(false);
    animation->SetSprite(sprite);
    int reports = 0;
    // The callback deletes the widget inside the report, so Update must not touch it afterwards.
    animation->FuncFinished().set([&reports](CLE_AniFrame* finished) {
        ++reports;
        delete finished;
    });
    animation->ShowAndReStart();
    animation->Update(1000);
    EXPECT_EQ(reports, 1);
    // The deleted widget has left its parent's list of children.
    EXPECT_TRUE(bed.root->get_child_components().empty());
    // The shared sprite outlives the widget; its end no longer reaches the dead one.
    CL_Sprite copy = sprite;
    // Restarting and then running 1000 ms takes the copy past its last frame, which is what would
    // raise a report.
    copy.restart();
    copy.update(1000);
    EXPECT_EQ(reports, 1);
}

// Path mover ---------------------------------------------------------------------------

struct PathCase {
    const char* name;
    CL_Pointf start;
    CL_Pointf end;
    float stepLength;
    // Passed to SetPath as a plain int; the table uses 0, 1 and the unknown value 2.
    int mode;
    // Extra updates spent at the end before the end is reported.
    int holds;
    // Whether the component stays visible at the end instead of being hidden.
    bool stay;
    // The moved component's left edge after each update, -1 once hidden.
    std::vector<int> lefts;
    // The update (1-based) at which the end was reported, 0 for never.
    int finishedAt;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c)
{
    return out << c.name;
}

class PathMoveTiming : public testing::TestWithParam<PathCase> {};

TEST_P(PathMoveTiming, MovesStepByStepThenHoldsAndFinishesOnce)
{
    const PathCase& c = GetParam();
    TableBed bed;
    auto* moved = new CL_GUIComponent(bed.root);
    // Before any move the left edge reads 500, and the final size check shows that moving keeps
    // the 20 x 10 size.
    moved->set_geometry(CL_Rect(500, 300, 520, 310));
    CLE_PathMoveSprite mover(moved);
    int finishedAt = 0;
    int update = 0;
    // The callback fails if it runs twice, and it records the number of the update during which it
    // ran.
    mover.FuncMoveFinished().set([&](CLE_PathMoveSprite* finished) {
        EXPECT_EQ(finished, &mover);
        EXPECT_EQ(finishedAt, 0);
        finishedAt = update;
    });
    mover.SetPath(c.start, c.end, c.stepLength, c.mode);
    // The middle argument is true in every case of this table.
    mover.Start(c.holds, true, c.stay);
    std::vector<int> lefts;
    for (update = 1; update <= static_cast<int>(c.lefts.size()); ++update) {
        mover.Update();
        lefts.push_back(moved->is_visible() ? moved->get_geometry().left : -1);
    }
    EXPECT_EQ(lefts, c.lefts);
    EXPECT_EQ(finishedAt, c.finishedAt);
    EXPECT_EQ(moved->get_size(), CL_Size(20, 10));
}

// Traced: a 100 long path with steps of 50 takes two updates, to 50 and then 100; the third
// reports the end and hides the component. A path of 130 still takes two steps, each 130 / 2 = 65
// long. For -101 the halfway point -50.5 is rounded down to -51. With mode 1, a path of 120 takes
// three placing updates, to 50, 100 and 120, before the report. An unknown mode or a step length
// of 0 never moves the component from 500 and never reports.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathMoveTiming,
    testing::Values(
        PathCase{"TwoStepsThenHidden", {0, 0}, {100, 0}, 50, 0, 0, false, {50, 100, -1, -1}, 3},
        PathCase{"AHoldAddsOneUpdateAtTheEnd", {0, 0}, {100, 0}, 50, 0, 1, false, {50, 100, 100, -1, -1}, 4},
        PathCase{"StayingKeepsItAtTheEnd", {0, 0}, {100, 0}, 50, 0, 0, true, {50, 100, 100, 100}, 3},
        PathCase{"AShortPathIsOneStep", {10, 0}, {40, 0}, 50, 0, 0, false, {40, -1}, 2},
        PathCase{"StepsAreTheWholeLengthsRoundedDown", {0, 0}, {130, 0}, 50, 0, 0, false, {65, 130, -1}, 3},
        PathCase{"PositionsAreRoundedDown", {0, 0}, {-101, 0}, 50, 0, 0, false, {-51, -101, -1}, 3},
        PathCase{"APointListEndsOnTheEnd", {0, 0}, {120, 0}, 50, 1, 0, false, {50, 100, 120, -1, -1}, 4},
        PathCase{"APointListHoldsAtItsEndToo", {0, 0}, {100, 0}, 50, 1, 1, false, {50, 100, 100, -1, -1}, 4},
        PathCase{"AZeroLengthPointListGoesToItsEnd", {7, 0}, {7, 0}, 50, 1, 0, true, {7, 7}, 2},
        PathCase{"AnUnknownModeDoesNothing", {0, 0}, {100, 0}, 50, 2, 0, false, {500, 500}, 0},
        PathCase{"AStepLengthOfZeroDoesNothing", {0, 0}, {100, 0}, 0, 0, 0, false, {500, 500}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The table flies gift pictures with a step length of 50, one hold and no staying.
TEST(PathMove, ADiagonalFlightInterpolatesBothAxes)
{
    TableBed bed;
    auto* moved = new CL_GUIComponent(bed.root);
    CLE_PathMoveSprite mover(moved);
    // The path is sqrt(120² + 160²) = 200 long, so steps of 50 make 4 steps, and the first goes a
    // quarter of the way, to (30, 40).
    mover.SetPath({0, 0}, {120, 160}, 50, CLE_PathMoveSprite::Interpolated);
    EXPECT_EQ(mover.GetSteps(), 4);
    mover.Start(1, false, false);
    mover.Update();
    EXPECT_EQ(moved->get_geometry().get_top_left(), CL_Point(30, 40));
    mover.Update();
    mover.Update();
    mover.Update();
    EXPECT_EQ(moved->get_geometry().get_top_left(), CL_Point(120, 160));
}

TEST(PathMove, ARestartedFlightBeginsAgainFromTheFirstStep)
{
    TableBed bed;
    auto* moved = new CL_GUIComponent(bed.root);
    CLE_PathMoveSprite mover(moved);
    mover.SetPath({0, 0}, {100, 0}, 50, CLE_PathMoveSprite::Interpolated);
    mover.Start(0, true, false);
    for (int update = 0; update < 3; ++update)
        mover.Update();
    // Three updates run the two steps and the report; without staying the component is then
    // hidden, so the test shows it again.
    EXPECT_FALSE(mover.IsRunning());
    moved->set_visible(true);
    mover.Start(0, true, false);
    // A new Start begins from the first step, at 50, rather than holding at the old end of 100.
    mover.Update();
    EXPECT_EQ(moved->get_geometry().left, 50);
}

TEST(PathMove, TheOwnerMayDeleteTheMoverFromItsEndReport)
{
    TableBed bed;
    auto* moved = new CL_GUIComponent(bed.root);
    // The mover is on the heap here so that the callback can delete it.
    auto* mover = new CLE_PathMoveSprite(moved);
    int reports = 0;
    mover->FuncMoveFinished().set([&reports](CLE_PathMoveSprite* finished) {
        ++reports;
        delete finished;
    });
    mover->SetPath({0, 0}, {100, 0}, 50, CLE_PathMoveSprite::Interpolated);
    // Staying at the end would place the component after the report.
    mover->Start(0, true, true);
    for (int update = 0; update < 3; ++update)
        mover->Update();
    EXPECT_EQ(reports, 1);
    // The component was placed at 100 by the second update, before the report.
    EXPECT_EQ(moved->get_geometry().left, 100);
}

TEST(PathMove, AMovedComponentDeletedMidFlightEndsTheFlightUntouched)
{
    TableBed bed;
    auto* moved = new CL_GUIComponent(bed.root);
    CLE_PathMoveSprite mover(moved);
    int reports = 0;
    mover.FuncMoveFinished().set([&reports](CLE_PathMoveSprite*) { ++reports; });
    mover.SetPath({0, 0}, {200, 0}, 50, CLE_PathMoveSprite::Interpolated);
    mover.Start(0, true, false);
    mover.Update();
    // The component goes away after the first step; the six later updates must end the flight
    // without a report.
    delete moved;
    for (int update = 0; update < 6; ++update)
        mover.Update();
    EXPECT_FALSE(mover.IsRunning());
    EXPECT_EQ(reports, 0);
}

TEST(PathMove, AnEndReportThatDeletesTheMovedComponentStopsThePlacing)
{
    TableBed bed;
    auto* moved = new CL_GUIComponent(bed.root);
    CLE_PathMoveSprite mover(moved);
    // The one-step path finishes on the second update, and the report deletes the component before
    // staying could place it.
    mover.FuncMoveFinished().set([moved](CLE_PathMoveSprite*) { delete moved; });
    mover.SetPath({0, 0}, {50, 0}, 50, CLE_PathMoveSprite::Interpolated);
    mover.Start(0, true, true);
    mover.Update();
    mover.Update();
    EXPECT_TRUE(bed.root->get_child_components().empty());
}

} // namespace
