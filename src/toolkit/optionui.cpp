/*
 * Gives a button a persistent selected state that can be exclusive within a named group kept by
 * the paint manager. Group membership follows the manager: SetManager and SetGroup leave the old
 * group and join the new one, and the destructor leaves it. Selected keeps the flag and the
 * UISTATE_SELECTED bit in step. When it selects a grouped option, it clears every other selected
 * member directly rather than through their own Selected. Painting swaps in the selected colours
 * and images, and when an indicator is set it draws a check box or a radio circle in the left text
 * padding.
 */
#include "toolkit/optionui.h"

#include "toolkit/accessibility.h"

#include <QPainter>
#include <QPainterPath>

#include "toolkit/controlwidget.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {
// The indicator box is 14 px square, and the left text padding reserves 22 px, measured from the
// control's left edge, for it.
constexpr int kIndicatorSize = 14;
constexpr int kIndicatorRoom = 22;
}  // namespace

COptionUI::COptionUI() = default;

// Leaving the group on destruction keeps the manager's group list free of a pointer to this
// object.
COptionUI::~COptionUI() {
    if (m_pManager != nullptr && !m_sGroupName.empty())
        m_pManager->RemoveOptionGroup(m_sGroupName, this);
}

std::string COptionUI::GetClass() const {
    return "OptionUI";
}

void* COptionUI::GetInterface(std::string_view name) {
    if (name == "Option") return this;
    return CButtonUI::GetInterface(name);
}

void COptionUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
    // m_pManager is captured before the base call, so the option can still leave the previous
    // manager's group.
    CPaintManagerUI* old = m_pManager;
    if (old != nullptr && old != pManager && !m_sGroupName.empty())
        old->RemoveOptionGroup(m_sGroupName, this);
    CButtonUI::SetManager(pManager, pParent, bInit);
    // Setting the same manager again does not re-add the option, and AddOptionGroup ignores
    // duplicates anyway.
    if (pManager != nullptr && pManager != old && !m_sGroupName.empty()) {
        // Joining a group while selected: the others give way (without notifications).
        if (m_bSelected) {
            for (CControlUI* c : pManager->GetOptionGroup(m_sGroupName)) {
                // Group members are stored as CControlUI*; GetInterface("Option") gives null for
                // anything that is not an option, so such members are skipped.
                auto* other = static_cast<COptionUI*>(c->GetInterface("Option"));
                if (other != nullptr && other != this && other->m_bSelected) {
                    other->m_bSelected = false;
                    other->Invalidate();
                }
            }
        }
        pManager->AddOptionGroup(m_sGroupName, this);
    }
}

bool COptionUI::Activate() {
    if (!CButtonUI::Activate()) return false;
    // A grouped option only ever selects on click, so clicking the selected one changes nothing;
    // an ungrouped option toggles.
    if (!m_sGroupName.empty())
        Selected(true);
    else
        Selected(!m_bSelected);
    return true;
}

std::string COptionUI::GetGroup() const {
    TS_UI_CALL(GetGroup());
    return m_sGroupName;
}

void COptionUI::SetGroup(const std::string& group) {
    TS_UI_POST(SetGroup(group));
    // Setting the same group is a no-op. Setting an empty group just leaves the old one, and the
    // option then toggles on click.
    if (group == m_sGroupName) return;
    if (m_pManager != nullptr && !m_sGroupName.empty())
        m_pManager->RemoveOptionGroup(m_sGroupName, this);
    m_sGroupName = group;
    if (m_pManager != nullptr && !m_sGroupName.empty())
        m_pManager->AddOptionGroup(m_sGroupName, this);
}

bool COptionUI::IsSelected() const {
    TS_UI_CALL(IsSelected());
    return m_bSelected;
}

