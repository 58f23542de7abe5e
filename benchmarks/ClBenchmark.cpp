// Drawing cost of a full table frame and of an idle frame tick of the 2D library, beside the
// memory floor of one frame: a plain copy of a back buffer of the same size. And the check of
// the game folder's pictures as the start opens them, beside its floor (reading each header)
// and the decoding it leaves to other cores.
#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImage>
#include <QPainter>
#include <cstring>
#include <memory>
#include <string>

#include "benchmarks/FrameBufferCopy.h"
#include "cl/CL_DisplayWindow.h"
#include "cl/CL_Font.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_Image.h"
#include "cl/CL_KeepAlive.h"
#include "cl/CL_PictureFile.h"
#include "cl/CL_Window.h"
#include "tests/cl/ClTestSupport.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 738;
constexpr int kCardWidth = 80;
constexpr int kCardHeight = 105;
constexpr int kRows = 9;
constexpr int kCardsPerRow = 12;
constexpr int kTexts = 20;

QImage Background()
{
    return cl_test::PaintedPicture(kWidth, kHeight, QImage::Format_ARGB32,
                                   [](int x, int y) { return qRgb(20, 80 + (x + y) % 60, 40); });
}

// A sheet of 14 x 5 card faces with transparent rounded corners, as card pictures have.
QImage CardSheet()
{
    QImage sheet(14 * kCardWidth, 5 * kCardHeight, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 14; ++column) {
            painter.setBrush(QColor(250, 250, 240));
            painter.setPen(QColor(column * 15, row * 40, 60));
            painter.drawRoundedRect(QRectF(column * kCardWidth + 0.5, row * kCardHeight + 0.5, kCardWidth - 1, kCardHeight - 1), 6, 6);
        }
    }
    return sheet;
}

class Table {
public:
    // `cached_rows`: each row keeps its drawing in one picture, as the table's card rows do.
    explicit Table(bool cached_rows)
        : display_(CL_Size(kWidth, kHeight)), manager_(display_), root_(new CL_Window(&manager_))
    {
        root_->set_geometry(CL_Rect(0, 0, kWidth, kHeight));
        background_ = CL_Image(Background());
        sheet_ = CL_Image(CardSheet());
        font_ = CL_Font(display_.get_gc(), "宋体", 12);
        bold_ = CL_Font(display_.get_gc(), "宋体", 16);
        root_->func_render().set([this](CL_GraphicContext& gc, const CL_Rect&) { render_table(gc); });
        for (int row = 0; row < kRows; ++row) add_card_row(row)->set_render_cached(cached_rows);
    }

    CL_GUIManager& manager() { return manager_; }
    CL_Window* root() { return root_; }

private:
    void render_table(CL_GraphicContext& gc)
    {
        background_.draw(gc, 0, 0);
        for (int i = 0; i < kTexts; ++i) {
            const CL_Font& font = i % 4 == 0 ? bold_ : font_;
            font.draw_text(gc, float(20 + (i % 5) * 200), float(30 + (i / 5) * 170), "玩家" + std::to_string(i) + " 积分: 1234",
                           CL_Colorf(1.0f, 1.0f, 0.0f));
        }
    }

    CL_GUIComponent* add_card_row(int row)
    {
        auto* cards = new CL_GUIComponent(root_);
        const int top = 20 + row * 78;
        cards->set_geometry(CL_Rect(60 + (row % 2) * 200, top, 60 + (row % 2) * 200 + (kCardsPerRow - 1) * 20 + kCardWidth, top + kCardHeight));
        cards->func_render().set([this, row](CL_GraphicContext& gc, const CL_Rect&) {
            for (int i = 0; i < kCardsPerRow; ++i) {
                const int cell = (row * kCardsPerRow + i) % 70;
                const CL_Rect source(CL_Point((cell % 14) * kCardWidth, (cell / 14) * kCardHeight), CL_Size(kCardWidth, kCardHeight));
                sheet_.draw(gc, source, CL_Rect(CL_Point(i * 20, 0), CL_Size(kCardWidth, kCardHeight)));
            }
        });
        return cards;
    }

    CL_DisplayWindow display_;
    CL_GUIManager manager_;
    CL_Window* root_;
    CL_Image background_;
    CL_Image sheet_;
    CL_Font font_;
    CL_Font bold_;
};

QGuiApplication& Application()
{
    static int argc = 1;
    static char name[] = "cl_benchmark";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return application;
}

// Argument 1: the rows keep their drawing in a picture.
void BM_FullTableFrame(benchmark::State& state)
{
    Application();
    Table table(state.range(0) != 0);
    table.manager().render_windows();
    for (auto _ : state) {
        table.root()->request_repaint();
        benchmark::DoNotOptimize(table.manager().render_windows());
    }
}
BENCHMARK(BM_FullTableFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameBufferCopy(benchmark::State& state)
{
    CopyFrameBuffer(state, kWidth, kHeight);
}
BENCHMARK(BM_FrameBufferCopy)->Unit(benchmark::kMicrosecond);

void BM_IdleTableTick(benchmark::State& state)
{
    Application();
    Table table(false);
    table.manager().render_windows();
    int64_t painted = 0;
    for (auto _ : state) {
        CL_KeepAlive::process(1);
        painted += table.manager().render_windows() ? 1 : 0;
    }
    state.counters["frames_painted"] = double(painted);
}
BENCHMARK(BM_IdleTableTick)->Unit(benchmark::kNanosecond);

// The PNG, BMP and JPEG pictures of the staged game folder.
const QStringList& GamePictures()
{
    static const QStringList pictures = [] {
        QStringList found;
        QDirIterator files(QStringLiteral(MARDLE_STAGE_DIR "/Mardle"), {"*.png", "*.bmp", "*.jpg"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            found << files.next();
        return found;
    }();
    return pictures;
}

// Every picture of the game folder opened: 0 reads each header only (the floor), 1 checks each
// as the start does (the header and all its pixels there, a PNG's checksums), 2 decodes each.
void BM_OpenGamePictures(benchmark::State& state)
{
    Application();
    std::int64_t bytes = 0;
    for (const QString& path : GamePictures())
        bytes += QFileInfo(path).size();
    for (auto _ : state) {
        for (const QString& path : GamePictures()) {
            if (state.range(0) == 0) {
                QImageReader reader(path);
                benchmark::DoNotOptimize(reader.size());
            } else if (state.range(0) == 1) {
                benchmark::DoNotOptimize(CL_PictureFile(path).size());
            } else {
                benchmark::DoNotOptimize(CL_PictureFile(path).read());
            }
        }
    }
    state.counters["pictures"] = double(GamePictures().size());
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_OpenGamePictures)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
