/*
 * Makes the program's one browser profile on first use and returns the same profile to every
 * caller. Its interceptor checks each resource request with WebAddressPolicy against the platform
 * folder from the global options.
 */
#include "panels/WebBrowserProfile.h"

#include "app/CGlobalOption.h"
#include "panels/WebAddressPolicy.h"
#include "panels/WebEngineSandbox.h"

#include <QCoreApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace {

class RequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        // A blocked request fails in the page; an allowed one goes on unchanged.
        if (!WebAddressPolicy::MayRequest(info.requestUrl(), info.firstPartyUrl(), g_GlobalOption.GetPlatformFolder()))
            info.block(true);
    }
};

} // namespace

// Made once, owned by the application object so that it ends before the browser engine.
QWebEngineProfile& WebBrowserProfile::Get()
{
    // A function-local static, so the profile is made once even when several threads ask first.
    static QWebEngineProfile* profile = [] {
        // The engine starts with its first profile.
        WebEngineSandbox::Announce();
        // Made without a storage name, so the profile is off the record; the application object is
        // its parent.
        auto* made = new QWebEngineProfile(QCoreApplication::instance());
        made->setUrlRequestInterceptor(new RequestFilter(made));
        made->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        QObject::connect(made, &QWebEngineProfile::downloadRequested,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        return made;
    }();
    return *profile;
}
