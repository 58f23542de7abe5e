// The entry of the benchmarks that run the started client: offscreen, with the stand-in
// kernel fed by the benchmark instead of hosting its table, and the application object
// ending before the program's static objects, as Qt needs.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("MARDLE_KERNEL_EVENTS", "feed", 0);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
