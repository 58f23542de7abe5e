#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The one way the program opens an address in the user's web browser. Addresses come
// from servers, pages, chat lines and templates, so only what parses strictly as an http
// or https address with a host is handed to the desktop; never a shell, a command line,
// a file or another scheme.

// Results in the shell's manner: above 32 means opened.
inline constexpr int OpenUrlOpened = 42;
inline constexpr int OpenUrlEmptyAddress = 36;
inline constexpr int OpenUrlNoBrowser = 31;
inline constexpr int OpenUrlRefused = 5;

bool IsBrowserAddress(std::string_view address);
int OpenUrlInBrowser(std::string_view address);

// What hands a checked address to the desktop (Qt's desktop services); tests record the
// addresses instead. An empty launcher restores the desktop's.
using BrowserLauncher = std::function<bool(const std::string& address)>;
void SetBrowserLauncher(BrowserLauncher launcher);

// Told of every checked address that no browser opened, after the launcher said so: the
// application tells the player. An empty notice tells nobody.
using BrowserFailureNotice = std::function<void(const std::string& address)>;
void SetBrowserFailureNotice(BrowserFailureNotice notice);

} // namespace platform
