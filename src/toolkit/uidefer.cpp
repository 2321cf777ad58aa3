#include "toolkit/uidefer.h"

#include <memory>
#include <utility>

#include "toolkit/controlui.h"
#include "toolkit/eventstack.h"

namespace ts {

namespace {

bool AnyHeld(const std::vector<CControlUI*>& controls) {
    for (const CControlUI* c : controls)
        if (event_stack::HoldsControl(c)) return true;
    return false;
}

}  // namespace

void DestroyLater(CControlUI* pControl) {
    if (pControl == nullptr) return;
    DestroyLater(std::vector<CControlUI*>{pControl});
}

void DestroyLater(std::vector<CControlUI*> controls) {
    if (controls.empty()) return;
    auto owned = std::make_shared<std::vector<CControlUI*>>(std::move(controls));
    // A control whose event is still on the stack (under a nested loop) waits for it to end.
    event_stack::WhenReleased([owned] { return AnyHeld(*owned); },
                              [owned] {
                                  std::vector<CControlUI*> doomed;
                                  doomed.swap(*owned);
                                  for (CControlUI* c : doomed) delete c;
                              });
}

}  // namespace ts
