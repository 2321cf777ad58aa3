/*
 * Adds a draggable thumb to the progress bar's value range, converting both ways between a value
 * and a position along the widget's rect. ThumbRect turns the value into the thumb's place for
 * painting. ValueAt turns a mouse point back into a value for presses and drags. Both use the
 * rect's length minus one thumb, so at min and max the thumb's centre sits half a thumb in from
 * each end. A press starts a drag that lasts until button up: values on the way send
 * "movevaluechanged" and the release sends "valuechanged".
 */
#include "toolkit/sliderui.h"

#include <QPainter>
#include <algorithm>

#include "toolkit/controlwidget.h"
#include "toolkit/imagefileattr.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {
constexpr int kTrackThickness = 4;
}  // namespace

CSliderUI::CSliderUI() = default;

std::string CSliderUI::GetClass() const {
    return "SliderUI";
}

void* CSliderUI::GetInterface(std::string_view name) {
    if (name == "Slider") return this;
    return CProgressUI::GetInterface(name);
}

// Each setter repaints, because a new step, size or picture changes what is drawn or how far keys
// and the wheel move.
#define TS_SLIDER_PROP(Type, Getter, Setter, member, Arg) \
    Type CSliderUI::Getter() const {                      \
        TS_UI_CALL(Getter());                             \
        return member;                                    \
    }                                                     \
    void CSliderUI::Setter(Arg value) {                   \
        TS_UI_POST(Setter(value));                        \
        member = value;                                   \
        Invalidate();                                     \
    }
TS_SLIDER_PROP(int, GetChangeStep, SetChangeStep, m_nStep, int)
TS_SLIDER_PROP(SIZE, GetThumbSize, SetThumbSize, m_szThumb, SIZE)
TS_SLIDER_PROP(std::string, GetThumbImage, SetThumbImage, m_sThumbImage, const std::string&)
TS_SLIDER_PROP(std::string, GetThumbHotImage, SetThumbHotImage, m_sThumbHotImage,
               const std::string&)
TS_SLIDER_PROP(std::string, GetThumbPushedImage, SetThumbPushedImage, m_sThumbPushedImage,
               const std::string&)
#undef TS_SLIDER_PROP

RECT CSliderUI::ThumbRect() const {
    // Without a widget there is no geometry yet, so an empty rect is returned.
    if (Widget() == nullptr) return RECT{};
    const QRect rc = Widget()->rect();
    // When max is not above min, span falls back to 1 to avoid dividing by zero, and frac is then
    // clamped to 0..1.
    const double span = m_nMax > m_nMin ? static_cast<double>(m_nMax - m_nMin) : 1.0;
    const double frac = std::clamp((m_nValue - m_nMin) / span, 0.0, 1.0);
    const long tw = m_szThumb.cx, th = m_szThumb.cy;
    if (m_bHorizontal) {
        // Example: min 0, max 100, value 25, width 214, thumb 14: frac 0.25, x = (200 × 0.25 +
        // 0.5) truncated = 50, so the thumb covers 50..64.
        long x = rc.left() + static_cast<long>((rc.width() - tw) * frac + 0.5);
        // Across the bar the thumb is centred.
        long y = rc.top() + (rc.height() - th) / 2;
        return RECT{x, y, x + tw, y + th};
    }
    // Vertical sliders grow upward: frac 0 puts the thumb at the bottom, hence 1 − frac.
    long y = rc.top() + static_cast<long>((rc.height() - th) * (1.0 - frac) + 0.5);
    long x = rc.left() + (rc.width() - tw) / 2;
    return RECT{x, y, x + tw, y + th};
}

