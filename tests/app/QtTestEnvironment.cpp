#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

// Qt's application object for the whole test program. It ends with the test run, while
// Qt's own globals still exist; ended from the exit handlers it would outlive them.
class QtTestEnvironment : public testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[10] = "app_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

const testing::Environment* const qtEnvironment = testing::AddGlobalTestEnvironment(new QtTestEnvironment);

} // namespace
