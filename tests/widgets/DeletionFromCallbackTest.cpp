// An owner may delete a widget from inside any of the widget's callbacks. Each case builds
// one widget, binds one of its callbacks to delete it, and drives the widget until that
// callback runs: the widget must be gone, the callback must have run once, and the table
// must go on working. Any touch of the dead widget is caught by the sanitizer build.
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>

#include "core/CGameLogic.h"
#include "tests/widgets/WidgetTestBed.h"
#include "widgets/CLE_DragComponent.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_ImageButton_Pushed.h"
#include "widgets/CLE_ImagePushButton.h"

using widgets_test::CellSheet;
using widgets_test::TableBed;

namespace {

// One table, one rules object for the hand case, and a counter shared by whichever callback
// deletes the widget.
struct Scene {
    // A callback that deletes `widget` and counts how often it ran.
    template <typename Widget>
    auto Deleter(Widget* widget)
    {
        // The variadic parameter lets one deleter fit every callback signature below. The count is
        // raised before the delete so the test can prove the callback ran exactly once.
        return [this, widget](auto&&...) {
            ++deletions;
            delete widget;
        };
    }

    TableBed bed;
    CGameLogic rules;
    int deletions = 0;
};

// Buttons: 20 x 10 at (100, 60).
template <typename Button>
Button* MakeButton(Scene& scene)
{
    // Three 20 x 10 cells give the button its three-state image, and the button is placed so that
    // it covers x 100 to 119 and y 60 to 69.
    auto* button = new Button(scene.bed.root);
    button->SetImage_3s(CL_Image(CellSheet(3, 1, CL_Size(20, 10))));
    button->MoveTo(100, 60);
    return button;
}

void ClickButton(Scene& scene)
{
    // (105, 65) lies inside the button's area, away from its edges.
    scene.bed.Click(105, 65);
}

// Rows at (0, 0), cards 70 x 95 (80 x 105 for the hand) every 20 pixels, lifted by 20:
// card i alone is hit at (20i + 5, 50).
template <typename Row>
Row* MakeRow(Scene& scene, std::array<CardByte, 3> cards = {0x11, 0x12, 0x13})
{
    // SetPositively(true) switches input on; without it clicks do nothing, as the hand's input-off
    // script shows. (5, 50) then hits card 0 alone.
    auto* row = new Row(scene.bed.root);
    row->SetCardData(cards.data(), static_cast<unsigned short>(cards.size()));
    row->SetPositively(true);
    return row;
}

template <typename Row>
void ArmSelectChanged(Scene& scene, Row* row)
{
    row->FuncSelectChanged().set(scene.Deleter(row));
}

struct DeletionCase {
    const char* what;
    void (*run)(Scene&);
};

// Gives each parameter a readable name in failure messages.
void PrintTo(const DeletionCase& value, std::ostream* os)
{
    *os << value.what;
}

// Each entry builds one widget, arms one callback with the deleter, and then supplies the input or
// call that should fire that callback.
const DeletionCase Cases[] = {
    {"drag panel moved", [](Scene& s) {
         auto* panel = new CLE_DragComponent(s.bed.root);
         panel->set_geometry(CL_Rect(100, 100, 300, 250));
         panel->FuncMoved().set(s.Deleter(panel));
         // The press is 5 pixels below the panel's top, inside the drag band. The move of (10, 5)
         // drags the panel, which fires Moved.
         s.bed.Press(110, 105);
         s.bed.Move(120, 110);
     }},
    {"drag panel drag ended", [](Scene& s) {
         auto* panel = new CLE_DragComponent(s.bed.root);
         panel->set_geometry(CL_Rect(100, 100, 300, 250));
         panel->FuncDragEnd().set(s.Deleter(panel));
         // The release of the click ends the drag and fires DragEnd.
         s.bed.Click(110, 105);
     }},
    {"image button clicked", [](Scene& s) {
         auto* button = MakeButton<CLE_ImageButton>(s);
         button->FuncClicked().set(s.Deleter(button));
         ClickButton(s);
     }},
    {"image button pressed", [](Scene& s) {
         auto* button = MakeButton<CLE_ImageButton>(s);
         button->FuncPressed().set(s.Deleter(button));
         ClickButton(s);
     }},
    {"image button double-clicked", [](Scene& s) {
         auto* button = MakeButton<CLE_ImageButton>(s);
         button->FuncDoubleClicked().set(s.Deleter(button));
         s.bed.DoubleClick(105, 65);
     }},
    {"image button click hook", [](Scene& s) {
         auto* button = MakeButton<CLE_ImageButton>(s);
         button->SetHideAniWhenClicked(true);
         // The hook is static and shared by every image button. The fixture's destructor clears
         // it, because this lambda holds references to a Scene that dies with the case.
         CLE_ImageButton::FuncGlobalClicked().set([&s, button](const std::string&) {
             s.Deleter(button)();
             return false;
         });
         ClickButton(s);
     }},
    {"push button pushed", [](Scene& s) {
         auto* button = MakeButton<CLE_ImagePushButton>(s);
         button->FuncPushed().set(s.Deleter(button));
         ClickButton(s);
     }},
    {"push button clicked", [](Scene& s) {
         auto* button = MakeButton<CLE_ImagePushButton>(s);
         button->FuncClicked().set(s.Deleter(button));
         ClickButton(s);
     }},
    {"held button held", [](Scene& s) {
         auto* button = MakeButton<CLE_ImageButton_Pushed>(s);
         button->FuncHeld().set(s.Deleter(button));
         ClickButton(s);
     }},
    {"held button let go", [](Scene& s) {
         auto* button = MakeButton<CLE_ImageButton_Pushed>(s);
         // The press reports held = true and only the release, with false, deletes the button, so
         // the test covers deletion on the let-go path.
         button->FuncHeld().set([&s, button](CLE_ImageButton_Pushed*, bool held) {
             if (!held)
                 s.Deleter(button)();
         });
         ClickButton(s);
     }},
    {"card row selection changed", [](Scene& s) {
         ArmSelectChanged(s, MakeRow<CLE_GameCards>(s));
         s.bed.Click(5, 50);
     }},
    {"card row left click", [](Scene& s) {
         auto* row = MakeRow<CLE_GameCards>(s);
         row->FuncLeftClick().set(s.Deleter(row));
         s.bed.Click(5, 50);
     }},
    {"card row right click", [](Scene& s) {
         auto* row = MakeRow<CLE_GameCards>(s);
         row->FuncRightClick().set(s.Deleter(row));
         s.bed.Click(5, 50, CL_MOUSE_RIGHT);
     }},
    {"card row size changed by a layout value", [](Scene& s) {
         auto* row = MakeRow<CLE_GameCards>(s);
         row->FuncSizeChanged().set(s.Deleter(row));
         // Changing the horizontal spacing resizes the row, which is the path that reports a size
         // change.
         row->SetCardHSpace(30);
     }},
    {"card row size changed by the card size", [](Scene& s) {
         auto* row = MakeRow<CLE_GameCards>(s);
         row->FuncSizeChanged().set(s.Deleter(row));
         row->SetCardSize(CL_Size(60, 80));
     }},
    {"heavy row click selects", [](Scene& s) {
         ArmSelectChanged(s, MakeRow<CLE_HeavyGameCards>(s));
         s.bed.Click(5, 50);
     }},
    {"heavy row click unselects", [](Scene& s) {
         auto* row = MakeRow<CLE_HeavyGameCards>(s);
         // Card 0 starts selected and so lifted to the top. y = 30 is on it, and the click
         // unselects it.
         row->SetCardState(0, true);
         ArmSelectChanged(s, row);
         s.bed.Click(5, 30);
     }},
    {"heavy row range sweep", [](Scene& s) {
         auto* row = MakeRow<CLE_HeavyGameCards>(s);
         row->EnableRangeSelect(true);
         ArmSelectChanged(s, row);
         // The sweep runs from card 0 at x 5 to card 2 at x 45 = 20 * 2 + 5, and the release
         // applies it.
         s.bed.Press(5, 50);
         s.bed.Move(45, 50);
         s.bed.Release(45, 50);
     }},
    {"heavy row double-click run", [](Scene& s) {
         // Three equal cards give the double click a run to select.
         auto* row = MakeRow<CLE_HeavyGameCards>(s, {0x11, 0x11, 0x11});
         row->EnableDoubleClickSelect(true);
         ArmSelectChanged(s, row);
         s.bed.DoubleClick(5, 50);
     }},
    {"heavy row all states", [](Scene& s) {
         auto* row = MakeRow<CLE_HeavyGameCards>(s);
         ArmSelectChanged(s, row);
         row->SetAllStates(true);
     }},
    {"heavy row exact selection", [](Scene& s) {
         auto* row = MakeRow<CLE_HeavyGameCards>(s);
         ArmSelectChanged(s, row);
         const std::array<CardByte, 2> wanted{0x11, 0x13};
         // Selects by card value rather than by position.
         row->SelectExactly(wanted.data(), 2);
     }},
    {"heavy row range selection", [](Scene& s) {
         auto* row = MakeRow<CLE_HeavyGameCards>(s);
         ArmSelectChanged(s, row);
         row->SelectRange(0, 2);
     }},
    {"heavy row left click", [](Scene& s) {
         auto* row = MakeRow<CLE_HeavyGameCards>(s);
         row->FuncLeftClick().set(s.Deleter(row));
         s.bed.Click(5, 50);
     }},
    {"heavy row right click", [](Scene& s) {
         auto* row = MakeRow<CLE_HeavyGameCards>(s);
         // Right-button drag is switched on before the right click, so deletion is tested with a
         // drag possible.
         row->EnableRightBtnDrag(true);
         row->FuncRightClick().set(s.Deleter(row));
         s.bed.Click(5, 50, CL_MOUSE_RIGHT);
     }},
    {"hand click selects", [](Scene& s) {
         ArmSelectChanged(s, MakeRow<CLE_GameCard_SS>(s));
         s.bed.Click(5, 50);
     }},
    {"hand size changed by the colour gap", [](Scene& s) {
         auto* hand = MakeRow<CLE_GameCard_SS>(s);
         hand->FuncSizeChanged().set(s.Deleter(hand));
         hand->SetColorGap(15);
     }},
    {"hand size changed by the rules", [](Scene& s) {
         auto* hand = MakeRow<CLE_GameCard_SS>(s);
         hand->FuncSizeChanged().set(s.Deleter(hand));
         // Handing the hand a rules object resizes it, which reports the size change.
         hand->SetGameLogic(&s.rules);
     }},
    {"hand size changed by new cards", [](Scene& s) {
         auto* hand = MakeRow<CLE_GameCard_SS>(s);
         hand->FuncSizeChanged().set(s.Deleter(hand));
         const std::array<CardByte, 1> cards{0x21};
         // One new card replaces the three, which changes the size.
         hand->SetCardData(cards.data(), 1);
     }},
};

class DeletionFromCallback : public testing::TestWithParam<DeletionCase> {
protected:
    // Runs after every case, so a hook armed by one case never fires in the next.
    ~DeletionFromCallback() override { CLE_ImageButton::FuncGlobalClicked().clear(); }
};

} // namespace

TEST_P(DeletionFromCallback, TheWidgetReturnsAtOnceAndTheTableGoesOn)
{
    // A fresh scene per case keeps widgets and counters from carrying over.
    Scene scene;
    GetParam().run(scene);
    EXPECT_EQ(scene.deletions, 1);
    // An empty child list shows the deleted widget also left its parent.
    EXPECT_TRUE(scene.bed.root->get_child_components().empty());
    // Capture, hover and focus must not point at the dead widget.
    scene.bed.Move(106, 66);
    scene.bed.Click(5, 50);
    scene.bed.Key(CL_InputEvent::pressed, CL_KEY_ENTER);
    scene.bed.Pixel(0, 0);
}

// PrintTo labels each instance with its description.
INSTANTIATE_TEST_SUITE_P(EveryWidget, DeletionFromCallback, testing::ValuesIn(Cases));
