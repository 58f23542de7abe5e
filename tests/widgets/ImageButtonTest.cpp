/*
 * Tests the image button widgets by building them on an off-screen TableBed, driving pointer and
 * key input through its GUI manager, and checking drawn pixels, state queries and callback counts.
 * MakeButton gives each button a strip of 3, 4 or 5 cells, an id and a position, and that must
 * happen before any input or pixel check. Pixel checks compare against CellColour, since every
 * strip cell is filled with one colour from CellSheet. The global click hook is process-wide
 * state, so the tests that set it hold a HookReset. CPushButtonManager groups are checked for
 * keeping at most one button pushed, including after deletion or after the group is gone.
 */
#include "widgets/CLE_ImageButton.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "cl/CL_ToolTip.h"
#include "tests/widgets/WidgetTestBed.h"
#include "widgets/CLE_ImageButton_Pushed.h"
#include "widgets/CLE_ImagePushButton.h"
#include "widgets/CPushButtonManager.h"

using widgets_test::CellColour;
using widgets_test::CellSheet;
using widgets_test::TableBed;

namespace {

// Each strip cell is 20 by 10 pixels, so a button at Place covers x 100..119 and y 60..69, and
// Place plus (5,5) lands inside it.
constexpr CL_Size Cell(20, 10);
constexpr CL_Point Place(100, 60);

// A strip of `cells` flat cells, cell k in CellColour(k, 0).
CL_Image Strip(int cells)
{
    // One row of cells, so cell k is filled with qRgb(16k+8, 8, 77); a 3-cell strip is 60 by 10.
    return CL_Image(CellSheet(cells, 1, Cell));
}

// The process-wide hook is shared; every test leaves it unset.
struct HookReset {
    // Runs on every exit from the test, failed expectations included, so a hook whose lambda
    // refers to one test's locals is never left set for the next test.
    ~HookReset() { CLE_ImageButton::FuncGlobalClicked().clear(); }
};

// Any `cells` other than 3 or 4 selects the 5-cell strip.
template <typename Button>
Button* MakeButton(TableBed& bed, int cells, const std::string& id)
{
    auto* button = new Button(bed.root);
    // An empty image leaves the kind at ButtonImage_None, as StripSetsTheCellSizeAndKind checks,
    // before the chosen strip replaces it.
    button->SetImage_3s(CL_Image());
    if (cells == 3)
        button->SetImage_3s(Strip(3));
    else if (cells == 4)
        button->SetImage_4s(Strip(4));
    else
        button->SetImage_5s(Strip(5));
    button->set_id_name(id);
    button->MoveTo(Place.x, Place.y);
    return button;
}

} // namespace

// Drawing ------------------------------------------------------------------------------

enum class ButtonState { Normal, Hover, Pressed, Disabled, Focused, FocusedAndHover };

// `cells` is the strip length and `cell` is the strip index expected on screen once `state` is
// reached.
struct StateCase {
    int cells;
    ButtonState state;
    int cell;
};

// Names the case in gtest output; for example {5, FocusedAndHover, 1} prints "5 cells, state 5".
void PrintTo(const StateCase& value, std::ostream* os)
{
    *os << value.cells << " cells, state " << static_cast<int>(value.state);
}

class ImageButtonState : public testing::TestWithParam<StateCase> {};

TEST_P(ImageButtonState, ShowsItsStripCell)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton>(bed, GetParam().cells, "Start");
    // Each state is reached through the bed: hover by a pointer move, pressed by a press that is
    // never released. Disabled and focused are set directly on the button.
    switch (GetParam().state) {
    case ButtonState::Normal:
        break;
    case ButtonState::Hover:
        bed.Move(Place.x + 5, Place.y + 5);
        break;
    case ButtonState::Pressed:
        bed.Press(Place.x + 5, Place.y + 5);
        break;
    case ButtonState::Disabled:
        button->set_enabled(false);
        break;
    case ButtonState::Focused:
        button->set_focus(true);
        break;
    case ButtonState::FocusedAndHover:
        button->set_focus(true);
        bed.Move(Place.x + 5, Place.y + 5);
        break;
    }
    // Checking both the top-left pixel (100,60) and the bottom-right pixel (119,69) shows that the
    // whole cell-sized area shows one cell and is not offset into a neighbour.
    EXPECT_EQ(bed.Pixel(Place.x, Place.y), CellColour(GetParam().cell, 0));
    EXPECT_EQ(bed.Pixel(Place.x + Cell.width - 1, Place.y + Cell.height - 1), CellColour(GetParam().cell, 0));
}

