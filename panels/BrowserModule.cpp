/*
 * Installs first-use factories that load the browser module from the game folder on the first
 * request for a web dialog or view, let its export put the module's real factories in place, and
 * then pass the request on to them.
 */
#include "panels/BrowserModule.h"

#include "app/CGlobalOption.h"
#include "panels/IWebDialog.h"
#include "platform/DebugOutput.h"
#include "platform/ModuleLoader.h"

namespace {

constexpr const char* BrowserModuleName = "MardleBrowser.so";

// Once: the module replaces the factories with its own; a failure leaves none, so a second
// request does not try again.
bool LoadBrowserModule()
{
    SetWebDialogFactory(nullptr);
    SetWebViewFactory(nullptr);
    const std::string path = g_GlobalOption.GetGameFolder() + BrowserModuleName;
    std::string error;
    void* module = platform::ModuleLoader::Load(path, error);
    void* install = module != nullptr ? platform::ModuleLoader::Symbol(module, "MardleInstallBrowser", error) : nullptr;
    if (install == nullptr) {
        platform::DebugOutput::Write("No browser: " + error);
        platform::ModuleLoader::Unload(module);
        return false;
    }
    // The export replaces both factories, so the CreateWebDialog and MakeWebView calls below reach
    // the module.
    reinterpret_cast<void (*)()>(install)();
    return true;
}

std::unique_ptr<IWebDialog> DialogOnFirstUse(QWidget* parent, platform::MessagePort* parentPort)
{
    // Null when the module is missing or lacks its export.
    return LoadBrowserModule() ? CreateWebDialog(parent, parentPort) : nullptr;
}

std::unique_ptr<IWebView> ViewOnFirstUse(QWidget* parent, platform::MessagePort* hookWindow)
{
    return LoadBrowserModule() ? MakeWebView(parent, hookWindow) : nullptr;
}

} // namespace

void InstallBrowserOnFirstUse()
{
    SetWebDialogFactory(&DialogOnFirstUse);
    SetWebViewFactory(&ViewOnFirstUse);
}
