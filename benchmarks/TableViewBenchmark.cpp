// The table view in play at 1024 x 738, drawn from the generated game folder: a full repaint
// (33-card own hand, three rows of backs, four tricks of 4, the bottom, names, scores, clock)
// beside the memory floor of one frame (a plain copy of the frame buffer), one clock tick's
// repaint, and an idle tick that paints nothing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/FrameBufferCopy.h"
#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_System.h"
#include "game/CGameClientView.h"
#include "tests/support/FakeUserItem.h"
#include "view/GiftAnimations.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_Timer.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 738;

std::uint64_t g_now = 100000;

// The table in the middle of a trick.
class TableInPlay {
public:
    TableInPlay()
    {
        CL_System::set_clock([] { return g_now; });
        CL_System::set_game_folder(std::string(MARDLE_STAGE_DIR) + "/Mardle");
        window_.resize(kWidth, kHeight);
        window_.show();
        view_.Create(&window_);
        view_.Resize(QRect(0, 0, kWidth, kHeight));
        QApplication::processEvents();
        Deal();
        view_.GetGuiManager()->render_windows();
    }
    ~TableInPlay() { CL_System::set_clock({}); }

    CGameClientView& view() { return view_; }
    CL_GUIManager& gui() { return *view_.GetGuiManager(); }

private:
    void Deal()
    {
        for (std::uint16_t seat = 0; seat < 4; ++seat)
            view_.SetUserItem(seat, &users_[seat]);
        std::vector<CardByte> hand;
        for (CardByte colour : {0x10, 0x20, 0x30, 0x40})
            for (CardByte value = 1; value <= 8; ++value)
                hand.push_back(colour | value);
        hand.push_back(0x5F);
        view_.GetHandCards(2)->SetCardData(hand.data(), static_cast<unsigned short>(hand.size()));
        const std::vector<CardByte> backs(25, 0x00);
        for (std::uint16_t seat : {0, 1, 3}) {
            view_.GetHandCards(seat)->SetCardData(backs.data(), static_cast<unsigned short>(backs.size()));
            view_.GetHandCards(seat)->set_visible(true);
        }
        const CardByte trick[] = {0x4D, 0x4D, 0x4C, 0x4C};
        for (std::uint16_t seat = 0; seat < 4; ++seat)
            view_.GetOutCards(seat)->SetCardData(trick, 4);
        const std::vector<CardByte> bottom(8, 0x00);
        view_.GetConcealCards()->SetCardData(bottom.data(), 8);
        view_.SetBankerUser(0);
        view_.SetCallScore(0, 100);
        view_.SetUserCallScore(3, 110);
        view_.SetTrumpColor(2);
        view_.SetUserCatchScore(1, 35);
        view_.SetUserCatchScore(3, 20);
        view_.SetUserClock(3, 600, 0);
    }

    QWidget window_;
    CGameClientView view_;
    std::vector<testing_support::FakeUserItem> users_{{1, "青山"}, {2, "Alice"}, {3, "绿水长流"}, {4, "Bob"}};
};

void BM_TableFullRepaint(benchmark::State& state)
{
    TableInPlay table;
    for (auto _ : state) {
        table.view().RefreshView();
        benchmark::DoNotOptimize(table.gui().render_windows());
    }
}
BENCHMARK(BM_TableFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_TableFrameBufferCopy(benchmark::State& state)
{
    CopyFrameBuffer(state, kWidth, kHeight);
}
BENCHMARK(BM_TableFrameBufferCopy)->Unit(benchmark::kMicrosecond);

// A frame tick on which the seat clock counts a second: only the clock is painted again.
void BM_TableClockTick(benchmark::State& state)
{
    TableInPlay table;
    CLE_Timer& clock = *table.view().GetSeatClock();
    for (auto _ : state) {
        if (clock.GetRemainTime() < 100) {
            state.PauseTiming();
            clock.ShowTimer(600);
            table.gui().render_windows();
            state.ResumeTiming();
        }
        g_now += 1000;
        table.view().Update(1000);
        benchmark::DoNotOptimize(table.gui().render_windows());
    }
}
BENCHMARK(BM_TableClockTick)->Unit(benchmark::kMicrosecond);

// Between two plays: the clock is hidden and nothing on the table changes.
void BM_TableIdleTick(benchmark::State& state)
{
    TableInPlay table;
    table.view().GetSeatClock()->set_visible(false);
    table.gui().render_windows();
    std::int64_t painted = 0;
    for (auto _ : state) {
        g_now += 10;
        table.view().Update(10);
        painted += table.gui().render_windows() ? 1 : 0;
    }
    state.counters["frames_painted"] = static_cast<double>(painted);
}
BENCHMARK(BM_TableIdleTick)->Unit(benchmark::kNanosecond);

// A busy frame tick: the tractor, a floating score at each seat, the wait animation and a
// thrown egg in flight all move, and every one of them is painted again. Whatever ends is
// started again outside the timing.
void BM_TableBusyAnimationTick(benchmark::State& state)
{
    using Screen = CGameClientView::Screen;
    using Kind = GiftAnimations::Kind;
    TableInPlay table;
    CGameClientView& view = table.view();
    view.GetAnimation(Screen::WaitAnimation)->ShowAndReStart();
    auto restartEnded = [&view] {
        if (!view.GetAnimation(Screen::TractorAnimation)->is_visible())
            view.PlayTractorAnimation(1);
        if (view.GetTransientCount() == 0) {
            for (std::uint16_t seat = 0; seat < 4; ++seat)
                view.ShowFloatScore(seat, 5 + 10 * seat);
        }
        GiftAnimations* gifts = view.GetGiftAnimations();
        if (gifts == nullptr || !gifts->Get(Kind::FlyingEgg)->is_visible())
            view.PlayThrowEggAnimation(2, 0);
    };
    restartEnded();
    table.gui().render_windows();
    for (auto _ : state) {
        state.PauseTiming();
        restartEnded();
        state.ResumeTiming();
        g_now += 10;
        view.Update(10);
        benchmark::DoNotOptimize(table.gui().render_windows());
    }
}
BENCHMARK(BM_TableBusyAnimationTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Ends before the program's static objects, as Qt needs.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
