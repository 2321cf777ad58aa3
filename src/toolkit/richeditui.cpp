/*
 * Configures the edit as multi-line with word-wrapped text at the top left, and answers the
 * "RichEdit" interface before passing other names to the edit.
 */
#include "toolkit/richeditui.h"

namespace ts {

CRichEditUI::CRichEditUI() {
    m_bMultiLine = true;
    m_uTextStyle = DT_LEFT | DT_TOP | DT_WORDBREAK;
}

std::string CRichEditUI::GetClass() const {
    return "RichEditUI";
}

void* CRichEditUI::GetInterface(std::string_view name) {
    if (name == "RichEdit") return this;
    return CEditUI::GetInterface(name);
}

}  // namespace ts
