// MainContentUI: a page container built from its own layout file. It creates the custom
// controls of the page layouts by tag (pagecontrolfactory.h); other unknown elements are
// passed on to the window's control factory, so pages may nest. An unusable layout leaves the
// container empty. Timer events go on as "timer" notifications with both parameters.
#pragma once

#include <string>

#include "toolkit/containerui.h"
#include "toolkit/uinotify.h"

namespace ts {

class CPaintManagerUI;

class MainContentUI : public CContainerUI, public IDialogBuilderCallback {
  public:
    // `pManager` is the window the page belongs to (its skin folder, defaults and factory).
    MainContentUI(const std::string& layoutFile, CPaintManagerUI* pManager);

    std::string GetClass() const override { return "MainContentUI"; }
    void* GetInterface(std::string_view name) override;
    CControlUI* CreateControl(const std::string& pstrClass) override;
    void DoEvent(TEventUI& event) override;

    const std::string& GetLayoutFile() const { return m_layoutFile; }
    bool IsLayoutLoaded() const { return m_loaded; }

  private:
    std::string m_layoutFile;
    CPaintManagerUI* m_pOwnerManager = nullptr;
    bool m_loaded = false;
};

}  // namespace ts
