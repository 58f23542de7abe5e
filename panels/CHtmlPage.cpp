/*
 * Refuses every navigation while no filter is set and otherwise lets the filter decide; script
 * console messages are discarded.
 */
#include "panels/CHtmlPage.h"

CHtmlPage::CHtmlPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
}

bool CHtmlPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    return filter_ && filter_(url, isMainFrame);
}

void CHtmlPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {}
