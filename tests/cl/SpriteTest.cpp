/*
 * Checks CL_Sprite timing and drawing with a three-frame strip. Elapsed time moves frames in loop,
 * once and pingpong modes, and the finished signal and blank display are checked. The library
 * clock can stand in for elapsed time, and per-frame delay, offset and alignment are checked. A
 * Gui window is rendered to read back drawn pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ClTestSupport.h"
#include "cl/CL_Sprite.h"

using cl_test::Gui;
using cl_test::ManualClock;

namespace {

// Indexed by x / 10, so column block 0, 1 or 2 gets the colour of frame 0, 1 or 2.
const QRgb kFrameColours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

// Three 10 x 10 frames in a row, red, green, blue, 100 ms each.
CL_Sprite ThreeFrames()
{
    const QImage strip =
        cl_test::PaintedPicture(30, 10, QImage::Format_ARGB32, [](int x, int) { return kFrameColours[x / 10]; });
    CL_Sprite sprite;
    sprite.add_grid_frames(CL_Image(strip), {0, 0}, {10, 10}, 3, 1, 0, 100);
    return sprite;
}

struct PlayCase {
    const char* name;
    bool loop;
    bool pingpong;
    // Expected current frame after each successive update(100); once finished, the last frame
    // holds.
    std::vector<int> frames_after_each_100ms;
};

class ClSpritePlay : public ::testing::TestWithParam<PlayCase> {};

} // namespace

TEST_P(ClSpritePlay, FramesFollowTheElapsedTime)
{
    const PlayCase& c = GetParam();
    CL_Sprite sprite = ThreeFrames();
    sprite.set_play_loop(c.loop);
    sprite.set_play_pingpong(c.pingpong);
    sprite.set_show_on_finish(CL_Sprite::show_last_frame);
    for (size_t i = 0; i < c.frames_after_each_100ms.size(); ++i) {
        sprite.update(100);
        EXPECT_EQ(sprite.get_current_frame(), c.frames_after_each_100ms[i]) << c.name << " step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ClSpritePlay,
                         ::testing::Values(PlayCase{"loop", true, false, {1, 2, 0, 1, 2, 0}},
                                           PlayCase{"once", false, false, {1, 2, 2, 2}},
                                           PlayCase{"pingpong", true, true, {1, 2, 1, 0, 1, 2}},
                                           PlayCase{"pingpong once", false, true, {1, 2, 1, 0, 0}}),
                         [](const auto& info) {
                             // Test parameter names may hold only letters, digits and underscores,
                             // so "pingpong once" becomes "pingpong_once".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(ClSprite, PlayOnceSignalsFinishedExactlyOnceAndShowsBlank)
{
    Gui gui;
    CL_Sprite sprite = ThreeFrames();
    sprite.set_play_loop(false);
    sprite.set_show_on_finish(CL_Sprite::show_blank);
    int finished = 0;
    CL_Slot slot = sprite.sig_animation_finished().connect([&] { ++finished; });
    gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) { sprite.draw(gc, 0, 0); });

    // 250 ms lands inside the third frame (200 to 300), so it shows blue and nothing has finished
    // yet.
    sprite.update(250);
    gui.root->request_repaint();
    gui.manager.render_windows();
    EXPECT_EQ(gui.pixel(5, 5), kFrameColours[2]);
    EXPECT_EQ(finished, 0);

    // The first call reaches the end at 300 ms; the extra 1000 ms must not signal again.
    sprite.update(50);
    sprite.update(1000);
    EXPECT_TRUE(sprite.is_finished());
    EXPECT_EQ(finished, 1);
    gui.root->request_repaint();
    gui.manager.render_windows();
    EXPECT_EQ(gui.pixel(5, 5), qRgb(0, 0, 0));

    // Restarting rearms the signal, so another full run raises the count to 2.
    sprite.restart();
    sprite.update(300);
    EXPECT_EQ(finished, 2);
}

TEST(ClSprite, FinishedHandlerMayDeleteTheSpritesOwner)
{
    struct Owner {
        CL_Sprite sprite = ThreeFrames();
        CL_Slot slot;
    };
    auto* owner = new Owner;
    owner->sprite.set_play_loop(false);
    int finished = 0;
    // The handler destroys the sprite and the slot while the signal is being sent; update must not
    // touch either afterwards.
    owner->slot = owner->sprite.sig_animation_finished().connect([&] {
        ++finished;
        delete owner;
        owner = nullptr;
    });
    owner->sprite.update(1000);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(owner, nullptr);
}

TEST(ClSprite, UpdateWithoutElapsedTimeReadsTheLibraryClock)
{
    ManualClock clock;
    CL_Sprite sprite = ThreeFrames();
    sprite.restart();
    clock.advance(150);
    // Both -1 and no argument read the manual clock: 150 ms gives frame 1, and 210 ms in total
    // gives frame 2.
    sprite.update(-1);
    EXPECT_EQ(sprite.get_current_frame(), 1);
    clock.advance(60);
    sprite.update();
    EXPECT_EQ(sprite.get_current_frame(), 2);
}

TEST(ClSprite, PerFrameDelayAndOffset)
{
    Gui gui;
    CL_Sprite sprite = ThreeFrames();
    sprite.set_frame_delay(0, 300);
    sprite.set_frame_offset(1, {5, 0});
    // Frame 0 now lasts 300 ms, so 299 ms stays on it and one more moves on.
    sprite.update(299);
    EXPECT_EQ(sprite.get_current_frame(), 0);
    sprite.update(1);
    EXPECT_EQ(sprite.get_current_frame(), 1);
    gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) { sprite.draw(gc, 0, 0); });
    gui.manager.render_windows();
    // The {5,0} offset draws frame 1 over x 5..14, leaving x 2 as background.
    EXPECT_EQ(gui.pixel(2, 5), qRgb(0, 0, 0));
    EXPECT_EQ(gui.pixel(6, 5), kFrameColours[1]);
}

TEST(ClSprite, AlignmentPlacesTheOriginPointAtThePosition)
{
    Gui gui;
    CL_Sprite sprite = ThreeFrames();
    sprite.set_alignment(origin_center, 2, 0);
    gui.root->func_render().set([&](CL_GraphicContext& gc, const CL_Rect&) { sprite.draw(gc, 50, 50); });
    gui.manager.render_windows();
    // The 10 x 10 frame is centred on (52, 50): it covers x 47..56 and y 45..54.
    EXPECT_EQ(gui.pixel(47, 45), kFrameColours[0]);
    EXPECT_EQ(gui.pixel(56, 54), kFrameColours[0]);
    EXPECT_EQ(gui.pixel(46, 45), qRgb(0, 0, 0));
    EXPECT_EQ(gui.pixel(57, 54), qRgb(0, 0, 0));
}

TEST(ClSprite, CopiesShareTheAnimation)
{
    CL_Sprite sprite = ThreeFrames();
    CL_Sprite copy = sprite;
    // Advancing the copy moves the original too, unlike two sprites built from one resource.
    copy.update(100);
    EXPECT_EQ(sprite.get_current_frame(), 1);
}
