#pragma once

// The program's browser lives in the module "MardleBrowser.so" beside the program, loaded
// when the first web dialog or web view is made, so that the browser engine is not mapped
// before a page opens. A module that cannot be loaded leaves the program without a browser
// (no web dialog is made), and says why on the debug output.
void InstallBrowserOnFirstUse();

// The module's one export: installs its web-dialog and web-view factories.
extern "C" void MardleInstallBrowser();
