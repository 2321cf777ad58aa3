// The setting of the rich-content window tests: fresh per-user folders with the cache tree,
// the demo service on a free port (it serves the pictures), the download workers, and the
// toolkit's application (offscreen). A host window holds one CHtmlUI; helpers drive real
// clicks, list files and keep pictures of windows for people to look at.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "commonuimgr/htmlui.h"
#include "toolkit/uilib.h"
#include "toolkit/uiwait.h"

namespace ts::test {

// A window whose whole content is the rich-content control "htmlTest".
class HtmlHostWnd : public WindowImplBase {
  public:
    std::string GetSkinFolder() override { return ""; }
    std::string GetSkinFile() override;
    std::string GetWindowClassName() const override { return "HtmlHostWnd"; }
    CControlUI* CreateControl(const std::string& pstrClass) override;
};

class HtmlUiTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    CHtmlUI& Html() { return *m_html; }
    // Resets the control and fills it with the default layouts.
    void Fill(const std::string& content, unsigned kinds,
              const std::function<void(CHtmlUI&)>& beforeShow = {});
    // http://127.0.0.1:port + path of the demo service.
    static std::string ServiceUrl(const std::string& path);

    std::unique_ptr<HtmlHostWnd> m_host;
    CHtmlUI* m_html = nullptr;
};

// The named control inside a block of the list.
CControlUI* InBlock(CControlUI* block, const std::string& name);
// Every file below a folder with its size and modification time.
std::map<std::string, std::string> Snapshot(const std::string& folder);

}  // namespace ts::test
