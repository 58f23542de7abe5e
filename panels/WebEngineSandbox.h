#pragma once

// The browser engine will not start its sandbox as root, and then ends the whole process,
// without a word, the first time a page is shown. Run as root, the program starts the
// engine without its sandbox and says so once in the log when the engine starts (a session
// that opens no page says nothing); the pages it shows stay limited by the address policy.
class WebEngineSandbox {
public:
    static constexpr const char* RootWarning =
        "Running as root: the web browser runs without its sandbox (pages stay limited to the allowed addresses)";

    // Before the engine starts: before the application object is made. Says nothing.
    static void Prepare();
    // As the engine starts, run as root: the warning, once.
    static void Announce();
};
