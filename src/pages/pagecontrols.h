// Lookups of a window's controls by name that the section controllers repeat. A missing
// control (or one of another kind) is skipped: each returns nullptr or does nothing.
#pragma once

#include <string>

#include "toolkit/controlui.h"
#include "toolkit/paintmanagerui.h"

namespace ts {

// The named control as the interface `kind` ("TabLayout", "Option", "DownloadingList" ...).
template <class T>
T* FindControlAs(CPaintManagerUI& pm, const std::string& name, const char* kind) {
    CControlUI* control = pm.FindControl(name);
    return control ? static_cast<T*>(control->GetInterface(kind)) : nullptr;
}

void SelectTabPage(CPaintManagerUI& pm, const std::string& name, int index);
void SetControlText(CPaintManagerUI& pm, const std::string& name, const std::string& text);
void SetControlVisible(CPaintManagerUI& pm, const std::string& name, bool visible);
// Selects an option without its notification (the page it stands for is shown already).
void MarkOptionSelected(CPaintManagerUI& pm, const std::string& name);
// Clears an option without its notification.
void ClearOptionSelected(CPaintManagerUI& pm, const std::string& name);

}  // namespace ts
