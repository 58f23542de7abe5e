/*
 * Checks how the GUI manager routes pointer and keyboard input through the small tree drawn above
 * the fixture. The fixture hooks every component's process-message function: each message is
 * appended to the log, and the message is marked consumed when the component's name is in
 * consumers. The table-driven cases check which component is hit and how the message bubbles up to
 * ancestors, each receiving coordinates local to itself. The remaining tests cover input
 * callbacks, mouse capture, focus on press and keyboard traversal, double clicks, enter and leave,
 * deletion before or during delivery, and an open popup menu taking all input.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ClTestSupport.h"
#include "cl/CL_PopupMenu.h"

using cl_test::Gui;

namespace {

// The position is in screen coordinates. The id defaults to the left button.
CL_InputEvent Pointer(CL_InputEvent::Type type, int x, int y, int id = CL_MOUSE_LEFT)
{
    CL_InputEvent event;
    event.device = CL_InputEvent::pointer;
    event.type = type;
    event.id = id;
    event.mouse_pos = {x, y};
    return event;
}

// A keyboard event carries only a type and a key id; it has no position.
CL_InputEvent Key(CL_InputEvent::Type type, int id)
{
    CL_InputEvent event;
    event.device = CL_InputEvent::keyboard;
    event.type = type;
    event.id = id;
    return event;
}

// Turns a message into log words: pointer messages become enter or leave, focus changes become
// focus or unfocus, and input becomes the event type plus the key id or the position as the
// receiver sees it. For example, a release at screen (30,30) reaches B at (20,20) and logs "B
// release 10,10".
std::string Describe(const CL_GUIMessage& message)
{
    if (message.is_pointer()) return message.get_pointer_type() == CL_GUIMessage::pointer_enter ? "enter" : "leave";
    if (message.is_focus_change()) return message.get_focus_type() == CL_GUIMessage::gained_focus ? "focus" : "unfocus";
    const CL_InputEvent& e = message.get_event();
    // Indexed by the event type's value, so the order of these names must match the enumeration.
    static const char* const kTypes[] = {"none", "press", "release", "dblclick", "move"};
    return std::string(kTypes[e.type]) + (e.is_keyboard() ? " key" + std::to_string(e.id)
                                                          : " " + std::to_string(e.mouse_pos.x) + "," + std::to_string(e.mouse_pos.y));
}

// root 200 x 100
//   A  (10,10)-(110,90), focusable
//     B (10,10)-(50,40) in A = (20,20)-(60,50) on screen, focusable
//     C (60,10)-(90,40) in A = (70,20)-(100,50), disabled, focusable
//   D  (50,0)-(150,30), takes no input
//   E  (150,50)-(190,90), focusable
class ClInput : public ::testing::Test {
protected:
    ClInput()
    {
        gui.root->set_id_name("root");
        a = Make(gui.root, "A", CL_Rect(10, 10, 110, 90));
        b = Make(a, "B", CL_Rect(10, 10, 50, 40));
        c = Make(a, "C", CL_Rect(60, 10, 90, 40));
        d = Make(gui.root, "D", CL_Rect(50, 0, 150, 30));
        e = Make(gui.root, "E", CL_Rect(150, 50, 190, 90));
        // C is focusable but disabled, and D is not focusable; the focus tests rely on both being
        // skipped.
        for (CL_GUIComponent* focusable : {a, b, c, e}) focusable->set_focus_policy(CL_GUIComponent::focus_local);
        c->set_enabled(false);
        // D covers (50,0)-(150,30) but passes the pointer through, so input at (55,25) reaches B
        // underneath.
        d->set_accept_input_msg(false);
        // The root is recorded as well, so messages that bubble all the way up appear in the log.
        Record(gui.root);
    }

    CL_GUIComponent* Make(CL_GUIComponent* parent, const std::string& name, const CL_Rect& geometry)
    {
        auto* component = new CL_GUIComponent(parent);
        component->set_id_name(name);
        component->set_geometry(geometry);
        Record(component);
        return component;
    }

    void Record(CL_GUIComponent* component)
    {
        component->func_process_message().set([this, component](CL_GUIMessage& message) {
            log.push_back(component->get_id_name() + " " + Describe(message));
            // Only the presence of the name matters; the map's value is never read. A consumed
            // message goes no further up the tree.
            if (consumers.count(component->get_id_name())) message.set_consumed();
        });
    }

    void Send(const CL_InputEvent& event) { gui.manager.process_input(event); }

    // Hands over the log and empties it, so each check sees only the entries made since the last
    // call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    Gui gui;
    CL_GUIComponent* a;
    CL_GUIComponent* b;
    CL_GUIComponent* c;
    CL_GUIComponent* d;
    CL_GUIComponent* e;
    std::vector<std::string> log;
    std::map<std::string, bool> consumers;
};

using Log = std::vector<std::string>;

// The name labels the generated test, consumers names the components that consume, and expected is
// the full log the event must produce.
struct DeliveryCase {
    const char* name;
    std::vector<std::string> consumers;
    CL_InputEvent event;
    Log expected;
};

class ClInputDelivery : public ClInput, public ::testing::WithParamInterface<DeliveryCase> {};

} // namespace

TEST_P(ClInputDelivery, MessagesReachTheDeepestTargetAndBubbleUntilConsumed)
{
    const DeliveryCase& c = GetParam();
    for (const std::string& name : c.consumers) consumers[name] = true;
    // Hover first, so only the event itself is logged.
    Send(Pointer(CL_InputEvent::pointer_moved, c.event.mouse_pos.x, c.event.mouse_pos.y));
    Take();
    Send(c.event);
    EXPECT_EQ(Take(), c.expected) << c.name;
}

// Worked example for the first case: the release at (30,30) reaches B as (10,10), A (at screen
// 10,10) as (20,20) and the root as (30,30). C is disabled yet still receives and consumes its
// release. The root is the only target outside every child. A key with no focused component goes
// to the root.
INSTANTIATE_TEST_SUITE_P(
    Table, ClInputDelivery,
    ::testing::Values(
        DeliveryCase{"bubbles to the root", {}, Pointer(CL_InputEvent::released, 30, 30),
                     {"B release 10,10", "A release 20,20", "root release 30,30"}},
        DeliveryCase{"stops where consumed", {"A"}, Pointer(CL_InputEvent::released, 30, 30),
                     {"B release 10,10", "A release 20,20"}},
        DeliveryCase{"disabled component is still hit", {"C"}, Pointer(CL_InputEvent::released, 80, 30),
                     {"C release 10,10"}},
        DeliveryCase{"passes over a component that takes no input", {"B"}, Pointer(CL_InputEvent::released, 55, 25),
                     {"B release 35,5"}},
        DeliveryCase{"root alone outside every child", {}, Pointer(CL_InputEvent::released, 5, 95),
                     {"root release 5,95"}},
        DeliveryCase{"keyboard goes to the root without a focus", {}, Key(CL_InputEvent::pressed, CL_KEY_ENTER),
                     {"root press key13"}}),
    [](const auto& info) {
        // Spaces become underscores because gtest accepts only letters, digits and underscores in
        // parameter names.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

// There is no hover move first, so the log starts with B's enter. The callback runs after B's
// process message, and because it returns true, neither A nor the root sees the release.
TEST_F(ClInput, InputCallbackRunsAfterProcessMessageAndCanConsume)
{
    b->func_input_released().set([this](const CL_InputEvent& event) {
        log.push_back("B callback " + std::to_string(event.mouse_pos.x));
        return true;
    });
    Send(Pointer(CL_InputEvent::released, 30, 30));
    EXPECT_EQ(Take(), (Log{"B enter", "B release 10,10", "B callback 10"}));
}

// While B holds the capture, input at (180,80) over E goes to B as (160,60). E still gets enter,
// because hover follows the pointer. Once the capture is released, the release reaches E as
// (30,30) and bubbles to the root, E's parent.
TEST_F(ClInput, CaptureHolderGetsPointerInputAnywhere)
{
    consumers["B"] = true;
    b->capture_mouse(true);
    Send(Pointer(CL_InputEvent::pointer_moved, 180, 80));
    Send(Pointer(CL_InputEvent::released, 180, 80));
    EXPECT_EQ(Take(), (Log{"E enter", "B move 160,60", "B release 160,60"}));
    b->capture_mouse(false);
    Send(Pointer(CL_InputEvent::released, 180, 80));
    EXPECT_EQ(Take(), (Log{"E release 30,30", "root release 180,80"}));
}

// Focus is given before the press is delivered, so the log has "B focus" ahead of "B press".
TEST_F(ClInput, PressFocusesAFocusableComponentFirst)
{
    consumers["B"] = true;
    consumers["E"] = true;
    Send(Pointer(CL_InputEvent::pressed, 30, 30));
    EXPECT_TRUE(b->has_focus());
    EXPECT_EQ(Take(), (Log{"B enter", "B focus", "B press 10,10"}));

    // With E refusing focus, the press on E leaves focus on B, and the key then goes to B rather
    // than to the component under the pointer.
    e->set_focus_policy(CL_GUIComponent::focus_refuse);
    Send(Pointer(CL_InputEvent::pressed, 160, 60));
    EXPECT_TRUE(b->has_focus());

    Send(Key(CL_InputEvent::pressed, CL_KEY_SPACE));
    EXPECT_EQ(Take(), (Log{"B leave", "E enter", "E press 10,10", "B press key32"}));
}

// Neither the disabled C nor its focusable parent A takes focus from this press.
TEST_F(ClInput, DisabledComponentIsNotFocusedByAPress)
{
    Send(Pointer(CL_InputEvent::pressed, 80, 30));
    EXPECT_EQ(gui.manager.get_focus_component(), nullptr);
}

// Moving forward from B skips the disabled C and reaches E, and moving on from E comes to the
// root. Moving back from B gives A. Once E is hidden, B's next is the root. Each unfocus is logged
// before the next focus.
TEST_F(ClInput, FocusMovesInTreeOrderOverDisabledAndRefusingComponents)
{
    b->set_focus();
    b->focus_next();
    EXPECT_TRUE(e->has_focus());
    e->focus_next();
    EXPECT_TRUE(gui.root->has_focus());
    b->set_focus();
    b->focus_previous();
    EXPECT_TRUE(a->has_focus());
    e->set_visible(false);
    b->focus_next();
    EXPECT_TRUE(gui.root->has_focus());
    EXPECT_EQ(Take(), (Log{"B focus", "B unfocus", "E focus", "E unfocus", "root focus", "root unfocus", "B focus",
                           "B unfocus", "A focus", "A unfocus", "root focus"}));
}

// With double clicks turned off, a double click is delivered as a press and focuses B as a press
// would.
TEST_F(ClInput, DoubleClickOnAComponentWithoutDoubleClicksIsAPress)
{
    consumers["B"] = true;
    b->set_double_click_enabled(false);
    Send(Pointer(CL_InputEvent::doubleclick, 30, 30));
    EXPECT_EQ(Take(), (Log{"B enter", "B focus", "B press 10,10"}));
}

// Enter and leave appear only when the hovered component changes. The moves to (30,30) and (35,35)
// both stay within B, and the disabled C still becomes the hover target. Leaving the window sends
// leave to the last hovered component, the root.
TEST_F(ClInput, EnterAndLeaveFollowTheComponentUnderThePointer)
{
    Send(Pointer(CL_InputEvent::pointer_moved, 30, 30));
    Send(Pointer(CL_InputEvent::pointer_moved, 35, 35));
    Send(Pointer(CL_InputEvent::pointer_moved, 80, 30));
    Send(Pointer(CL_InputEvent::pointer_moved, 5, 5));
    gui.manager.pointer_left_window();
    EXPECT_EQ(Take(), (Log{"B enter", "B move 10,10", "A move 20,20", "root move 30,30", "B move 15,15", "A move 25,25",
                           "root move 35,35", "B leave", "C enter", "C move 10,10", "A move 70,20", "root move 80,30",
                           "C leave", "root enter", "root move 5,5", "root leave"}));
}

// Deleting A takes B with it, and the manager clears capture, focus and hover, all of which
// pointed at B. The next release then finds the root as a fresh hover target.
TEST_F(ClInput, DeletedComponentReleasesCaptureFocusAndHover)
{
    Send(Pointer(CL_InputEvent::pressed, 30, 30));
    b->capture_mouse(true);
    ASSERT_EQ(gui.manager.get_hover_component(), b);
    delete a;
    EXPECT_EQ(gui.manager.get_capture_component(), nullptr);
    EXPECT_EQ(gui.manager.get_focus_component(), nullptr);
    EXPECT_EQ(gui.manager.get_hover_component(), nullptr);
    Take();
    Send(Pointer(CL_InputEvent::released, 30, 30));
    EXPECT_EQ(Take(), (Log{"root enter", "root release 30,30"}));
}

TEST_F(ClInput, ComponentDeletedByItsOwnHandlerStopsTheBubbling)
{
    // This replaces B's logging handler, so the deletion inside the handler is the only effect of
    // B's message. Bubbling stops there: A and the root log nothing, and A is left with C alone.
    b->func_process_message().set([this](CL_GUIMessage& message) {
        if (message.is_input()) delete b;
    });
    Send(Pointer(CL_InputEvent::released, 30, 30));
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(a->get_child_components().size(), 1u);
}

TEST_F(ClInput, InputForAnOpenPopupMenuNeverReachesTheTable)
{
    CL_PopupMenu menu;
    int called = 0;
    int closed = 0;
    menu.insert_item("呼叫").func_clicked().set([&] { ++called; });
    menu.insert_separator();
    menu.insert_item("测试网速");
    menu.func_close().set([&] { ++closed; });

    // Opened at the screen position of the root's (10,10). The press and release at (20,20) land
    // on the first item, which runs its handler, closes the menu and fires func_close once.
    menu.start(gui.root, gui.root->component_to_screen_coords({10, 10}));
    ASSERT_TRUE(menu.is_open());
    Take();
    Send(Pointer(CL_InputEvent::pointer_moved, 20, 20));
    Send(Pointer(CL_InputEvent::pressed, 20, 20));
    Send(Pointer(CL_InputEvent::released, 20, 20));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(menu.is_open());
    EXPECT_EQ(closed, 1);

    menu.start(gui.root, gui.root->component_to_screen_coords({10, 10}));
    // A press outside the menu closes it at once without clicking any item, and the matching
    // release is swallowed as well.
    Send(Pointer(CL_InputEvent::pressed, 190, 95));
    EXPECT_FALSE(menu.is_open());
    Send(Pointer(CL_InputEvent::released, 190, 95));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(called, 1);

    menu.start(gui.root, gui.root->component_to_screen_coords({10, 10}));
    // Moving down and then pressing Escape closes the menu without activating the item that was
    // moved to.
    Send(Key(CL_InputEvent::pressed, CL_KEY_DOWN));
    Send(Key(CL_InputEvent::pressed, CL_KEY_ESCAPE));
    EXPECT_FALSE(menu.is_open());
    EXPECT_EQ(called, 1);
    // Not even the release of the press that closed the menu reached the table.
    EXPECT_EQ(Take(), (Log{"root enter"}));
}
