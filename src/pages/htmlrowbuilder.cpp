/*
 * Hands list row builds a CHtmlUI for the Html element and null for any other tag, through one
 * function-local static instance.
 */
#include "pages/htmlrowbuilder.h"

#include <strings.h>

#include "commonuimgr/htmlui.h"

namespace ts {

CControlUI* HtmlRowBuilder::CreateControl(const std::string& pstrClass) {
    return strcasecmp(pstrClass.c_str(), "Html") == 0 ? new CHtmlUI : nullptr;
}

HtmlRowBuilder& HtmlRowBuilder::Instance() {
    static HtmlRowBuilder builder;
    return builder;
}

}  // namespace ts
