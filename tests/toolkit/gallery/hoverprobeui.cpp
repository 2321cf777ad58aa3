/*
 * On a pointer entering, sets the window's lblHover label text, then hands every event to the
 * button's own handling.
 */
#include "gallery/hoverprobeui.h"

#include "toolkit/paintmanagerui.h"

namespace ts::gallery {

void CHoverProbeUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_MOUSEENTER && m_pManager != nullptr) {
        if (CControlUI* label = m_pManager->FindControl("lblHover")) label->SetText("悬停：是");
    }
    CButtonUI::DoEvent(event);
}

}  // namespace ts::gallery
