/*
 * Sets up the rich-content tests in two layers. A gtest global environment runs once per test
 * binary: it creates a temporary home and the cache tree in it, starts the shared demo service,
 * builds the toolkit application and installs an HTTPMgr as the global download manager, then
 * tears all of this down in reverse order. Each test then builds a host window from the inline
 * layout, whose "htmlTest" control becomes m_html. Fill always drives that control in one order:
 * Reset, layout files, content, Parse, the optional hook, then ShowBlocks. Free helpers find
 * controls inside blocks and record a folder's files.
 */
#include "htmluifixture.h"

#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "commonuimgr/showhtmlimagewnd.h"
#include "core/cachetree.h"
#include "core/testenv.h"
#include "httpmgr/httpmgr.h"
#include "windows/login_demoservice.h"
#ifdef TESSALY_HAVE_PAGES
#include "pages/pagecontrolfactory.h"
#endif

namespace ts::test {

namespace {

// One per test binary: the folders, the service, the download workers and the application.
class HtmlEnvironment : public ::testing::Environment {
  public:
    // The home comes first because the cache tree is created inside it. The download manager is
    // installed last, once the service it fetches from is running.
    void SetUp() override {
        m_home = std::make_unique<TempHome>();
        ASSERT_TRUE(CreateCacheTree());
        std::string error;
        ASSERT_TRUE(SharedDemoService().Start(&error)) << error;
        // argc and argv are static so that they outlive every use the application object makes of
        // them.
        static int argc = 1;
        static char arg0[] = "tessaly_commonuimgr_gui_test";
        static char* argv[] = {arg0, nullptr};
        m_app = std::make_unique<CApplicationUI>(argc, argv);
        m_http = std::make_unique<HTTPMgr>();
        HTTPMgr::SetInstance(m_http.get());
    }

    // The steps run in reverse of SetUp. The global instance is cleared before the manager is
    // destroyed, so no caller can reach a freed manager, and the home folder is removed only after
    // the service has stopped.
    void TearDown() override {
        HTTPMgr::SetInstance(nullptr);
        m_http.reset();
        m_app.reset();
        SharedDemoService().Stop();
        m_home.reset();
    }

  private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<CApplicationUI> m_app;
    std::unique_ptr<HTTPMgr> m_http;
};

::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new HtmlEnvironment);

// The fonts of the main window that the block layouts use.
constexpr const char* kHostLayout = R"(<Window size="960,1000">
  <Font id="0" size="13" default="true"/>
  <Font id="5" size="15"/>
  <Font id="6" size="14"/>
  <VerticalLayout bkcolor="#FFFFFFFF" inset="30,20,30,20">
    <Html name="htmlTest" width="900"/>
  </VerticalLayout>
</Window>)";

}  // namespace

// Returns the inline layout text above instead of a file name; the skin folder is empty to match.
std::string HtmlHostWnd::GetSkinFile() {
    return kHostLayout;
}

// With the pages library present, the control is built by the same factory the application uses.
// Otherwise only "Html" is built here, and every other class name gives null.
CControlUI* HtmlHostWnd::CreateControl(const std::string& pstrClass) {
#ifdef TESSALY_HAVE_PAGES
    return CreatePageControl(pstrClass);  // as the pages create it: SetUp finds a CHtmlUI
#else
    return pstrClass == "Html" ? new CHtmlUI : nullptr;
#endif
}

// The window is created and shown before the control is looked up. The "Html" interface check
// proves that "htmlTest" really is a CHtmlUI before any test calls Html().
void HtmlUiTest::SetUp() {
    m_host = std::make_unique<HtmlHostWnd>();
    ASSERT_NE(m_host->Create(nullptr, "rich content", UI_WNDSTYLE_FRAME, WS_EX_WINDOWEDGE), 0u);
    m_host->ShowWindow(true);
    CControlUI* control = m_host->GetPaintManager().FindControl("htmlTest");
    ASSERT_NE(control, nullptr);
    m_html = static_cast<CHtmlUI*>(control->GetInterface("Html"));
    ASSERT_NE(m_html, nullptr);
}

// The video opener is static, so clearing it stops a lambda from outliving the locals it captured,
// such as the list in the video test. Pumping events after destroying the host lets pending window
// closes finish before the next test starts.
void HtmlUiTest::TearDown() {
    CHtmlUI::SetVideoOpener(nullptr);
    CShowHtmlImageWnd::CloseViewer();
    m_host.reset();
    PumpEvents(30);
}

// Reset comes first, so no blocks or layouts from an earlier call linger. Empty layout names
// select the default layouts. The hook runs after Parse and before ShowBlocks, so a decoration or
// an added address shapes the blocks that get shown. The final pump lets the first layout and
// paint happen.
void HtmlUiTest::Fill(const std::string& content, unsigned kinds,
                      const std::function<void(CHtmlUI&)>& beforeShow) {
    Html().Reset();
    Html().SetLayoutFiles("", "", "", "");
    Html().SetContent(content);
    Html().Parse();
    if (beforeShow) beforeShow(Html());
    Html().ShowBlocks(kinds);
    PumpEvents(30);
}

std::string HtmlUiTest::ServiceUrl(const std::string& path) {
    return SharedDemoService().BaseUrl() + path;
}

// Blocks are containers, and FindSubControl searches them by name. A null block, or a block that
// is not a container, gives null.
CControlUI* InBlock(CControlUI* block, const std::string& name) {
    if (block == nullptr) return nullptr;
    auto* container = static_cast<CContainerUI*>(block->GetInterface("Container"));
    return container != nullptr ? container->FindSubControl(name) : nullptr;
}

// Each key is a path and each value is "size@tick count of the last write time". Comparing two
// snapshots therefore reveals any added, removed, resized or rewritten file. Entries other than
// regular files are skipped, and a missing folder makes the iterator throw.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        files[entry.path().string()] =
            std::to_string(entry.file_size()) + "@" +
            std::to_string(entry.last_write_time().time_since_epoch().count());
    }
    return files;
}

}  // namespace ts::test
