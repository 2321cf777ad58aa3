// The toolkit's application object for the sign-in and settings window tests: one per test
// binary, created before the first test and destroyed after the last.
#include "appenvironment.h"

namespace ts::test {
namespace {

char g_binaryName[] = "tessaly_login_tests";

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment(g_binaryName));

}  // namespace
}  // namespace ts::test
