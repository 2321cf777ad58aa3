/*
 * A clickable button built on the label. Mouse events set hot, pushed and captured bits in
 * m_uButtonState, and it repaints whenever those bits change. A press that began on the button and
 * is then released sends "click" through Activate. At paint time the current bits choose the text
 * colour, the background colour and the images. Two macros generate the image and colour getters
 * and setters, and SetAttribute maps lower-cased skin names onto them, handing any other name to
 * the label.
 */
#include "toolkit/buttonui.h"

#include <QPainter>

#include "toolkit/controlwidget.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

CButtonUI::CButtonUI() {
    // Buttons default to centred, single-line text; the field belongs to the label base.
    m_uTextStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}

std::string CButtonUI::GetClass() const {
    return "ButtonUI";
}

void* CButtonUI::GetInterface(std::string_view name) {
    if (name == "Button") return this;
    return CLabelUI::GetInterface(name);
}

// The label's own Activate decides first; "click" is sent only when it agrees, and the result
// tells the caller whether it was sent.
bool CButtonUI::Activate() {
    if (!CLabelUI::Activate()) return false;
    Notify("click");
    return true;
}

void CButtonUI::SetEnabled(bool bEnable) {
    TS_UI_POST(SetEnabled(bEnable));
    CLabelUI::SetEnabled(bEnable);
    // Disabling clears every state bit, so a button disabled while hovered or pressed does not
    // come back hot or pushed when enabled again.
    if (!bEnable) m_uButtonState = 0;
}

// Repaints only on a real change, so repeated events that leave the bits as they were cost
// nothing.
void CButtonUI::SetButtonState(UINT state) {
    if (state == m_uButtonState) return;
    m_uButtonState = state;
    Invalidate();
}

void CButtonUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_MOUSEENTER:
            // Hot is set only while enabled, but leaving always clears it, so a button disabled
            // under the pointer still loses its hot look.
            if (IsEnabled()) SetButtonState(m_uButtonState | UISTATE_HOT);
            return;
        case UIEVENT_MOUSELEAVE:
            SetButtonState(m_uButtonState & ~UISTATE_HOT);
            return;
        case UIEVENT_BUTTONDOWN:
            // Captured marks that the press began here; only a release after such a press can
            // activate.
            if (IsEnabled()) SetButtonState(m_uButtonState | UISTATE_PUSHED | UISTATE_CAPTURED);
            return;
        case UIEVENT_MOUSEMOVE:
            // Moves are swallowed rather than passed to the label: the state bits change only on
            // enter, leave, down and up.
            return;
        case UIEVENT_BUTTONUP: {
            // Read before the next line clears it. For example, after enter and press the state is
            // HOT|PUSHED|CAPTURED; a release with a nonzero wParam leaves HOT and calls Activate,
            // while a release with no prior press only clears bits.
            const bool captured = (m_uButtonState & UISTATE_CAPTURED) != 0;
            SetButtonState(m_uButtonState & ~(UISTATE_PUSHED | UISTATE_CAPTURED));
            if (captured && event.wParam != 0) Activate();
            return;
        }
        case UIEVENT_DBLCLICK:
            // The pointer position is packed into lParam, x in the low word and y in the high
            // word.
            if (IsEnabled()) Notify("dbclick", 0, MAKELPARAM(event.ptMouse.x, event.ptMouse.y));
            return;
        default:
            CLabelUI::DoEvent(event);
    }
}

// Each generated getter goes through TS_UI_CALL, and each setter goes through TS_UI_POST, stores
// the value and invalidates so the new look is painted.
#define TS_STRING_PROP(Getter, Setter, member)         \
    std::string CButtonUI::Getter() const {            \
        TS_UI_CALL(Getter());                          \
        return member;                                 \
    }                                                  \
    void CButtonUI::Setter(const std::string& image) { \
        TS_UI_POST(Setter(image));                     \
        member = image;                                \
        Invalidate();                                  \
    }
#define TS_COLOR_PROP(Getter, Setter, member) \
    DWORD CButtonUI::Getter() const {         \
        TS_UI_CALL(Getter());                 \
        return member;                        \
    }                                         \
    void CButtonUI::Setter(DWORD dwColor) {   \
        TS_UI_POST(Setter(dwColor));          \
        member = dwColor;                     \
        Invalidate();                         \
    }

TS_STRING_PROP(GetNormalImage, SetNormalImage, m_sNormalImage)
TS_STRING_PROP(GetHotImage, SetHotImage, m_sHotImage)
TS_STRING_PROP(GetPushedImage, SetPushedImage, m_sPushedImage)
TS_STRING_PROP(GetFocusedImage, SetFocusedImage, m_sFocusedImage)
TS_STRING_PROP(GetDisabledImage, SetDisabledImage, m_sDisabledImage)
TS_STRING_PROP(GetForeImage, SetForeImage, m_sForeImage)
TS_STRING_PROP(GetHotForeImage, SetHotForeImage, m_sHotForeImage)
TS_COLOR_PROP(GetHotTextColor, SetHotTextColor, m_dwHotTextColor)
TS_COLOR_PROP(GetPushedTextColor, SetPushedTextColor, m_dwPushedTextColor)
TS_COLOR_PROP(GetFocusedTextColor, SetFocusedTextColor, m_dwFocusedTextColor)
TS_COLOR_PROP(GetHotBkColor, SetHotBkColor, m_dwHotBkColor)
TS_COLOR_PROP(GetPushedBkColor, SetPushedBkColor, m_dwPushedBkColor)

