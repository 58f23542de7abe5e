#include "panels/WebEngineSandbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

// Qt's application object for the browser tests, made as the program makes its own: the
// engine is prepared first, so that the tests run as root (CI runs them so) as the program does.
class BrowserTestEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        WebEngineSandbox::Prepare();
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[20] = "web_browser_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

const testing::Environment* const browserEnvironment = testing::AddGlobalTestEnvironment(new BrowserTestEnvironment);

} // namespace

// Under the sanitizers, the browser engine's own code frees some objects with another size
// than it allocated them with, and keeps allocations until the process ends: its own, the
// font library's, and small blocks its threads leave with the C++ runtime. Those reports are
// about the engine, not this program, and would hide ours.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n"
           "leak:libstdc++.so\n";
}
