/*
 * Gives the column container its class name and answers the "VerticalLayout" interface query
 * itself.
 */
#include "toolkit/verticallayoutui.h"

namespace ts {

std::string CVerticalLayoutUI::GetClass() const {
    return "VerticalLayoutUI";
}

void* CVerticalLayoutUI::GetInterface(std::string_view name) {
    if (name == "VerticalLayout") return this;
    return CContainerUI::GetInterface(name);
}

}  // namespace ts