int CSliderUI::ValueAt(POINT pt) const {
    // Without a widget the current value is returned unchanged.
    if (Widget() == nullptr) return m_nValue;
    // pt is in window client coordinates; make it local.
    RECT pos = GetPos();
    const QRect rc = Widget()->rect();
    double frac;
    if (m_bHorizontal) {
        // usable is the thumb's travel, at least 1, so a widget no longer than its thumb never
        // divides by zero or a negative.
        double usable = std::max<long>(1, rc.width() - m_szThumb.cx);
        // Measures from where the thumb centre sits at the minimum. Example: pos.left 10, thumb
        // 14, width 214, pt.x 117: (117 − 10 − 7) / 200 = 0.5.
        frac = (pt.x - pos.left - m_szThumb.cx / 2.0) / usable;
    } else {
        double usable = std::max<long>(1, rc.height() - m_szThumb.cy);
        frac = 1.0 - (pt.y - pos.top - m_szThumb.cy / 2.0) / usable;
    }
    frac = std::clamp(frac, 0.0, 1.0);
    // Rounds to nearest. With min 0 and max 100, frac 0.5 gives 50, and frac 0.004 gives 0 because
    // 0.4 + 0.5 truncates to 0.
    return m_nMin + static_cast<int>((m_nMax - m_nMin) * frac + 0.5);
}

void CSliderUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_BUTTONDOWN: {
            if (!IsEnabled()) return;
            RECT pos = GetPos();
            RECT thumb = ThumbRect();
            // ThumbRect is widget-local, so the press point is made local the same way before the
            // hit test.
            POINT local{event.ptMouse.x - pos.left, event.ptMouse.y - pos.top};
            // Any enabled press starts a drag, on the thumb or the track, so moving after a track
            // click keeps sliding.
            m_bDragging = true;
            m_nDragStartValue = m_nValue;
            // Pressing the thumb itself keeps the value; only later moves change it.
            if (!thumb.Contains(local)) {
                // A click on the track moves there at once.
                int v = ValueAt(event.ptMouse);
                if (v != m_nValue) {
                    SetValue(v);
                    Notify("movevaluechanged");
                }
            }
            Invalidate();
            return;
        }
        // Moves count only during a drag, and a notification is sent only when the rounded value
        // actually changes.
        case UIEVENT_MOUSEMOVE:
            if (m_bDragging) {
                int v = ValueAt(event.ptMouse);
                if (v != m_nValue) {
                    SetValue(v);
                    Notify("movevaluechanged");
                }
            }
            return;
        // The release always sends "valuechanged" while dragging, even if the value did not
        // change.
        case UIEVENT_BUTTONUP:
            if (m_bDragging) {
                m_bDragging = false;
                Invalidate();
                Notify("valuechanged");
            }
            return;
        case UIEVENT_SCROLLWHEEL: {
            if (!IsEnabled()) return;
            // wParam carries the wheel delta as a signed value; only its sign is used, so each
            // event moves exactly one step.
            int delta = static_cast<int>(static_cast<LPARAM>(event.wParam));
            // Example: value 98, step 5, max 100: 103 clamps to 100.
            int v = std::clamp(m_nValue + (delta > 0 ? m_nStep : -m_nStep), m_nMin, m_nMax);
            if (v != m_nValue) {
                SetValue(v);
                Notify("valuechanged");
            }
            return;
        }
        case UIEVENT_KEYDOWN: {
            if (!IsEnabled()) return;
            int v = m_nValue;
            if (event.chKey == VK_LEFT || event.chKey == VK_DOWN)
                v -= m_nStep;
            else if (event.chKey == VK_RIGHT || event.chKey == VK_UP)
                v += m_nStep;
            else if (event.chKey == VK_HOME)
                v = m_nMin;
            else if (event.chKey == VK_END)
                v = m_nMax;
            // Other keys leave v as it was, so nothing is sent; a step past either end is clamped.
            v = std::clamp(v, m_nMin, m_nMax);
            if (v != m_nValue) {
                SetValue(v);
                Notify("valuechanged");
            }
            return;
        }
        // Hot covers the whole control, since enter and leave arrive for the control and not for
        // the thumb.
        case UIEVENT_MOUSEENTER:
            m_bThumbHot = true;
            Invalidate();
            return;
        case UIEVENT_MOUSELEAVE:
            m_bThumbHot = false;
            Invalidate();
            return;
        default:
            CProgressUI::DoEvent(event);
    }
}

void CSliderUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    // Names match case-insensitively; the unchanged name goes to the base class.
    const std::string name = ToLower(rawName);
    if (name == "step")
        SetChangeStep(ParseInt(value, 1));
    else if (name == "thumbsize")
        SetThumbSize(ParseSize(value));
    else if (name == "thumbimage")
        SetThumbImage(value);
    else if (name == "thumbhotimage")
        SetThumbHotImage(value);
    else if (name == "thumbpushedimage")
        SetThumbPushedImage(value);
    else
        CProgressUI::SetAttribute(rawName, value);
}

void CSliderUI::PaintStatusImage(QPainter& painter) {
    if (Widget() == nullptr) return;
    // The slider draws its own track only when the background colour's alpha byte is 0 and there
    // is no background image. Otherwise the progress bar paints as usual and only the thumb is
    // added.
    const bool own = (m_dwBkColor >> 24) == 0 && m_sBkImage.empty();
    if (own) {
        // A thin track with the filled part in the accent colour; the base bar is not drawn.
        const QRect rc = Widget()->rect();
        RECT thumb = ThumbRect();
        // The track is inset by half a thumb at each end, matching the travel of the thumb's
        // centre in ThumbRect, and is kTrackThickness thick across the bar.
        QRectF track = m_bHorizontal ? QRectF(rc.left() + m_szThumb.cx / 2.0,
                                              rc.center().y() - kTrackThickness / 2.0 + 0.5,
                                              rc.width() - m_szThumb.cx, kTrackThickness)
                                     : QRectF(rc.center().x() - kTrackThickness / 2.0 + 0.5,
                                              rc.top() + m_szThumb.cy / 2.0, kTrackThickness,
                                              rc.height() - m_szThumb.cy);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xDD, 0xDD, 0xDD));
        painter.drawRoundedRect(track, kTrackThickness / 2.0, kTrackThickness / 2.0);
        // The filled part runs to the thumb's centre: from the left for horizontal bars, from the
        // bottom for vertical ones.
        QRectF done = track;
        if (m_bHorizontal)
            done.setRight((thumb.left + thumb.right) / 2.0);
        else
            done.setTop((thumb.top + thumb.bottom) / 2.0);
        // A fore colour of 0 counts as unset and gives the accent colour.
        painter.setBrush(
            m_bEnabled ? ui_util::ToQColor(m_dwForeColor != 0 ? m_dwForeColor : ui_util::kAccent)
                       : QColor(0xC8, 0xC8, 0xC8));
        painter.drawRoundedRect(done, kTrackThickness / 2.0, kTrackThickness / 2.0);
    } else {
        CProgressUI::PaintStatusImage(painter);
    }
    RECT t = ThumbRect();
    // The pushed picture is used while dragging, then the hot one, then the plain one, each
    // falling back when empty.
    std::string image = m_bDragging && !m_sThumbPushedImage.empty() ? m_sThumbPushedImage
                        : m_bThumbHot && !m_sThumbHotImage.empty()  ? m_sThumbHotImage
                                                                    : m_sThumbImage;
    if (!image.empty()) {
        // Thumb pictures are drawn at the thumb's place.
        std::string placed = image;
        // A value with no '=' is taken as a bare file and turned into an attribute string first,
        // so that dest can be appended.
        if (placed.find('=') == std::string::npos) placed = ImageFileAttr(image);
        // dest is the thumb's widget-local rect, e.g. dest='50,0,64,14'.
        placed += " dest='" + std::to_string(t.left) + "," + std::to_string(t.top) + "," +
                  std::to_string(t.right) + "," + std::to_string(t.bottom) + "'";
        DrawImage(painter, placed);
        return;
    }
    // Without a picture the thumb is a white circle inset half a pixel on each side, drawn with a
    // 2.5 pen when hot or dragging instead of 2.
    QRectF thumb(t.left + 0.5, t.top + 0.5, t.right - t.left - 1, t.bottom - t.top - 1);
    painter.setPen(QPen(m_bEnabled ? ui_util::ToQColor(ui_util::kAccent) : QColor(0xC8, 0xC8, 0xC8),
                        m_bThumbHot || m_bDragging ? 2.5 : 2.0));
    painter.setBrush(Qt::white);
    painter.drawEllipse(thumb);
}

}  // namespace ts
