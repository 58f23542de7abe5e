#include "app/DisplayStart.h"

#include "app/CGameFrameApp.h"

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler g_previousHandler = nullptr;

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// While the application object is built, a fatal message can only be the display that
// did not open; Qt's own warnings before it (which display, which plugin) still show.
void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", DisplayStart::NoDisplayText().c_str());
        std::_Exit(CGameFrameApp::StartupFailedExitCode);
    }
    if (g_previousHandler != nullptr)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

} // namespace

std::unique_ptr<QApplication> DisplayStart::OpenApplication(int& argc, char** argv)
{
    g_previousHandler = qInstallMessageHandler(OnStartMessage);
    // The browser engine, loaded with the first page (panels/BrowserModule), works only when
    // the application shares its OpenGL contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    return application;
}

std::string DisplayStart::NoDisplayText()
{
    return "Mardle needs a graphical display and could not open one (DISPLAY=\"" + Variable("DISPLAY")
        + "\", WAYLAND_DISPLAY=\"" + Variable("WAYLAND_DISPLAY") + "\", QT_QPA_PLATFORM=\""
        + Variable("QT_QPA_PLATFORM")
        + "\").\nStart it in a desktop session. To run it without a display (tests, unattended runs), set "
          "QT_QPA_PLATFORM=offscreen.";
}
