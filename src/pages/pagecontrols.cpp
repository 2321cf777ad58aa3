/*
 * Wrappers that look up a control by name through the window's paint manager and act on it. Each
 * one does nothing when the name is missing or the control lacks the needed interface.
 */
#include "pages/pagecontrols.h"

#include "toolkit/optionui.h"
#include "toolkit/tablayoutui.h"

namespace ts {

void SelectTabPage(CPaintManagerUI& pm, const std::string& name, int index) {
    if (auto* tab = FindControlAs<CTabLayoutUI>(pm, name, "TabLayout")) {
        // The index goes to SelectItem unchecked.
        tab->SelectItem(index);
    }
}

void SetControlText(CPaintManagerUI& pm, const std::string& name, const std::string& text) {
    if (CControlUI* control = pm.FindControl(name)) {
        control->SetText(text);
    }
}

void SetControlVisible(CPaintManagerUI& pm, const std::string& name, bool visible) {
    if (CControlUI* control = pm.FindControl(name)) {
        control->SetVisible(visible);
    }
}

void MarkOptionSelected(CPaintManagerUI& pm, const std::string& name) {
    if (auto* option = FindControlAs<COptionUI>(pm, name, "Option")) {
        // The second argument turns off the notification, so no selection handler runs.
        option->Selected(true, false);
    }
}

void ClearOptionSelected(CPaintManagerUI& pm, const std::string& name) {
    if (auto* option = FindControlAs<COptionUI>(pm, name, "Option")) {
        option->Selected(false, false);
    }
}

}  // namespace ts
