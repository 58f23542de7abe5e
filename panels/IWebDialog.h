#pragma once

#include <QRect>
#include <memory>
#include <string>

class QDialog;
class QWidget;

namespace platform {
class MessagePort;
}

// A web dialog as the frame drives it. The browser behind it lives in its own library
// (`mardle_web`), which only the program and the browser's tests link; it makes the
// dialogs through the factory it installs (`SetWebDialogFactory`).
class IWebDialog {
public:
    virtual ~IWebDialog() = default;

    // Before creation: the address, the title (empty keeps the default) and the page's
    // rectangle.
    virtual void SetPageInfo(const std::string& address, const std::string& title, const QRect& page) = 0;
    // Keeps the address and loads it once the dialog is created.
    virtual void Navigate(const std::string& address) = 0;
    virtual bool IsCreated() const = 0;
    // Creates the dialog's window (hidden) with its browser and loads the address.
    virtual void Create() = 0;
    // Runs the dialog modal until it ends; its result (1 for OK).
    virtual int DoModal() = 0;
    virtual QDialog& Window() = 0;
};

// Makes a web dialog with the given parent window and its message port (both null: none);
// null while no browser is installed.
using WebDialogFactory = std::unique_ptr<IWebDialog> (*)(QWidget* parent, platform::MessagePort* parentPort);
void SetWebDialogFactory(WebDialogFactory factory);
std::unique_ptr<IWebDialog> CreateWebDialog(QWidget* parent, platform::MessagePort* parentPort);

// A browser control inside another window (the side panel's web view), made by the same
// library as the web dialogs. Deleting it removes it from its parent.
class IWebView {
public:
    virtual ~IWebView() = default;

    virtual QWidget& Widget() = 0;
    virtual void Navigate(const std::string& address) = 0;
};

// Makes a browser control without border and scroll bars in `parent`, shown only while a
// page it loaded is there (hidden before the first page and after a failed one); the address
// hook acts on `hookWindow`. Null while no browser is installed.
using WebViewFactory = std::unique_ptr<IWebView> (*)(QWidget* parent, platform::MessagePort* hookWindow);
void SetWebViewFactory(WebViewFactory factory);
std::unique_ptr<IWebView> MakeWebView(QWidget* parent, platform::MessagePort* hookWindow);
