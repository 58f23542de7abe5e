// Cost of the player's hand: painting a full two-pack hand in colour groups, and finding the
// card under the pointer, both of which walk the colour-grouped layout for every card.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <vector>

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_Window.h"
#include "core/CGameLogic.h"
#include "tests/cl/ClTestSupport.h"
#include "widgets/CLE_GameCard_SS.h"

namespace {

// One cell of the card sheet; the sheet holds 16 cells across and 5 down.
constexpr int kCardWidth = 80;
constexpr int kCardHeight = 105;

// The single application of the process, built on first call; `argc` and `argv` are static because
// the application keeps referring to them after construction.
QGuiApplication& Application()
{
    static int argc = 1;
    static char name[] = "widgets_benchmark";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return application;
}

QImage CardSheet()
{
    // Each cell is one flat colour picked by its column and row, so neighbouring cards differ.
    return cl_test::PaintedPicture(16 * kCardWidth, 5 * kCardHeight, QImage::Format_ARGB32, [](int x, int y) {
        return qRgb(x / kCardWidth * 15, y / kCardHeight * 50, 90);
    });
}

// A table with the own hand holding `cards` cards of every colour, sorted into groups.
class HandTable {
public:
    explicit HandTable(int cards)
        : display_(CL_Size(1024, 738)), manager_(display_), root_(new CL_Window(&manager_)),
          hand_(new CLE_GameCard_SS(root_))
    {
        root_->set_geometry(CL_Rect(0, 0, 1024, 738));
        logic_.SetPackCount(2);
        std::vector<CardByte> hand;
        for (int i = 0; i < cards; ++i)
            hand.push_back(static_cast<CardByte>(((i * 4 / cards) + 1) * 0x10 + i % 13 + 1));
        logic_.SortCards(hand.data(), hand.size());
        hand_->SetGameLogic(&logic_);
        hand_->SetColorGap(15);
        hand_->SetMaxWidth(900);
        hand_->SetCardData(hand.data(), static_cast<unsigned short>(hand.size()));
        hand_->MoveTo(40, 500);
        // The hand loads its picture from a path, so the sheet is written to a temporary file,
        // loaded and removed.
        const std::filesystem::path sheet = std::filesystem::temp_directory_path() / "widgets_benchmark_card.png";
        CardSheet().save(QString::fromStdString(sheet.string()));
        hand_->LoadCardImage(sheet.string());
        std::filesystem::remove(sheet);
    }

    CL_GUIManager& Manager() { return manager_; }
    CLE_GameCard_SS& Hand() { return *hand_; }

private:
    CL_DisplayWindow display_;
    CL_GUIManager manager_;
    CL_Window* root_;
    CGameLogic logic_;
    CLE_GameCard_SS* hand_;
};

void BM_HandFrame(benchmark::State& state)
{
    Application();
    HandTable table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each round asks for a repaint before rendering, so every render has the hand to paint.
        table.Hand().request_repaint();
        benchmark::DoNotOptimize(table.Manager().render_windows());
    }
}
BENCHMARK(BM_HandFrame)->Arg(25)->Arg(54)->Unit(benchmark::kMicrosecond);

void BM_HandHitTest(benchmark::State& state)
{
    Application();
    HandTable table(static_cast<int>(state.range(0)));
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Hand().HitTest(x, 60));
        // The pointer moves 7 pixels a round across the 900-pixel width the hand is limited to,
        // wrapping back to 0.
        x = (x + 7) % 900;
    }
}
BENCHMARK(BM_HandHitTest)->Arg(25)->Arg(54);

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform unless the caller chose one, and before the application
    // is built, since that is when the platform is picked.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
