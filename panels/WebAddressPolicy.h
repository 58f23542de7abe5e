#pragma once

#include <filesystem>

class QUrl;

// Which addresses the program's browser control may load. Pages come from servers and
// from the platform folder, so the control keeps to the web and to that folder: http and
// https with a host, about:blank, and file addresses under the platform folder; a local
// page never reaches a remote address. Platform addresses ("Velmor://") belong to the
// address hook and are never loaded.
class WebAddressPolicy {
public:
    // A page (main frame or sub-frame) the control is asked to show; `fromLocalPage` when
    // the page asking is a local file.
    static bool MayNavigate(const QUrl& address, const std::filesystem::path& platformFolder, bool fromLocalPage);
    // A resource a page loads (pictures, scripts, frames); the first party is the page.
    static bool MayRequest(const QUrl& address, const QUrl& firstParty, const std::filesystem::path& platformFolder);
    static bool IsLocalPage(const QUrl& address);

private:
    static bool IsRemote(const QUrl& address);
    static bool IsUnderFolder(const QUrl& fileAddress, const std::filesystem::path& folder);
};