void COptionUI::Selected(bool bSelected, bool sendNotify) {
    TS_UI_POST(Selected(bSelected, sendNotify));
    // Repeated calls with the same state send nothing, neither the checked-change report nor
    // "selectchanged".
    if (m_bSelected == bSelected) return;
    m_bSelected = bSelected;
    if (m_bSelected)
        m_uButtonState |= UISTATE_SELECTED;
    else
        m_uButtonState &= ~UISTATE_SELECTED;
    Invalidate();
    TellCheckedChanged(this);
    // Without a manager there is no group to clear and nowhere to notify, so only the local state
    // and paint change.
    if (m_pManager == nullptr) return;
    if (!m_sGroupName.empty()) {
        // A grouped option being cleared returns before Notify. So selecting B in the group {A, B}
        // produces a single "selectchanged", sent from B.
        if (!m_bSelected) return;
        for (CControlUI* c : m_pManager->GetOptionGroup(m_sGroupName)) {
            auto* other = static_cast<COptionUI*>(c->GetInterface("Option"));
            // Other members are cleared in place instead of through Selected. This avoids
            // recursion and keeps them from notifying, while still updating their flag, state bit,
            // paint and checked-change report.
            if (other != nullptr && other != this && other->m_bSelected) {
                other->m_bSelected = false;
                other->m_uButtonState &= ~UISTATE_SELECTED;
                other->Invalidate();
                TellCheckedChanged(other);
            }
        }
    }
    if (sendNotify) Notify("selectchanged");
}

// Each generated getter returns the member. Each setter stores the value and invalidates, so the
// new image or colour paints at once.
#define TS_OPT_PROP(Type, Getter, Setter, member, Arg) \
    Type COptionUI::Getter() const {                   \
        TS_UI_CALL(Getter());                          \
        return member;                                 \
    }                                                  \
    void COptionUI::Setter(Arg value) {                \
        TS_UI_POST(Setter(value));                     \
        member = value;                                \
        Invalidate();                                  \
    }

TS_OPT_PROP(std::string, GetSelectedImage, SetSelectedImage, m_sSelectedImage, const std::string&)
TS_OPT_PROP(std::string, GetSelectedHotImage, SetSelectedHotImage, m_sSelectedHotImage,
            const std::string&)
TS_OPT_PROP(DWORD, GetSelectedTextColor, SetSelectedTextColor, m_dwSelectedTextColor, DWORD)
TS_OPT_PROP(DWORD, GetSelectedBkColor, SetSelectedBkColor, m_dwSelectedBkColor, DWORD)
#undef TS_OPT_PROP

std::string COptionUI::GetIndicator() const {
    TS_UI_CALL(GetIndicator());
    return m_sIndicator;
}

void COptionUI::SetIndicator(const std::string& kind) {
    TS_UI_POST(SetIndicator(kind));
    // The kind is lower-cased, so "Radio" still matches the "radio" test in painting. Any other
    // non-empty value draws a check box.
    m_sIndicator = ui_util::ToLower(kind);
    // The padding is only ever widened: a left padding of 30 stays, while 4 becomes 22. Centre and
    // right alignment are cleared so the text starts after the box. Clearing the indicator does
    // not restore the old padding.
    if (!m_sIndicator.empty() && m_rcTextPadding.left < kIndicatorRoom) {
        m_rcTextPadding.left = kIndicatorRoom;
        m_uTextStyle = (m_uTextStyle & ~(DT_CENTER | DT_RIGHT));
    }
    Invalidate();
}

void COptionUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    const std::string name = ToLower(rawName);
    // The "selected" attribute calls Selected with sendNotify false, so building a layout from
    // markup sends no "selectchanged".
    if (name == "group")
        SetGroup(value);
    else if (name == "selected")
        Selected(ParseBool(value), false);
    else if (name == "selectedimage")
        SetSelectedImage(value);
    else if (name == "selectedhotimage")
        SetSelectedHotImage(value);
    else if (name == "selectedtextcolor")
        SetSelectedTextColor(ParseColorAttr(value));
    else if (name == "selectedbkcolor")
        SetSelectedBkColor(ParseColorAttr(value));
    else if (name == "indicator")
        SetIndicator(value);
    else
        CButtonUI::SetAttribute(rawName, value);
}

