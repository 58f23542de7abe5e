/*
 * Checks CL_ToolTip on a test GUI driven by a manual clock. A delayed show appears only once the
 * delay has run and CL_KeepAlive::process is called. The shown box lies above all components yet
 * lets hits pass through, hide cancels a pending show, and the tip outlives its window.
 */
#include <gtest/gtest.h>

#include "ClTestSupport.h"
#include "cl/CL_KeepAlive.h"
#include "cl/CL_ToolTip.h"

using cl_test::Gui;
using cl_test::ManualClock;

TEST(ClToolTip, ShowsAfterItsDelayAboveEverythingAndTakesNoInput)
{
    ManualClock clock;
    Gui gui;
    auto* button = new CL_GUIComponent(gui.root);
    button->set_geometry(CL_Rect(10, 10, 60, 30));
    auto* later = new CL_GUIComponent(gui.root);
    later->set_geometry(CL_Rect(0, 0, 200, 100));
    CL_ToolTip tip(button);
    tip.set_text("托管");

    // Point 5,25 inside a button placed at 10,10 is 15,35 on screen, which is the box's top-left
    // checked below.
    tip.show_delayed(button->component_to_screen_coords({5, 25}), 750);
    clock.advance(749);
    CL_KeepAlive::process(1);
    EXPECT_FALSE(tip.is_visible());
    clock.advance(1);
    CL_KeepAlive::process(1);
    ASSERT_TRUE(tip.is_visible());

    CL_GUIComponent* box = gui.root->get_last_child();
    EXPECT_NE(box, later);
    EXPECT_EQ(box->get_geometry().get_top_left(), CL_Point(15, 35));
    // The hit test at 20,40 lies inside the box, yet it still finds the component under it, so the
    // tip takes no input.
    EXPECT_EQ(gui.root->get_msg_component_at({20, 40}), later);

    tip.show_delayed(button->component_to_screen_coords({5, 25}), 750);
    tip.hide();
    clock.advance(1000);
    CL_KeepAlive::process(1);
    EXPECT_FALSE(tip.is_visible());
}

TEST(ClToolTip, OutlivingItsWindowIsSafe)
{
    auto gui = std::make_unique<Gui>();
    auto* button = new CL_GUIComponent(gui->root);
    auto tip = std::make_unique<CL_ToolTip>(button);
    tip->set_text("x");
    tip->show(CL_Point(0, 0));
    // With its window gone, the tip must report itself hidden and must survive another show.
    gui.reset();
    EXPECT_FALSE(tip->is_visible());
    tip->show(CL_Point(0, 0));
}

// A tip asked for beside a button at the table's right or bottom edge moves back inside
// the table, so it is never cut; one with room stays where it was asked for.
TEST(ClToolTip, StaysWhollyInsideTheTable)
{
    Gui gui(200, 100);
    auto* button = new CL_GUIComponent(gui.root);
    button->set_geometry(CL_Rect(0, 0, 200, 100));
    CL_ToolTip tip(button);
    tip.set_text("托管：由电脑代打");
    struct Case {
        CL_Point asked;
        bool kept;
    };
    // Only the first point leaves room for the box; the others lie at or near the right or bottom
    // edge of the 200 by 100 root.
    for (const Case c : {Case{{10, 10}, true}, Case{{190, 20}, false}, Case{{20, 95}, false}, Case{{199, 99}, false}}) {
        tip.show(gui.root->component_to_screen_coords(c.asked));
        ASSERT_TRUE(tip.is_visible());
        const CL_Rect box = gui.root->get_last_child()->get_geometry();
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, 200) << c.asked.x << "," << c.asked.y;
        EXPECT_LE(box.bottom, 100) << c.asked.x << "," << c.asked.y;
        EXPECT_EQ(box.get_top_left() == c.asked, c.kept) << c.asked.x << "," << c.asked.y;
    }
}
