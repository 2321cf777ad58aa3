// The toolkit's application object as a test environment: one per test binary, created
// before the first test and destroyed after the last.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "toolkit/applicationui.h"

namespace ts::test {

class ApplicationEnvironment : public ::testing::Environment {
  public:
    // The application keeps argc/argv for its whole life, so they live here, not on a stack.
    explicit ApplicationEnvironment(char* name) : m_argv{name, nullptr} {}

    void SetUp() override { m_app = std::make_unique<CApplicationUI>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

  private:
    int m_argc = 1;
    char* m_argv[2];
    std::unique_ptr<CApplicationUI> m_app;
};

}  // namespace ts::test