// A 3-cell strip draws disabled with the pressed cell 2 and focus with the normal cell 0. A 4-cell
// strip has its own disabled cell 3. A 5-cell strip adds focus at cell 3, and with focus plus
// hover it shows the hover cell 1.
INSTANTIATE_TEST_SUITE_P(Strips, ImageButtonState, testing::Values(
    StateCase{3, ButtonState::Normal, 0}, StateCase{3, ButtonState::Hover, 1},
    StateCase{3, ButtonState::Pressed, 2}, StateCase{3, ButtonState::Disabled, 2},
    StateCase{3, ButtonState::Focused, 0},
    StateCase{4, ButtonState::Normal, 0}, StateCase{4, ButtonState::Hover, 1},
    StateCase{4, ButtonState::Pressed, 2}, StateCase{4, ButtonState::Disabled, 3},
    StateCase{4, ButtonState::Focused, 0},
    StateCase{5, ButtonState::Normal, 0}, StateCase{5, ButtonState::Hover, 1},
    StateCase{5, ButtonState::Pressed, 2}, StateCase{5, ButtonState::Disabled, 4},
    StateCase{5, ButtonState::Focused, 3}, StateCase{5, ButtonState::FocusedAndHover, 1}));

TEST(ImageButton, StripSetsTheCellSizeAndKind)
{
    TableBed bed;
    auto* button = new CLE_ImageButton(bed.root);
    EXPECT_EQ(button->get_type_name(), "CLE_ImageButton");
    button->SetImage_3s(CL_Image());
    EXPECT_EQ(button->GetButtonImageType(), ButtonImage_None);
    // 150 one-pixel columns split into four cells gives 150/4 = 37 wide (truncated) and 12 high.
    // The button is never moved, so it sits at the root's origin and (5,5) falls in strip column
    // 5.
    button->SetImage_4s(CL_Image(CellSheet(150, 1, CL_Size(1, 12))));
    EXPECT_EQ(button->GetButtonImageType(), ButtonImage_4s);
    EXPECT_EQ(button->get_size(), CL_Size(37, 12));
    EXPECT_EQ(bed.Pixel(5, 5), CellColour(5, 0));  // cell 0 of a strip of one-pixel columns
    button->SetSize(0, 0);                          // a cell of nothing draws nothing
    EXPECT_EQ(bed.Pixel(5, 5), qRgb(0, 0, 0));
}

TEST(ImageButton, PushButtonShowsPushedAndNoSprite)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImagePushButton>(bed, 3, "Tab");
    EXPECT_EQ(button->get_type_name(), "CLE_ImagePushButton");
    CL_Sprite sprite;
    // A 4 by 4 frame cut at (4,4) from a 3 by 2 sheet of 4 by 4 cells is cell (1,1), so it is
    // filled with CellColour(1,1).
    sprite.add_frame(CL_Image(CellSheet(3, 2, CL_Size(4, 4)).copy(4, 4, 4, 4)), 100);
    button->SetSprite(sprite);
    // The top-left pixel still shows cell 0 even though a sprite is set, so the push button does
    // not draw the sprite there. Pushed shows cell 2.
    EXPECT_EQ(bed.Pixel(Place.x, Place.y), CellColour(0, 0));
    button->SetPushed(true);
    EXPECT_EQ(bed.Pixel(Place.x, Place.y), CellColour(2, 0));
    button->SetPushed(false);
    EXPECT_EQ(bed.Pixel(Place.x, Place.y), CellColour(0, 0));
}

