// Opening the sign-in window for a test, as the main window does (without the modal loop:
// the test drives it).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/paths.h"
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
    // Every log line written so far in this test's folders.
    static std::string LogText() {
        std::string text;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(GetTempFolder() + "tscaches/log/", error)) {
            text += ReadWholeFile(entry.path().string());
        }
        return text;
    }
};

}  // namespace ts::test
