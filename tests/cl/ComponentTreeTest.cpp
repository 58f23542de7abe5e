/*
 * Checks the component tree against a fixed four-component layout: the fixture builds it fresh for
 * each test, and each test then walks, moves, resizes, hides, reparents or renames those
 * components and asserts what the tree reports. The tests cover tree walking, geometry conversion
 * between parent, window and screen, resize notification, visibility notification, reparenting and
 * removal, and element names. Children are made in the order a, a1, a2, b, so that order is the
 * child order the walk tests expect.
 */
#include <gtest/gtest.h>

#include "ClTestSupport.h"

using cl_test::Gui;

namespace {

// root
//   a (10,10)-(110,90)
//     a1 (5,5)-(25,25)
//     a2 (30,5)-(50,25)
//   b (120,10)-(190,90)
class ClTree : public ::testing::Test {
protected:
    // Builds the tree drawn above; the creation order fixes sibling order, so a2 comes after a1
    // and b after a.
    ClTree()
    {
        a = Make(gui.root, "a", CL_Rect(10, 10, 110, 90));
        a1 = Make(a, "a1", CL_Rect(5, 5, 25, 25));
        a2 = Make(a, "a2", CL_Rect(30, 5, 50, 25));
        b = Make(gui.root, "b", CL_Rect(120, 10, 190, 90));
    }

    // Creating with a parent attaches the component at once; the id set here is what
    // get_named_item finds.
    static CL_GUIComponent* Make(CL_GUIComponent* parent, const std::string& id, const CL_Rect& geometry)
    {
        auto* component = new CL_GUIComponent(parent);
        component->set_id_name(id);
        component->set_geometry(geometry);
        return component;
    }

    Gui gui;
    CL_GUIComponent* a;
    CL_GUIComponent* a1;
    CL_GUIComponent* a2;
    CL_GUIComponent* b;
};

} // namespace

TEST_F(ClTree, WalksTheTreeDepthFirstInChildOrder)
{
    std::vector<CL_GUIComponent*> forward;
    for (CL_GUIComponent* c = gui.root; c; c = c->get_next_component_in_tree()) forward.push_back(c);
    // The forward walk is pre-order: each parent comes before its children, and a's whole subtree
    // comes before b.
    EXPECT_EQ(forward, (std::vector<CL_GUIComponent*>{gui.root, a, a1, a2, b}));
    std::vector<CL_GUIComponent*> backward;
    for (CL_GUIComponent* c = b; c; c = c->get_previous_component_in_tree()) backward.push_back(c);
    // Walking back from the last component in the tree gives exactly the forward order reversed.
    EXPECT_EQ(backward, (std::vector<CL_GUIComponent*>{b, a2, a1, a, gui.root}));

    EXPECT_EQ(a1->get_next_sibling(), a2);
    EXPECT_EQ(a1->get_previous_sibling(), nullptr);
    EXPECT_EQ(a->get_first_child(), a1);
    EXPECT_EQ(a->get_last_child(), a2);
    EXPECT_EQ(a2->get_top_level_component(), gui.root);
    EXPECT_TRUE(gui.root->is_ancestor_of(a2));
    EXPECT_TRUE(a2->is_descendant_of(gui.root));
    EXPECT_FALSE(a->is_ancestor_of(b));
    EXPECT_EQ(gui.root->get_named_item("a2"), a2);
    EXPECT_EQ(gui.root->get_named_item("zz"), nullptr);
}

TEST_F(ClTree, GeometryConvertsBetweenParentWindowAndScreen)
{
    // Window geometry adds a's top-left (10,10) to a2's (30,5)-(50,25), giving (40,15)-(60,35).
    EXPECT_EQ(a2->get_window_geometry(), CL_Rect(40, 15, 60, 35));
    a2->set_window_geometry(CL_Rect(20, 20, 30, 30));
    // Setting window geometry subtracts the parent's window origin: (20,20)-(30,30) minus (10,10)
    // gives (10,10)-(20,20).
    EXPECT_EQ(a2->get_geometry(), CL_Rect(10, 10, 20, 20));
    // Component (1,2) plus a2's window origin (20,20) gives (21,22).
    EXPECT_EQ(a2->component_to_window_coords({1, 2}), CL_Point(21, 22));
    const CL_Point screen = a2->component_to_screen_coords({1, 2});
    EXPECT_EQ(a2->screen_to_component_coords(screen), CL_Point(1, 2));
    // Root point (25,25) lies inside a at (15,15), where a1 (5,5)-(25,25) and the moved a2
    // (10,10)-(20,20) overlap; the later sibling a2 is found.
    EXPECT_EQ(gui.root->get_component_at({25, 25}), a2);
    // (5,5) lies outside both a and b, so the root itself is the answer.
    EXPECT_EQ(gui.root->get_component_at({5, 5}), gui.root);
    a2->set_accept_input_msg(false);
    EXPECT_EQ(gui.root->get_msg_component_at({25, 25}), a1); // the earlier sibling below it
}

TEST_F(ClTree, ResizeButNotMoveReportsResized)
{
    int resized = 0;
    a->func_resized().set([&] { ++resized; });
    // Same 100x80 size at a new place is only a move, so func_resized is not called.
    a->set_geometry(CL_Rect(20, 20, 120, 100));
    EXPECT_EQ(resized, 0);
    // Width drops from 100 to 40, which counts as one resize.
    a->set_geometry(CL_Rect(20, 20, 60, 100));
    EXPECT_EQ(resized, 1);
}

TEST_F(ClTree, VisibilityChangeIsReportedOnlyOnChange)
{
    std::vector<bool> changes;
    a->func_visibility_change().set([&](bool visible) { changes.push_back(visible); });
    a->set_visible(true);
    a->set_visible(false);
    a->set_visible(false);
    a->set_visible(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // Hiding a makes its child a1 invisible in the tree even though a1's own flag was never
    // changed.
    EXPECT_FALSE([&] { a->set_visible(false); return a1->is_visible_in_tree(); }());
}

TEST_F(ClTree, ReparentingAndRemovingChildren)
{
    a2->set_parent_component(b);
    EXPECT_EQ(a2->get_parent_component(), b);
    EXPECT_EQ(a->get_child_components().size(), 1u);
    // a1 is a's child, so the request is refused and a stays under the root.
    a->set_parent_component(a1); // a component cannot go under its own descendant
    EXPECT_EQ(a->get_parent_component(), gui.root);

    // A focus policy is set first so that set_focus can give a1 the focus that removal must then
    // clear.
    a1->set_focus_policy(CL_GUIComponent::focus_local);
    a1->set_focus();
    a->remove_child(a1);
    EXPECT_EQ(a1->get_parent_component(), nullptr);
    EXPECT_FALSE(a1->has_focus());
    EXPECT_EQ(gui.root->get_named_item("a1"), nullptr);
    b->remove_from_parent();
    // With a2 already moved under b, removing b leaves a as the root's only child.
    EXPECT_EQ(gui.root->get_child_components(), (std::vector<CL_GUIComponent*>{a}));
}

TEST_F(ClTree, ElementNameJoinsTypeClassAndId)
{
    a->set_type_name("CLE_ImageButton");
    // With no class set, the name is the type name, '#', and the id.
    EXPECT_EQ(a->get_element_name(), "CLE_ImageButton#a");
    a->set_class_name("big");
    // A class goes between type and id after a '.'.
    EXPECT_EQ(a->get_element_name(), "CLE_ImageButton.big#a");
    EXPECT_EQ(a->get_type_name(), "CLE_ImageButton");
    EXPECT_EQ(a->get_class_name(), "big");
}
