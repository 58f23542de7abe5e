#pragma once

#include <future>
#include <thread>

// Work the first frame waits for that needs nothing of the UI thread, begun on another core
// as the program starts: reading the font configuration (fontconfig parses some forty files)
// while the display opens and the options are read, then, once the application object
// exists, filling Qt's font database from it, which the UI thread then finds ready before
// its first text (Qt guards the database with its own lock: a text that comes first waits).
class StartWarmup {
public:
    StartWarmup();
    ~StartWarmup();
    StartWarmup(const StartWarmup&) = delete;
    StartWarmup& operator=(const StartWarmup&) = delete;

    // The application object exists: the thread goes on with Qt's font database. It is
    // waited for when the application ends, before Qt's own parts are torn down.
    void ApplicationOpened();

    // Called before the first text is measured or drawn. Fontconfig does not wait for a
    // configuration another thread is still reading: it reads its own alongside and keeps
    // one, so the first text waits here for the warm-up's instead. Returns at once when no
    // warm-up runs.
    static void AwaitFontConfiguration();

private:
    void Run(std::future<bool> opened);
    static void WarmFontDatabase();
    static void JoinAtApplicationEnd();

    std::promise<void> configured_;
    std::shared_future<void> configuredFuture_;
    std::promise<bool> opened_;
    bool openedSaid_ = false;
    std::thread thread_;
};
