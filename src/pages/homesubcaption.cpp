#include "pages/homesubcaption.h"

#include <vector>

#include "toolkit/optionui.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/tablayoutui.h"

namespace ts {

namespace {

// The sub-caption page of the home section (its options and "全部" first).
constexpr int kHomeSubCaption = 0;
constexpr const char* kHomeSubCaptionFirst = "optTotalContentInSubCaption";

// The options of the home section's sub-caption: the group "全部" belongs to.
std::vector<COptionUI*> HomeSubCaptionOptions(CPaintManagerUI& pm) {
    std::vector<COptionUI*> options;
    CControlUI* first = pm.FindControl(kHomeSubCaptionFirst);
    auto* option = first ? static_cast<COptionUI*>(first->GetInterface("Option")) : nullptr;
    if (option == nullptr || option->GetGroup().empty()) return options;
    for (CControlUI* member : pm.GetOptionGroup(option->GetGroup())) {
        if (auto* o = static_cast<COptionUI*>(member->GetInterface("Option"))) options.push_back(o);
    }
    return options;
}

}  // namespace

// The personal pages belong to the home section, so its sub-caption shows; none of its
// options names them, so none is marked.
void ShowPersonalSubCaption(CPaintManagerUI& pm, CTabLayoutUI* subCaption) {
    if (subCaption != nullptr) subCaption->SelectItem(kHomeSubCaption);
    for (COptionUI* option : HomeSubCaptionOptions(pm)) option->Selected(false, false);
}

void MarkHomeSubCaptionIfNone(CPaintManagerUI& pm) {
    const std::vector<COptionUI*> options = HomeSubCaptionOptions(pm);
    for (COptionUI* option : options) {
        if (option->IsSelected()) return;
    }
    if (!options.empty()) options.front()->Selected(true, false);
}

}  // namespace ts
