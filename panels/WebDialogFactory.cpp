#include "panels/IWebDialog.h"

namespace {

WebDialogFactory& InstalledFactory()
{
    static WebDialogFactory factory = nullptr;
    return factory;
}

} // namespace

void SetWebDialogFactory(WebDialogFactory factory)
{
    InstalledFactory() = factory;
}

std::unique_ptr<IWebDialog> CreateWebDialog(QWidget* parent, platform::MessagePort* parentPort)
{
    const WebDialogFactory factory = InstalledFactory();
    return factory != nullptr ? factory(parent, parentPort) : nullptr;
}
