#pragma once

#include <QWebEnginePage>
#include <functional>

// The browser control's page: every navigation is first offered to the control, which
// decides; script messages are kept to the page (no box, no output).
class CHtmlPage : public QWebEnginePage {
public:
    using NavigationFilter = std::function<bool(const QUrl& address, bool isMainFrame)>;

    CHtmlPage(QWebEngineProfile* profile, QObject* parent);
    void SetNavigationFilter(NavigationFilter filter) { filter_ = std::move(filter); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;

private:
    NavigationFilter filter_;
};
