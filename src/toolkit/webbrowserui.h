// CWebBrowserUI: a simple web view (no scripts) showing HTML text, a local file or a page
// fetched through the resource fetcher the application installs (the toolkit itself makes no
// network requests). Links open inside the view; "linkclick" is sent first (lParam 0) and a
// notifier may read the address with GetPendingUrl().
#pragma once

#include <functional>
#include <vector>

#include "toolkit/controlui.h"

namespace ts {

class CWebBrowserUI : public CControlUI {
  public:
    // Fetches the body of an http(s) address; false when it could not be fetched.
    using ResourceFetcher = std::function<bool(const std::string& url, std::string& body)>;
    static void SetResourceFetcher(ResourceFetcher fetcher);

    CWebBrowserUI();
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    // Loads an address: "http(s)://" through the fetcher, "file://" or a path from disk.
    bool Navigate(const std::string& url);
    void LoadHtml(const std::string& html, const std::string& baseUrl = "");
    std::string GetUrl() const;
    std::string GetPendingUrl() const;
    std::string GetPlainText() const;  // what the view shows, as text
    void SetHomePage(const std::string& url);
    void NavigateHomePage();
    bool GoBack();
    void Refresh();

    void SetAttribute(const std::string& name, const std::string& value) override;

  protected:
    ControlWidget* CreateWidget() override;
    void ApplyToWidget() override;
    void OnLinkClicked(const std::string& url);

    std::string m_sUrl;
    std::string m_sHtml;
    std::string m_sBaseUrl;
    std::string m_sHomePage;
    std::string m_sPendingUrl;
    std::vector<std::string> m_history;
    friend class BrowserBridge;
};

}  // namespace ts
