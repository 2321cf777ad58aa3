// Deferred destruction of controls. Internal.
#pragma once

#include <vector>

namespace ts {

class CControlUI;

// Deletes the control once the event being handled is over (when control returns to the
// event loop this was called from) and no event of it or of a control inside it is on the
// stack, so a control may be removed from its own notification, also under a nested loop.
void DestroyLater(CControlUI* pControl);
// The same for many controls at once (a list emptied): one deferred deletion for all.
void DestroyLater(std::vector<CControlUI*> controls);

}  // namespace ts
