/*
 * Implements a progress bar on top of the label. The range setters keep min ≤ value ≤ max.
 * SetValue repaints and reports a change only when the clamped value differs. Painting is split in
 * two: PaintBkColor draws the track, and PaintStatusImage draws the part that FilledRect derives
 * from the value.
 */
#include "toolkit/progressui.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "toolkit/accessibility.h"
#include "toolkit/controlwidget.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {
// Colour of the rounded track, used when the skin gives neither a visible background colour nor a
// background image.
constexpr DWORD kTrack = 0xFFE8E8E8;
}  // namespace

CProgressUI::CProgressUI() {
    m_uTextStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}

std::string CProgressUI::GetClass() const {
    return "ProgressUI";
}

void* CProgressUI::GetInterface(std::string_view name) {
    if (name == "Progress") return this;
    return CLabelUI::GetInterface(name);
}

bool CProgressUI::IsHorizontal() const {
    TS_UI_CALL(IsHorizontal());
    return m_bHorizontal;
}

void CProgressUI::SetHorizontal(bool bHorizontal) {
    TS_UI_POST(SetHorizontal(bHorizontal));
    m_bHorizontal = bHorizontal;
    Invalidate();
}

int CProgressUI::GetMinValue() const {
    TS_UI_CALL(GetMinValue());
    return m_nMin;
}

void CProgressUI::SetMinValue(int nMin) {
    TS_UI_POST(SetMinValue(nMin));
    m_nMin = nMin;
    // Raising the minimum above the maximum drags the maximum along, and the value is then
    // clamped. With 0..100 and value 50, SetMinValue(150) gives 150..150 and value 150.
    if (m_nMax < m_nMin) m_nMax = m_nMin;
    m_nValue = std::clamp(m_nValue, m_nMin, m_nMax);
    Invalidate();
}

int CProgressUI::GetMaxValue() const {
    TS_UI_CALL(GetMaxValue());
    return m_nMax;
}

void CProgressUI::SetMaxValue(int nMax) {
    TS_UI_POST(SetMaxValue(nMax));
    m_nMax = nMax;
    if (m_nMin > m_nMax) m_nMin = m_nMax;
    m_nValue = std::clamp(m_nValue, m_nMin, m_nMax);
    Invalidate();
}

int CProgressUI::GetValue() const {
    TS_UI_CALL(GetValue());
    return m_nValue;
}

void CProgressUI::SetValue(int nValue) {
    TS_UI_POST(SetValue(nValue));
    int v = std::clamp(nValue, m_nMin, m_nMax);
    // An unchanged clamped value returns before repainting or reporting, so setting the same value
    // again does nothing.
    if (v == m_nValue) return;
    m_nValue = v;
    Invalidate();
    // With an announce interval set, the change goes through AnnounceValueChange; otherwise
    // TellValueChanged reports it.
    if (m_nAnnounceMs > 0)
        AnnounceValueChange(this);
    else
        TellValueChanged(this);
}

std::string CProgressUI::GetForeImage() const {
    TS_UI_CALL(GetForeImage());
    return m_sForeImage;
}

void CProgressUI::SetForeImage(const std::string& image) {
    TS_UI_POST(SetForeImage(image));
    m_sForeImage = image;
    Invalidate();
}

DWORD CProgressUI::GetForeColor() const {
    TS_UI_CALL(GetForeColor());
    return m_dwForeColor;
}

void CProgressUI::SetForeColor(DWORD dwColor) {
    TS_UI_POST(SetForeColor(dwColor));
    m_dwForeColor = dwColor;
    Invalidate();
}

void CProgressUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    // Names match case-insensitively. Unknown ones go to the label with their original spelling.
    const std::string name = ToLower(rawName);
    if (name == "hor")
        SetHorizontal(ParseBool(value));
    else if (name == "min")
        SetMinValue(ParseInt(value));
    else if (name == "max")
        SetMaxValue(ParseInt(value));
    else if (name == "value")
        SetValue(ParseInt(value));
    else if (name == "foreimage")
        SetForeImage(value);
    else if (name == "forecolor")
        SetForeColor(ParseColorAttr(value));
    else
        CLabelUI::SetAttribute(rawName, value);
}

RECT CProgressUI::FilledRect() const {
    if (Widget() == nullptr) return RECT{};
    const QRect rc = Widget()->rect();
    // An empty range uses a span of 1, which gives frac 0, since the value then equals min.
    const double span = m_nMax > m_nMin ? static_cast<double>(m_nMax - m_nMin) : 1.0;
    const double frac = std::clamp((m_nValue - m_nMin) / span, 0.0, 1.0);
    // Horizontal bars grow rightwards: range 0..200, value 50 and width 120 give frac 0.25 and a
    // 30 px fill, rounded to nearest.
    if (m_bHorizontal)
        return RECT{rc.left(), rc.top(), rc.left() + static_cast<long>(rc.width() * frac + 0.5),
                    rc.top() + rc.height()};
    // Vertical bars grow upwards: height 40 at frac 0.25 gives h 10, filling the bottom 10 pixels.
    long h = static_cast<long>(rc.height() * frac + 0.5);
    return RECT{rc.left(), rc.top() + rc.height() - h, rc.left() + rc.width(),
                rc.top() + rc.height()};
}

void CProgressUI::PaintBkColor(QPainter& painter) {
    // A background colour with nonzero alpha or a background image means the skin styles the bar,
    // so the label paints it.
    if ((m_dwBkColor >> 24) != 0 || !m_sBkImage.empty()) {
        CLabelUI::PaintBkColor(painter);
        return;
    }
    // Controls answering the "Slider" interface get no track here.
    if (Widget() == nullptr || GetInterface("Slider") != nullptr) return;
    // Our own look: a rounded track.
    QRectF rc = Widget()->rect();
    // Half the shorter side as radius makes the track a pill with fully round ends.
    qreal radius = std::min(rc.width(), rc.height()) / 2.0;
    QPainterPath path;
    path.addRoundedRect(rc, radius, radius);
    painter.fillPath(path, ui_util::ToQColor(kTrack));
}

void CProgressUI::PaintStatusImage(QPainter& painter) {
    if (Widget() == nullptr) return;
    RECT f = FilledRect();
    if (f.right <= f.left || f.bottom <= f.top) return;
    QRect filled = ui_util::ToQRect(f);
    // The fore image covers the whole control and is clipped to the filled part, so it is revealed
    // rather than stretched as the value grows.
    if (!m_sForeImage.empty()) {
        painter.save();
        painter.setClipRect(filled);
        DrawImage(painter, m_sForeImage);
        painter.restore();
        return;
    }
    const bool own = (m_dwBkColor >> 24) == 0 && m_sBkImage.empty();
    // A fore colour of 0 falls back to the toolkit accent. A disabled bar is grey whatever its
    // colour.
    QColor color = ui_util::ToQColor(m_dwForeColor != 0 ? m_dwForeColor : ui_util::kAccent);
    if (!m_bEnabled) color = QColor(0xC8, 0xC8, 0xC8);
    // The own look fills the rounded track clipped to the filled rectangle, so the fill keeps the
    // track's rounded start. A skinned bar gets a plain rectangle.
    if (own) {
        QRectF rc = Widget()->rect();
        qreal radius = std::min(rc.width(), rc.height()) / 2.0;
        QPainterPath track;
        track.addRoundedRect(rc, radius, radius);
        painter.save();
        painter.setClipRect(filled);
        painter.fillPath(track, color);
        painter.restore();
    } else {
        painter.fillRect(filled, color);
    }
}

}  // namespace ts
