// CListElementUI<TBase>: what every list row shares whatever control it is built on (a label,
// a container): its place in the owner, selection through the owner, hover, and the mouse
// handling that sends "itemclick" and "itemactivate".
#pragma once

#include "toolkit/listitemui.h"
#include "toolkit/uinotify.h"
#include "toolkit/uithread.h"

namespace ts {

// Mixes list-row behaviour into any control type TBase. The owner pointer and the index are set by
// the owning list and drive both selection and painting.
template <class TBase>
class CListElementUI : public TBase, public IListItemUI {
  public:
    int GetIndex() const override { return m_iIndex; }
    void SetIndex(int iIndex) override { m_iIndex = iIndex; }
    IListOwnerUI* GetOwner() const override { return m_pOwner; }
    void SetOwner(IListOwnerUI* pOwner) override { m_pOwner = pOwner; }

    bool IsSelected() const override {
        TS_UI_CALL(IsSelected());
        return m_bSelected;
    }

    // With an owner, the owner does the selecting by index and then sets each row's drawn state.
    // Deselecting clears the owner's selection only when this row is the selected one; otherwise
    // it does nothing and returns true. Without an owner, only the drawn state changes.
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override {
        TS_UI_CALL(Select(bSelect, bTriggerEvent));
        if (m_pOwner != nullptr) {
            if (bSelect) return m_pOwner->SelectItem(m_iIndex, false, bTriggerEvent);
            if (m_bSelected) return m_pOwner->SelectItem(-1, false, bTriggerEvent);
            return true;
        }
        SetSelectedState(bSelect);
        return true;
    }

    void SetSelectedState(bool bSelected) override {
        m_bSelected = bSelected;
        this->Invalidate();
    }

    // When TBase refuses to activate, neither the notification nor the owner's callback happens.
    bool Activate() override {
        if (!TBase::Activate()) return false;
        this->Notify("itemactivate");
        if (m_pOwner != nullptr) m_pOwner->OnItemActivated(this);
        return true;
    }

    void DoEvent(TEventUI& event) override {
        switch (event.Type) {
            case UIEVENT_MOUSEENTER:
                m_bHot = true;
                this->Invalidate();
                return;
            case UIEVENT_MOUSELEAVE:
                m_bHot = false;
                this->Invalidate();
                return;
            // The press is swallowed so that TBase does not handle it; the row acts on the
            // release.
            case UIEVENT_BUTTONDOWN:
                return;
            case UIEVENT_BUTTONUP:
                // The selection is made (and "itemselect" sent) before "itemclick", so a handler
                // of "itemclick" already sees the new selection.
                if (event.wParam != 0 && this->IsEnabled()) {
                    Select(true, true);
                    this->Notify("itemclick");
                }
                return;
            case UIEVENT_DBLCLICK:
                if (this->IsEnabled()) Activate();
                return;
            default:
                TBase::DoEvent(event);
        }
    }

  protected:
    bool WantsMouse() const override { return true; }

    // -1 until an owner numbers the row.
    int m_iIndex = -1;
    IListOwnerUI* m_pOwner = nullptr;
    bool m_bSelected = false;
    bool m_bHot = false;
};

}  // namespace ts
