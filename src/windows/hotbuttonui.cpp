/*
 * Implements CHotButtonUI, a button that sets its hot state and sends "buttonhot" when the pointer
 * enters, and that passes mouse events to its parent while its own mouse input is off.
 */
#include "windows/hotbuttonui.h"

#include "toolkit/paintmanagerui.h"

namespace ts {

std::string CHotButtonUI::GetClass() const {
    return "HotButtonUI";
}

void* CHotButtonUI::GetInterface(std::string_view name) {
    // Matching the skin element name returns this object; any other name is answered by the base
    // button.
    if (name == kElementName) {
        return this;
    }
    return CButtonUI::GetInterface(name);
}

void CHotButtonUI::DoEvent(TEventUI& event) {
    const bool mouseEvent = event.Type >= UIEVENT__MOUSEBEGIN && event.Type <= UIEVENT__MOUSEEND;
    // With mouse input off, mouse events reach the parent so the container still reacts; with no
    // parent the base button takes them.
    if (!IsMouseEnabled() && mouseEvent) {
        if (m_pParent != nullptr) {
            m_pParent->DoEvent(event);
        } else {
            CButtonUI::DoEvent(event);
        }
        return;
    }
    if (event.Type == UIEVENT_MOUSEENTER) {
        // Replaces the button's own enter handling: hot state plus the notification.
        if (IsEnabled()) {
            SetButtonState(m_uButtonState | UISTATE_HOT);
            // Taken before SendNotify so the check after it can tell whether the button survived.
            const auto life = Lifetime();
            if (m_pManager != nullptr) {
                m_pManager->SendNotify(this, "buttonhot", event.wParam, event.lParam);
            }
            if (!life.expired()) {  // the handler may have removed the button
                Invalidate();
            }
        }
        return;
    }
    CButtonUI::DoEvent(event);
}

}  // namespace ts