DWORD COptionUI::CurrentTextColor() const {
    // A selected text colour of 0 counts as unset and falls back to the button's colour; a
    // disabled option never uses it.
    if (m_bEnabled && m_bSelected && m_dwSelectedTextColor != 0) return m_dwSelectedTextColor;
    return CButtonUI::CurrentTextColor();
}

void COptionUI::PaintBkColor(QPainter& painter) {
    if (m_bSelected && m_dwSelectedBkColor != 0) {
        // The selected colour is swapped into m_dwBkColor only for the duration of CControlUI's
        // painter, which bypasses CButtonUI's own choice; the original is restored at once.
        DWORD saved = m_dwBkColor;
        m_dwBkColor = m_dwSelectedBkColor;
        CControlUI::PaintBkColor(painter);
        m_dwBkColor = saved;
        return;
    }
    CButtonUI::PaintBkColor(painter);
}

void COptionUI::PaintStatusImage(QPainter& painter) {
    if (m_bSelected) {
        bool drawn = false;
        // Priority when selected is the selected-hot image while hovered, then the selected image,
        // then the button's normal status images. An image whose DrawImage returns false falls
        // through to the next choice.
        if ((m_uButtonState & UISTATE_HOT) && !m_sSelectedHotImage.empty())
            drawn = DrawImage(painter, m_sSelectedHotImage);
        if (!drawn && !m_sSelectedImage.empty()) drawn = DrawImage(painter, m_sSelectedImage);
        if (!drawn) CButtonUI::PaintStatusImage(painter);
    } else {
        CButtonUI::PaintStatusImage(painter);
    }
    // The indicator needs a widget, since its position comes from the widget's rect.
    if (m_sIndicator.empty() || Widget() == nullptr) return;
    // The drawn check box or radio button, in the accent colour when selected.
    const QRect rc = Widget()->rect();
    // x = padding.left - 22 + 2.5, which is 2.5 with the 22 px padding. For a 30 px high control,
    // y = (30 - 14) / 2 + 0.5 = 8.5, and the box is 13 px square.
    QRectF box(m_rcTextPadding.left - kIndicatorRoom + 2.5,
               rc.top() + (rc.height() - kIndicatorSize) / 2.0 + 0.5, kIndicatorSize - 1,
               kIndicatorSize - 1);
    const bool hot = (m_uButtonState & UISTATE_HOT) != 0;
    QColor accent = ui_util::ToQColor(ui_util::kAccent);
    // The border is light grey when disabled, the accent colour when selected or hovered, and mid
    // grey otherwise.
    QColor border = !m_bEnabled            ? QColor(0xCC, 0xCC, 0xCC)
                    : (m_bSelected || hot) ? accent
                                           : QColor(0xB8, 0xB8, 0xB8);
    // save and restore keep the antialiasing, pens and brushes set here out of later painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_sIndicator == "radio") {
        painter.setPen(QPen(border, 1.2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(box);
        if (m_bSelected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_bEnabled ? accent : border);
            // The dot is inset 3.5 px on each side, so a 13 px circle holds a 6 px dot.
            painter.drawEllipse(box.adjusted(3.5, 3.5, -3.5, -3.5));
        }
    } else {
        painter.setPen(QPen(border, 1.2));
        painter.setBrush(m_bSelected ? (m_bEnabled ? accent : border) : QColor(Qt::white));
        painter.drawRoundedRect(box, 3, 3);
        if (m_bSelected) {
            // The tick runs from the middle of the left side down near the bottom, then up toward
            // the top right, stroked in white over the filled box.
            QPainterPath tick;
            tick.moveTo(box.left() + 3, box.center().y());
            tick.lineTo(box.left() + 5.8, box.bottom() - 3.5);
            tick.lineTo(box.right() - 3, box.top() + 3.5);
            painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        }
    }
    painter.restore();
}

}  // namespace ts