TEST(ImageButton, SpriteIsDrawnOverTheCellUnlessHidden)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton>(bed, 3, "Gift");
    CL_Sprite marked;
    marked.add_frame(CL_Image(CellSheet(3, 2, CL_Size(4, 4)).copy(4, 4, 4, 4)), 100);
    button->SetSprite(marked);
    // The sprite is drawn at the button's top-left: (101,61) is inside the 4 by 4 frame, while
    // (101,65) is below it and shows cell 0.
    EXPECT_EQ(bed.Pixel(Place.x + 1, Place.y + 1), CellColour(1, 1));
    EXPECT_EQ(bed.Pixel(Place.x + 1, Place.y + 5), CellColour(0, 0));
    button->SetHideAniWhenHover(true);
    bed.Move(Place.x + 10, Place.y + 5);
    // With SetHideAniWhenHover set, hovering removes the sprite and reveals hover cell 1 under it.
    EXPECT_EQ(bed.Pixel(Place.x + 1, Place.y + 1), CellColour(1, 0));
    bed.Move(5, 5);
    button->ShowSprite(false);
    EXPECT_EQ(bed.Pixel(Place.x + 1, Place.y + 1), CellColour(0, 0));
}

// Clicks and the hook ------------------------------------------------------------------

struct HookCase {
    // `what` names the case, `hookSet` says whether a hook is installed, `hookAnswer` is what the
    // hook returns, and `clicked` says whether the button's own callback should run.
    const char* what;
    bool hookSet;
    bool hookAnswer;
    bool clicked;
};

void PrintTo(const HookCase& value, std::ostream* os)
{
    *os << value.what;
}

class ClickHook : public testing::TestWithParam<HookCase> {};

// The hook gets the button's id before the button's callback runs. Answering true suppresses that
// callback, while answering false or having no hook lets it run once.
TEST_P(ClickHook, AnswersFirst)
{
    HookReset reset;
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton>(bed, 3, "btnStart");
    std::vector<std::string> asked;
    if (GetParam().hookSet) {
        CLE_ImageButton::FuncGlobalClicked().set([&](const std::string& id) {
            asked.push_back(id);
            return GetParam().hookAnswer;
        });
    }
    int clicked = 0;
    button->FuncClicked().set([&] { ++clicked; });
    button->SetHideAniWhenClicked(true);
    bed.Click(Place.x + 5, Place.y + 5);
    EXPECT_EQ(clicked, GetParam().clicked ? 1 : 0);
    EXPECT_EQ(asked, GetParam().hookSet ? std::vector<std::string>{"btnStart"} : std::vector<std::string>{});
    // SetHideAniWhenClicked hides the sprite on click in all three cases.
    EXPECT_FALSE(button->IsSpriteShown());  // handled or not
}

INSTANTIATE_TEST_SUITE_P(Hook, ClickHook, testing::Values(
    HookCase{"a script handles it", true, true, false},
    HookCase{"no script claims it", true, false, true},
    HookCase{"no hook", false, false, true}));

// The hook answers true, so neither the push nor the held variant runs its callback, and both ids
// reach the hook in click order.
TEST(ImageButtonClick, EveryVariantAsksTheHook)
{
    HookReset reset;
    TableBed bed;
    std::vector<std::string> asked;
    CLE_ImageButton::FuncGlobalClicked().set([&](const std::string& id) {
        asked.push_back(id);
        return true;
    });
    auto* push = MakeButton<CLE_ImagePushButton>(bed, 3, "push");
    int clicked = 0;
    push->FuncClicked().set([&] { ++clicked; });
    bed.Click(Place.x + 5, Place.y + 5);
    // Both buttons sit at Place, so the first one is hidden to let the second click reach the held
    // button.
    push->set_visible(false);
    auto* held = MakeButton<CLE_ImageButton_Pushed>(bed, 3, "held");
    held->FuncClicked().set([&] { ++clicked; });
    bed.Click(Place.x + 5, Place.y + 5);
    EXPECT_EQ(asked, (std::vector<std::string>{"push", "held"}));
    EXPECT_EQ(clicked, 0);
}

struct PointerRoute {
    const char* what;
    bool captureMouse;
};

void PrintTo(const PointerRoute& value, std::ostream* os)
{
    *os << value.what;
}

class PressLeaveRelease : public testing::TestWithParam<PointerRoute> {};

