#include "view/CLE_EndDlg.h"

#include "tests/widgets/WidgetTestBed.h"

#include <gtest/gtest.h>

namespace {

class EndDlgTest : public testing::Test {
protected:
    EndDlgTest()
    {
        dialog->FuncClosed().set([this] { ++closed; });
        dialog->set_visible(true, false);
        dialog->SetAutoClose(10);
    }

    widgets_test::TableBed bed;
    CLE_EndDlg* dialog = new CLE_EndDlg(bed.root);
    int closed = 0;
};

TEST_F(EndDlgTest, ClosesItselfOnceOnTheFirstTickWithTenSecondsCounted)
{
    for (int tick = 0; tick < 99; ++tick)
        dialog->Update(100);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(dialog->is_visible());
    dialog->Update(99);
    EXPECT_EQ(closed, 0);
    dialog->Update(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dialog->is_visible());
    dialog->Update(20000);
    EXPECT_EQ(closed, 1);
}

TEST_F(EndDlgTest, TheButtonClosesAndDisarms)
{
    dialog->Update(5000);
    dialog->OnOk();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dialog->is_visible());
    dialog->Update(10000);
    EXPECT_EQ(closed, 1);
}

// Hidden by a table reset, the dialog neither counts on nor fires later when shown again.
TEST_F(EndDlgTest, HidingItDisarmsTheAutomaticClose)
{
    dialog->Update(5000);
    dialog->set_visible(false, false);
    EXPECT_FALSE(dialog->IsAutoCloseArmed());
    dialog->set_visible(true, false);
    dialog->Update(10000);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(dialog->is_visible());
}

TEST_F(EndDlgTest, ResetEmptiesTheRowsAndTheBottom)
{
    dialog->AddRow("甲", "10", "40");
    dialog->AddRow("乙", "-10", "0");
    dialog->SetBottomInfo(40, 2, 1);
    EXPECT_EQ(dialog->GetRowCount(), 2u);
    EXPECT_EQ(dialog->GetHighlightedRow(), 1);
    dialog->Reset();
    EXPECT_EQ(dialog->GetRowCount(), 0u);
    EXPECT_EQ(dialog->GetHighlightedRow(), CLE_EndDlg::NoRow);
    EXPECT_EQ(dialog->GetBottomLine(), "底分:0分 ( 未抠底 )");
    EXPECT_FALSE(dialog->IsAutoCloseArmed());
}

// A tractor of m pairs takes the bottom m-fold twice over: the line names its m pairs, as
// the chat line does. An odd kind above 2, which no settlement sends, reads as its half.
TEST_F(EndDlgTest, TheBottomLineNamesHowTheBottomWasTaken)
{
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0, "底分:40分 ( 未抠底 )"}, {1, "底分:40分 ( 单扣 )"},   {2, "底分:40分 ( 双扣 )"},
        {3, "底分:40分 ( 1连对 )"},  {4, "底分:40分 ( 2连对 )"},  {6, "底分:40分 ( 3连对 )"},
    };
    for (const auto& [kind, line] : cases) {
        dialog->SetBottomInfo(40, kind, CLE_EndDlg::NoRow);
        EXPECT_EQ(dialog->GetBottomLine(), line) << int(kind);
    }
}

} // namespace