#undef TS_STRING_PROP
#undef TS_COLOR_PROP

void CButtonUI::SetAttribute(const std::string& rawName, const std::string& value) {
    // The name is lower-cased, so matching ignores case; the label still receives the name as it
    // was given.
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    const std::string name = ToLower(rawName);
    if (name == "normalimage")
        SetNormalImage(value);
    else if (name == "hotimage")
        SetHotImage(value);
    else if (name == "pushedimage")
        SetPushedImage(value);
    else if (name == "focusedimage")
        SetFocusedImage(value);
    else if (name == "disabledimage")
        SetDisabledImage(value);
    else if (name == "foreimage")
        SetForeImage(value);
    else if (name == "hotforeimage")
        SetHotForeImage(value);
    else if (name == "hottextcolor")
        SetHotTextColor(ParseColorAttr(value));
    else if (name == "pushedtextcolor")
        SetPushedTextColor(ParseColorAttr(value));
    else if (name == "focusedtextcolor")
        SetFocusedTextColor(ParseColorAttr(value));
    else if (name == "hotbkcolor")
        SetHotBkColor(ParseColorAttr(value));
    else if (name == "pushedbkcolor")
        SetPushedBkColor(ParseColorAttr(value));
    else
        CLabelUI::SetAttribute(rawName, value);
}

// Priority is pushed, then hot, then focused, and a colour of 0 counts as unset and falls through.
// For example, with PUSHED set, no pushed colour and a hot colour, the hot colour wins because
// that test also accepts PUSHED. A disabled button always gets the label's colour.
DWORD CButtonUI::CurrentTextColor() const {
    if (m_bEnabled) {
        if ((m_uButtonState & UISTATE_PUSHED) && m_dwPushedTextColor != 0)
            return m_dwPushedTextColor;
        if ((m_uButtonState & (UISTATE_HOT | UISTATE_PUSHED)) && m_dwHotTextColor != 0)
            return m_dwHotTextColor;
        if ((m_uButtonState & UISTATE_FOCUSED) && m_dwFocusedTextColor != 0)
            return m_dwFocusedTextColor;
    }
    return CLabelUI::CurrentTextColor();
}

void CButtonUI::ApplyToWidget() {
    CLabelUI::ApplyToWidget();
    // The hand cursor is set on every apply, after the label's settings.
    if (Widget() != nullptr) Widget()->setCursor(Qt::PointingHandCursor);
}

void CButtonUI::PaintBkColor(QPainter& painter) {
    // The state colour is swapped into m_dwBkColor only for the label's paint and restored
    // afterwards, so the stored background stays the normal one.
    DWORD saved = m_dwBkColor;
    if (m_bEnabled) {
        if ((m_uButtonState & UISTATE_PUSHED) && m_dwPushedBkColor != 0)
            m_dwBkColor = m_dwPushedBkColor;
        else if ((m_uButtonState & (UISTATE_HOT | UISTATE_PUSHED)) && m_dwHotBkColor != 0)
            m_dwBkColor = m_dwHotBkColor;
    }
    CLabelUI::PaintBkColor(painter);
    m_dwBkColor = saved;
}

void CButtonUI::PaintStatusImage(QPainter& painter) {
    // One state image is chosen by priority: disabled, pushed, hot (or pushed), focused. If none
    // applies or DrawImage returns false, the normal image is drawn instead.
    bool drawn = false;
    if (!m_bEnabled && !m_sDisabledImage.empty())
        drawn = DrawImage(painter, m_sDisabledImage);
    else if ((m_uButtonState & UISTATE_PUSHED) && !m_sPushedImage.empty())
        drawn = DrawImage(painter, m_sPushedImage);
    else if ((m_uButtonState & (UISTATE_HOT | UISTATE_PUSHED)) && !m_sHotImage.empty())
        drawn = DrawImage(painter, m_sHotImage);
    else if ((m_uButtonState & UISTATE_FOCUSED) && !m_sFocusedImage.empty())
        drawn = DrawImage(painter, m_sFocusedImage);
    if (!drawn && !m_sNormalImage.empty()) DrawImage(painter, m_sNormalImage);
    // At most one foreground image is drawn: the hot one while hot, otherwise the plain one. While
    // hot with no hot foreground image, the plain one is used.
    if ((m_uButtonState & UISTATE_HOT) && !m_sHotForeImage.empty())
        DrawImage(painter, m_sHotForeImage);
    else if (!m_sForeImage.empty())
        DrawImage(painter, m_sForeImage);
}

}  // namespace ts
