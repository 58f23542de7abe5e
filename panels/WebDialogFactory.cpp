/*
 * Keeps one installed factory for web dialogs and one for web views, and builds through them.
 */
#include "panels/IWebDialog.h"

namespace {

// The factories the browser library installs, one of each kind.
template <typename Factory>
Factory& InstalledFactory()
{
    // One slot per factory type, null until one is installed; setting it again replaces the
    // factory.
    static Factory factory = nullptr;
    return factory;
}

} // namespace

void SetWebDialogFactory(WebDialogFactory factory)
{
    InstalledFactory<WebDialogFactory>() = factory;
}

std::unique_ptr<IWebDialog> CreateWebDialog(QWidget* parent, platform::MessagePort* parentPort)
{
    const WebDialogFactory factory = InstalledFactory<WebDialogFactory>();
    // Without an installed factory no dialog is made and null is returned.
    return factory != nullptr ? factory(parent, parentPort) : nullptr;
}

void SetWebViewFactory(WebViewFactory factory)
{
    InstalledFactory<WebViewFactory>() = factory;
}

std::unique_ptr<IWebView> MakeWebView(QWidget* parent, platform::MessagePort* hookWindow)
{
    const WebViewFactory factory = InstalledFactory<WebViewFactory>();
    return factory != nullptr ? factory(parent, hookWindow) : nullptr;
}
