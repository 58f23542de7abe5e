#include "tests/fuzz/FuzzQtApplication.h"

#include <QApplication>

namespace fuzz_support {

void EnsureQtApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's warnings (an off-screen window cannot be raised) would flood the run.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return new QApplication(argc, argv);
    }();
    (void)application;
}

} // namespace fuzz_support

// Fontconfig keeps a cache for the life of the process that the leak checker would
// report at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