// A press followed by a leave and a release outside counts one press and no click. It ends with
// hover, press and pointer capture all cleared, both with and without SetCaptureMouse.
TEST_P(PressLeaveRelease, IsNoClick)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton>(bed, 3, "b");
    button->SetCaptureMouse(GetParam().captureMouse);
    int clicked = 0;
    int pressed = 0;
    button->FuncClicked().set([&] { ++clicked; });
    button->FuncPressed().set([&] { ++pressed; });
    bed.Press(Place.x + 5, Place.y + 5);
    EXPECT_TRUE(button->IsPressed());
    // Capture is taken on press only when SetCaptureMouse is on.
    EXPECT_EQ(bed.manager.get_capture_component(), GetParam().captureMouse ? button : nullptr);
    // The leave is delivered straight to the button before the pointer moves away and is released
    // off it.
    CL_GUIMessage leave = CL_GUIMessage::make_pointer(CL_GUIMessage::pointer_leave, button);
    button->dispatch_message(leave);
    bed.Move(5, 5);
    bed.Release(5, 5);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicked, 0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->IsHover());
    EXPECT_EQ(bed.manager.get_capture_component(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Capture, PressLeaveRelease,
                         testing::Values(PointerRoute{"free", false}, PointerRoute{"captured", true}));

TEST(ImageButtonClick, EnterAndSpaceClickAFocusedButton)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton>(bed, 4, "b");
    int clicked = 0;
    button->FuncClicked().set([&] { ++clicked; });
    button->set_focus(true);
    // Each key gets a press and a release. Enter and Space click the focused button once each, and
    // A does nothing, so the total is 2.
    for (const int key : {CL_KEY_ENTER, CL_KEY_SPACE, CL_KEY_A}) {
        bed.Key(CL_InputEvent::pressed, key);
        bed.Key(CL_InputEvent::released, key);
    }
    EXPECT_EQ(clicked, 2);
}

TEST(ImageButtonClick, ArrowKeysMoveTheFocus)
{
    TableBed bed;
    auto* first = MakeButton<CLE_ImageButton>(bed, 3, "first");
    auto* second = MakeButton<CLE_ImageButton>(bed, 3, "second");
    // The second button sits at x 200, to the right of the first. Right moves focus to it, and Up
    // then returns focus to the first button.
    second->MoveTo(200, 60);
    first->set_focus(true);
    bed.Key(CL_InputEvent::pressed, CL_KEY_RIGHT);
    EXPECT_TRUE(second->has_focus());
    bed.Key(CL_InputEvent::pressed, CL_KEY_UP);
    EXPECT_TRUE(first->has_focus());
}

TEST(ImageButtonClick, DoubleClickGoesToItsCallbackOrActsAsAPress)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton>(bed, 3, "b");
    int pressed = 0;
    int doubled = 0;
    button->FuncPressed().set([&] { ++pressed; });
    // With no double-click callback set, a double click counts as a press and leaves the button
    // pressed until the release.
    bed.DoubleClick(Place.x + 5, Place.y + 5);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(button->IsPressed());
    bed.Release(Place.x + 5, Place.y + 5);
    button->FuncDoubleClicked().set([&] { ++doubled; });
    // Once a double-click callback is set, it takes the double click alone: the press count stays
    // at 1 and the button is not left pressed.
    bed.DoubleClick(Place.x + 5, Place.y + 5);
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST(ImageButtonClick, ACallbackMayDeleteTheButton)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton>(bed, 3, "close");
    // The button is deleted from inside its own click dispatch. The root then has no children, and
    // a later pointer move must not reach the deleted button.
    button->FuncClicked().set([&] { delete button; });
    bed.Click(Place.x + 5, Place.y + 5);
    EXPECT_TRUE(bed.root->get_child_components().empty());
    bed.Move(Place.x + 6, Place.y + 5);
}

TEST(ImageButtonClick, HiddenButtonsForgetHoverAndPress)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton>(bed, 3, "b");
    button->SetCaptureMouse(true);
    bed.Press(Place.x + 5, Place.y + 5);
    // Hiding the button clears hover and pressed at once, even though it holds the capture from
    // the press.
    button->SetVisible(false);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->IsHover());
    bed.Move(Place.x + 6, Place.y + 5);  // the capture goes with the next message
    EXPECT_EQ(bed.manager.get_capture_component(), nullptr);
}

TEST(ImageButtonToolTip, FollowsThePointerWithItsText)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton>(bed, 3, "b");
    bed.Move(Place.x + 5, Place.y + 5);
    // No tooltip object exists until SetToolTip is called.
    EXPECT_EQ(button->GetToolTip(), nullptr);
    button->SetToolTip("开始游戏", CL_Point(0, 20), 750);
    bed.Move(Place.x + 6, Place.y + 5);
    ASSERT_NE(button->GetToolTip(), nullptr);
    EXPECT_EQ(button->GetToolTip()->get_text(), "开始游戏");
    // After the next pointer move the tooltip exists and carries the text, but it is not yet
    // visible.
    EXPECT_FALSE(button->GetToolTip()->is_visible());
}

