// Small helpers shared by the toolkit's sources (not part of the public interface).
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string>
#include <vector>

#include "toolkit/uitypes.h"

namespace ts::ui_util {

// The colour of checked indicators, progress and slider tracks unless a skin sets one.
inline constexpr DWORD kAccent = 0xFFF12C1D;

inline QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
inline std::string S(const QString& s) {
    return s.toStdString();
}
inline QColor ToQColor(DWORD argb) {
    return QColor::fromRgba(static_cast<QRgb>(argb));
}
inline QRect ToQRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
inline RECT ToRect(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

std::string ToLower(std::string text);
bool EqualsNoCase(const std::string& a, const std::string& b);
bool EndsWithNoCase(const std::string& text, const std::string& suffix);
std::vector<std::string> Split(const std::string& text, char sep);
std::string Trim(const std::string& text);
bool ParseBool(const std::string& text);
int ParseInt(const std::string& text, int fallback = 0);
// "l,t,r,b" (missing parts 0).
RECT ParseRect(const std::string& text);
// "cx,cy".
SIZE ParseSize(const std::string& text);
// Colour attribute; 0 when it is not a colour.
DWORD ParseColorAttr(const std::string& text);
// name="value" pairs of an attribute list (quotes " or ').
std::vector<std::pair<std::string, std::string>> ParseAttributeList(const std::string& list);

// The primary screen's size in pixels (1280×800 when there is no screen).
SIZE GetScreenSize();

}  // namespace ts::ui_util
