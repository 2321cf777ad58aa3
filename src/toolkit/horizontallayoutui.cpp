/*
 * Names the horizontal layout class and answers the "HorizontalLayout" interface query, leaving
 * every other name to CContainerUI.
 */
#include "toolkit/horizontallayoutui.h"

namespace ts {

std::string CHorizontalLayoutUI::GetClass() const {
    return "HorizontalLayoutUI";
}

void* CHorizontalLayoutUI::GetInterface(std::string_view name) {
    if (name == "HorizontalLayout") return this;
    return CContainerUI::GetInterface(name);
}

}  // namespace ts