// Variants -----------------------------------------------------------------------------

TEST(ImageButtonPushed, ReportsHeldAndLetGo)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImageButton_Pushed>(bed, 3, "hold");
    EXPECT_EQ(button->get_type_name(), "CLE_ImageButton_Pushed");
    std::vector<bool> held;
    // The expected sequence is: a click reports true then false, a press reports true, the leave
    // reports false, and a click on the disabled button reports nothing.
    button->FuncHeld().set([&](CLE_ImageButton_Pushed*, bool down) { held.push_back(down); });
    bed.Click(Place.x + 5, Place.y + 5);
    bed.Press(Place.x + 5, Place.y + 5);
    CL_GUIMessage leave = CL_GUIMessage::make_pointer(CL_GUIMessage::pointer_leave, button);
    button->dispatch_message(leave);
    button->set_enabled(false);
    bed.Click(Place.x + 5, Place.y + 5);
    EXPECT_EQ(held, (std::vector<bool>{true, false, true, false}));
}

class PushGroup : public testing::Test {
protected:
    PushGroup()
    {
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(MakeButton<CLE_ImagePushButton>(bed, 3, "tab" + std::to_string(i)));
            // The tabs sit 30 pixels apart at x 100, 130 and 160, and each is 20 wide, so clicks
            // at x 105 and 135 hit tab0 and tab1.
            buttons.back()->MoveTo(100 + 30 * i, 60);
        }
        // Tab0 is pushed before it joins the group.
        buttons[0]->SetPushed(true);
        for (CLE_ImagePushButton* button : buttons)
            group.AddButton(button);
    }

    std::vector<bool> Pushed() const
    {
        std::vector<bool> pushed;
        for (CLE_ImagePushButton* button : buttons)
            pushed.push_back(button->IsPushed());
        return pushed;
    }

    TableBed bed;
    std::vector<CLE_ImagePushButton*> buttons;
    CPushButtonManager group;
};

TEST_F(PushGroup, KeepsOnePushed)
{
    EXPECT_EQ(Pushed(), (std::vector<bool>{false, false, false}));  // joining un-pushes
    // Clicking pushes the clicked tab, and clicking it again leaves it pushed.
    bed.Click(105, 65);
    EXPECT_EQ(Pushed(), (std::vector<bool>{true, false, false}));
    bed.Click(135, 65);
    EXPECT_EQ(Pushed(), (std::vector<bool>{false, true, false}));
    bed.Click(135, 65);
    EXPECT_EQ(Pushed(), (std::vector<bool>{false, true, false}));
    // SetPushed on a member un-pushes the others, just as a click does.
    buttons[2]->SetPushed(true);
    EXPECT_EQ(Pushed(), (std::vector<bool>{false, false, true}));
    group.AddButton(buttons[2]);  // already in the group: nothing changes
    EXPECT_EQ(Pushed(), (std::vector<bool>{false, false, true}));
}

TEST_F(PushGroup, ADeletedButtonLeavesTheGroup)
{
    // The pointer is erased from the vector as well, so that Pushed() never reads the deleted
    // button.
    delete buttons[1];
    buttons.erase(buttons.begin() + 1);
    buttons[1]->SetPushed(true);
    EXPECT_EQ(Pushed(), (std::vector<bool>{false, true}));
    // The group still works with the remaining two tabs after one member is deleted.
    bed.Click(105, 65);
    EXPECT_EQ(Pushed(), (std::vector<bool>{true, false}));
}

TEST(PushGroupLifetime, ButtonsOutliveTheirGroup)
{
    TableBed bed;
    auto* button = MakeButton<CLE_ImagePushButton>(bed, 3, "tab");
    {
        // The group is destroyed before its button. A later click still pushes the button and does
        // not touch the group.
        CPushButtonManager group;
        group.AddButton(button);
    }
    bed.Click(Place.x + 5, Place.y + 5);
    EXPECT_TRUE(button->IsPushed());
}
