// Deferred destruction of controls. Internal.
#pragma once

namespace ts {

class CControlUI;

// Deletes the control once the event being handled is over (when control returns to the
// event loop this was called from), so a control may be removed from its own notification.
void DestroyLater(CControlUI* pControl);

}  // namespace ts
