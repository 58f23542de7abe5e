#pragma once

class QWebEngineProfile;

// The browser profile of the program, shared by every control: kept in memory only (no
// cookies or caches of the program's pages on disk, nothing shared with other programs'
// browsers), its requests filtered by the address policy, every download refused.
class WebBrowserProfile {
public:
    static QWebEngineProfile& Get();
};
