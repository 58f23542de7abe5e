/*
 * Decides which addresses the browser control may show or load, judged by scheme, by host and, for
 * file addresses, by whether the resolved path lies inside the platform folder. MayNavigate and
 * MayRequest both send file addresses to IsUnderFolder, and both keep local pages from reaching
 * remote addresses.
 */
#include "panels/WebAddressPolicy.h"

#include <QUrl>
#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

bool WebAddressPolicy::IsLocalPage(const QUrl& address)
{
    return address.scheme() == QLatin1String("file");
}

bool WebAddressPolicy::IsRemote(const QUrl& address)
{
    const QString scheme = address.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ws") ||
           scheme == QLatin1String("wss") || scheme == QLatin1String("ftp");
}

// Links and ".." are resolved first, so that no path leads out of the folder.
bool WebAddressPolicy::IsUnderFolder(const QUrl& fileAddress, const fs::path& folder)
{
    // An empty folder, an address that is not a local file, or a file address naming a host never
    // passes.
    if (folder.empty() || !fileAddress.isLocalFile() || !fileAddress.host().isEmpty())
        return false;
    std::error_code error;
    const fs::path file = fs::weakly_canonical(fs::path(fileAddress.toLocalFile().toStdString()), error);
    if (error)
        return false;
    const fs::path root = fs::weakly_canonical(folder, error);
    if (error || root.empty())
        return false;
    // The file passes when each element of the folder matches the file's leading elements.
    // Example: folder /opt/p and file /opt/p/ui/a.html pass; /opt/pp/a.html fails at p against pp.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // A trailing '/' of the folder leaves an empty last element.
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

bool WebAddressPolicy::MayNavigate(const QUrl& address, const fs::path& platformFolder, bool fromLocalPage)
{
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !address.host().isEmpty() && !fromLocalPage;
    if (scheme == QLatin1String("about"))
        return address.path() == QLatin1String("blank");
    if (scheme == QLatin1String("file"))
        return IsUnderFolder(address, platformFolder);
    return false;
}

bool WebAddressPolicy::MayRequest(const QUrl& address, const QUrl& firstParty, const fs::path& platformFolder)
{
    if (IsLocalPage(address))
        return IsUnderFolder(address, platformFolder);
    // Other schemes pass, except a remote one requested by a local page.
    return !(IsRemote(address) && IsLocalPage(firstParty));
}
