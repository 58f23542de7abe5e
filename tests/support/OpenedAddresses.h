#pragma once

#include "platform/OpenUrlInBrowser.h"

#include <string>
#include <vector>

namespace testing_support {

// While it lives, the addresses the client would open in the browser are recorded in
// `opened` instead (every launch succeeds); the browser launcher is put back at its end, so
// a test that stops early leaves no launcher behind.
struct OpenedAddresses {
    OpenedAddresses()
    {
        platform::SetBrowserLauncher([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    ~OpenedAddresses() { platform::SetBrowserLauncher({}); }
    OpenedAddresses(const OpenedAddresses&) = delete;
    OpenedAddresses& operator=(const OpenedAddresses&) = delete;

    std::vector<std::string> opened;
};

} // namespace testing_support
