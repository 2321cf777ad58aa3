// Opening the sign-in window for a test, as the main window does (without the modal loop:
// the test drives it).
#pragma once

#include <memory>

#include "windows/login_fixture.h"
#include "windows/loginframewnd.h"

namespace ts::test {

class LoginWindowTest : public ServiceWindowTest {
  protected:
    std::unique_ptr<CLoginFrameWnd> OpenLogin() {
        auto wnd = std::make_unique<CLoginFrameWnd>();
        EXPECT_NE(wnd->Create(nullptr, "登录", UI_WNDSTYLE_DIALOG, 0), 0u) << "login.xml";
        Pump();  // "windowinit" selects the account page
        return wnd;
    }
    std::string Get(const char* key) { return Store().Get(key); }
};

}  // namespace ts::test
