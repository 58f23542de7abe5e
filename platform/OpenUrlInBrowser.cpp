/*
 * Checks an address, then hands it to a replaceable launcher and, when that fails, to an optional
 * notice. Both live in function-local statics, so each setter changes them for every later call.
 */
#include "platform/OpenUrlInBrowser.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform {
namespace {

bool OpenOnDesktop(const std::string& address)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

BrowserLauncher& Launcher()
{
    // Starts as the desktop opener until SetBrowserLauncher replaces it.
    static BrowserLauncher launcher = OpenOnDesktop;
    return launcher;
}

BrowserFailureNotice& FailureNotice()
{
    static BrowserFailureNotice notice;
    return notice;
}

} // namespace

bool IsBrowserAddress(std::string_view address)
{
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())), QUrl::StrictMode);
    const QString scheme = url.scheme();
    // The host test refuses an address such as "http:page" even when it parses.
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

int OpenUrlInBrowser(std::string_view address)
{
    if (address.empty())
        return OpenUrlEmptyAddress;
    if (!IsBrowserAddress(address))
        return OpenUrlRefused;
    const std::string checked(address);
    if (Launcher()(checked))
        return OpenUrlOpened;
    if (FailureNotice())
        FailureNotice()(checked);
    return OpenUrlNoBrowser;
}

void SetBrowserLauncher(BrowserLauncher launcher)
{
    // Calling an empty std::function throws std::bad_function_call, so an empty launcher becomes
    // the desktop opener.
    Launcher() = launcher ? std::move(launcher) : BrowserLauncher(OpenOnDesktop);
}

void SetBrowserFailureNotice(BrowserFailureNotice notice)
{
    FailureNotice() = std::move(notice);
}

} // namespace platform
