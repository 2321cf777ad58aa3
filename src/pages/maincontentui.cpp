/*
 * Builds a page from a layout file into this container, passing itself as the builder callback.
 * Page control tags are made by the page factory, and other tags go to the owning window. On a bad
 * layout it logs the error, deletes any partial root and leaves m_loaded false. Timer events
 * become timer notifications.
 */
#include "pages/maincontentui.h"

#include "core/log.h"
#include "pages/pagecontrolfactory.h"
#include "toolkit/dialogbuilder.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/windowimplbase.h"

namespace ts {

MainContentUI::MainContentUI(const std::string& layoutFile, CPaintManagerUI* pManager)
    : m_layoutFile(layoutFile), m_pOwnerManager(pManager) {
    CDialogBuilder builder;
    CControlUI* root = builder.Create(layoutFile, "", this, pManager);
    if (!builder.GetMarkup()->IsValid() || root == nullptr) {
        TS_WRITE_LOG("page layout " + layoutFile + " unusable: " + builder.GetLastErrorMessage());
        // Deleting the root leaves a failed build with an empty container.
        delete root;
        return;
    }
    Add(root);
    m_loaded = true;
}

void* MainContentUI::GetInterface(std::string_view name) {
    if (name == "MainContent") return this;
    return CContainerUI::GetInterface(name);
}

CControlUI* MainContentUI::CreateControl(const std::string& pstrClass) {
    if (IsPageControlTag(pstrClass)) {
        return CreatePageControl(pstrClass);
    }
    WindowImplBase* window = m_pOwnerManager ? m_pOwnerManager->GetPaintWindow() : nullptr;
    return window != nullptr ? window->CreateControl(pstrClass) : nullptr;
}

void MainContentUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_TIMER) {
        // A timer becomes a timer notification carrying wParam and lParam, and it skips the
        // container's own handling.
        Notify("timer", event.wParam, event.lParam);
        return;
    }
    CContainerUI::DoEvent(event);
}

}  // namespace ts
