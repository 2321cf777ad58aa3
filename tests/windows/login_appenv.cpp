// The toolkit's application object for the sign-in and settings window tests: one per test
// binary, created before the first test and destroyed after the last.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/applicationui.h"

namespace ts::test {
namespace {

class ApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "tessaly_login_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<CApplicationUI>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

  private:
    std::unique_ptr<CApplicationUI> m_app;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
}  // namespace ts::test
