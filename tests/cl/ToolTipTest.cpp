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
    gui.reset();
    EXPECT_FALSE(tip->is_visible());
    tip->show(CL_Point(0, 0));
}
