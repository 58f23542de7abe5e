#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "cl/CL_DecodePool.h"

namespace {

// Pictures, fonts and widgets need the one application object of the process.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QApplication::instance()) return;
        static int argc = 1;
        static char name[] = "cl_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }
    // The application object is kept to the end of the process, so its end never drains the
    // picture decoding pool: pictures still decoding finish here.
    void TearDown() override
    {
        if (QThreadPool* pool = CL_DecodePool::pool()) pool->waitForDone();
    }

private:
    QApplication* application_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace

// Fontconfig keeps a cache for the life of the process that the leak checker of sanitizer
// builds would report at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
