#include "tests/gamedialog/HandFixture.h"

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_System.h"
#include "script/CScriptAddinManager.h"
#include "widgets/CLE_Timer.h"

#include <gtest/gtest.h>

namespace {

// The started client waiting at a free table for Start, on a library clock the test moves:
// nothing moves but the start clock at the own seat. The script add-ins are cleared, as the
// staged sample add-in writes the wall clock's time on its button every second.
class IdleTableTest : public HandTest {
protected:
    void SetUp() override
    {
        CL_System::set_clock([this] { return now; });
        HandTest::SetUp();
        CScriptAddinManager::GetInstance().Clear();
        Scene(0);
    }
    void TearDown() override
    {
        HandTest::TearDown();
        CL_System::set_clock({});
    }

    // One tick of timer 20 as the window delivers it, through the game dialog.
    void FrameTick() { dialog->OnTimer(CGameFrameDlg::FrameTimerId); }

    CLE_Timer& Clock() { return *dialog->GetView().GetSeatClock(); }
    CL_Rect ClockInWindow() { return CL_Rect(Clock().component_to_window_coords({}), Clock().get_size()); }
    const CL_Rect& LastFlip() { return dialog->GetView().GetDisplayWindow()->get_last_flip(); }

    unsigned int now = 100000;
};

TEST_F(IdleTableTest, AClockSecondPaintsOnlyTheClock)
{
    ASSERT_TRUE(Clock().is_visible());
    const int started = Clock().GetRemainTime();
    FrameTick();
    now += 1000;
    FrameTick();
    ASSERT_EQ(Clock().GetRemainTime(), started - 1);
    EXPECT_EQ(LastFlip(), ClockInWindow());
}

TEST_F(IdleTableTest, TheTickSleepsUntilTheClocksNextSecondAndWakesOnAChange)
{
    FrameTick();
    now += 1000;
    FrameTick();
    EXPECT_EQ(dialog->GetFrameTickPeriod(), 1000);
    now += 400;
    FrameTick();
    EXPECT_EQ(dialog->GetFrameTickPeriod(), 600);
    dialog->GetView().RefreshView();
    EXPECT_EQ(dialog->GetFrameTickPeriod(), CGameFrameDlg::FrameTimerPeriodMs);
}

} // namespace
