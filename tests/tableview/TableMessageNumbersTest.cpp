// The numbers the table's buttons and seat menu reach the game dialog with, written out: the
// game dialog's handlers are bound to these numbers.
#include "tests/tableview/TableViewBed.h"

#include "widgets/CLE_ImageButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace tableview_test;

// Every image button straight under the table, by its layout name.
std::map<std::string, CLE_ImageButton*> TableButtons(CL_GUIComponent& root)
{
    std::map<std::string, CLE_ImageButton*> buttons;
    for (CL_GUIComponent* child : root.get_child_components()) {
        if (auto* button = dynamic_cast<CLE_ImageButton*>(child))
            buttons[button->get_id_name()] = button;
    }
    return buttons;
}

// What a click on the button posts with every other part of the table hidden.
std::vector<WindowMessage> ClickAlone(TableViewBed& bed, CLE_ImageButton& button)
{
    for (CL_GUIComponent* child : bed.Root().get_child_components())
        child->set_visible(child == &button);
    button.set_enabled(true);
    bed.Click(Centre(button));
    return bed.log.Take();
}

// Each button clicked alone on the table posts one message of this table, and nothing else:
// the table's own buttons (the QR code, the voice switch) post none, and no button posts the
// game dialog's own message to itself (0x487). Buttons of a row share a layout name: the
// last of each row stands for it here (80 for the calls, diamonds for the suits).
TEST(TableMessageNumbers, EveryButtonOfTheTablePostsItsNumber)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    view.ShowCallScoreButtons(0, 200);
    view.ShowCallColorButtons(1);
    const std::map<std::string, std::vector<WindowMessage>> expected = {
        {"CallColorBtn", {{0x46E, 0x10, 0}}},
        {"CallScoreBtn", {{0x47E, 80, 0}}},
        {"CallScorePassBtn", {{0x47E, 0, 0}}},
        {"ChangeTableBtn", {{0x470, 0, 0}}},
        {"HistroyScoreBtn", {{0x477, 0, 0}}},
        {"LastTurnBtn", {{0x46D, 0, 0}}},
        {"OutCardBtn", {{0x465, 0, 0}}},
        {"PromptBtn", {{0x466, 0, 0}}},
        {"QrCodeBtn", {}},
        {"ReplayBtn", {{0x478, 0, 0}}},
        {"ReplayBtn_AutoNext", {{0x476, 7, 0}}},
        {"ReplayBtn_ConcealCard", {{0x476, 8, 0}}},
        {"ReplayBtn_First", {{0x476, 5, 0}}},
        {"ReplayBtn_Last", {{0x476, 6, 0}}},
        {"ReplayBtn_Load", {{0x476, 1, 0}}},
        {"ReplayBtn_LoadDefault", {{0x476, 2, 0}}},
        {"ReplayBtn_Next", {{0x476, 4, 0}}},
        {"ReplayBtn_Prev", {{0x476, 3, 0}}},
        {"SendConcealBtn", {{0x469, 0, 0}}},
        {"ShowConcealBtn", {{0x468, 0, 0}}},
        {"SignNextMatch", {{0x486, 0, 0}}},
        {"SignalCardBtn", {{0x46F, 0, 0}}},
        {"StartBtn", {{0x464, 0, 0}}},
        {"StopTrusteeBtn", {{0x482, 0, 0}}},
        {"TrusteeBtn", {{0x46B, 0, 0}}},
        {"VoiceBtn", {}},
    };
    std::map<std::string, std::vector<WindowMessage>> posted;
    for (const auto& [name, button] : TableButtons(bed.Root()))
        posted[name] = ClickAlone(bed, *button);
    for (const auto& [name, messages] : expected)
        EXPECT_EQ(posted[name], messages) << name;
    for (const auto& [name, messages] : posted) {
        EXPECT_TRUE(expected.contains(name)) << "a button not in the table: " << name;
        for (const WindowMessage& message : messages)
            EXPECT_NE(message.code, 0x487u) << name << " posts the game dialog's own message";
    }
}

// The rows of buttons that carry a value post it as the parameter: calls 120 down to 80 and
// the pass as 0, suits 0x40 spades to 0x10 diamonds, the replay's steps 1 to 8.
TEST(TableMessageNumbers, RowsOfButtonsPostTheirValues)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    view.ShowCallScoreButtons(0, 200);
    view.ShowCallColorButtons(1);
    struct Row {
        std::function<CLE_ImageButton*(int)> button;
        int count;
        std::uint32_t number;
        std::vector<std::uintptr_t> values;
    };
    const Row rows[] = {
        {[&](int index) { return view.GetCallScoreButton(index); }, 5, 0x47E, {120, 110, 100, 90, 80}},
        {[&](int) { return view.GetButton(CGameClientView::Button::CallScorePass); }, 1, 0x47E, {0}},
        {[&](int index) { return view.GetCallColorButton(index); }, 4, 0x46E, {0x40, 0x30, 0x20, 0x10}},
        {[&](int index) { return view.GetReplayButton(index); }, 8, 0x476, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Row& row : rows) {
        for (int index = 0; index < row.count; ++index) {
            CLE_ImageButton* button = row.button(index);
            ASSERT_NE(button, nullptr) << std::hex << row.number << " " << index;
            EXPECT_EQ(ClickAlone(bed, *button), (std::vector<WindowMessage>{{row.number, row.values[index], 0}}))
                << std::hex << row.number << " " << index;
        }
    }
}

// The seat menu's items send their number with the seat's user id, the gifts with their codes:
// flowers 1002, love 1004, eggs 1003, fireworks 1001.
TEST(TableMessageNumbers, TheSeatMenusItemsSendTheirNumbers)
{
    TableViewBed bed;
    CGameClientView& view = bed.view;
    FakeUser right(777, "right");
    view.SetUserItem(3, &right);
    const CL_Rect face = view.GetSeatFaceRect(3);
    bed.Pointer(CL_InputEvent::released, CL_Point(face.left + 5, face.top + 5));
    bed.log.Take();
    ASSERT_EQ(view.GetSeatMenuTarget(), 777u);
    view.OnSeatMenuCall();
    view.OnSeatMenuTestSpeed();
    view.OnSeatMenuFlower();
    view.OnSeatMenuLove();
    view.OnSeatMenuThrowEgg();
    view.OnSeatMenuFireworks();
    EXPECT_EQ(bed.log.Take(), (std::vector<WindowMessage>{{0x479, 777, 0},
                                                          {0x47A, 777, 0},
                                                          {0x47B, 777, 1002},
                                                          {0x47B, 777, 1004},
                                                          {0x47B, 777, 1003},
                                                          {0x47B, 777, 1001}}));
}

} // namespace
