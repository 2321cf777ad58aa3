/*
 * Draws a label's text inside its padding and measures it for layout. Each setter stores its value
 * and calls Invalidate so the next paint uses it, and SetAttribute maps skin attributes onto those
 * setters or onto bits of m_uTextStyle. Painting runs PaintText, then CurrentTextColor, then
 * DrawText, which takes one of three paths: plain Qt text when markup is off or absent, a
 * QTextDocument built from HTML for wrapped markup, or styled runs placed by hand on one baseline.
 * EstimateSize and DrawText both treat the text as multi-line only when DT_WORDBREAK is set and
 * DT_SINGLELINE is not.
 */
#include "toolkit/labelui.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>

#include "toolkit/controlwidget.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/renderengine.h"
#include "toolkit/textmarkup.h"
#include "toolkit/uifonts.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

using ui_util::Q;

namespace {

// Run text goes into HTML spans, so characters such as '<' or '&' must be escaped or the document
// would read them as tags.
QString HtmlEscape(const std::string& text) {
    return Q(text).toHtmlEscaped();
}

// Any '{' sends the text through the markup parser; text without one takes the cheaper plain path
// even when markup is on.
bool HasMarkup(const std::string& text) {
    return text.find('{') != std::string::npos;
}

}  // namespace

CLabelUI::CLabelUI() : m_uTextStyle(DT_LEFT | DT_VCENTER | DT_SINGLELINE) {}

std::string CLabelUI::GetClass() const {
    return "LabelUI";
}

void* CLabelUI::GetInterface(std::string_view name) {
    if (name == "Label") return this;
    return CControlUI::GetInterface(name);
}

// With auto width on, the fixed width becomes the measured text width plus both horizontal
// paddings: for example 60 px of text with padding 8 and 8 gives a fixed width of 76.
void CLabelUI::SetText(const std::string& text) {
    TS_UI_POST(SetText(text));
    CControlUI::SetText(text);
    if (m_bAutoCalcWidth) {
        SIZE sz = CRenderEngine::GetTextSize(m_pManager, text, m_iFont, m_uTextStyle);
        SetFixedWidth(static_cast<int>(sz.cx + m_rcTextPadding.left + m_rcTextPadding.right));
    }
}

UINT CLabelUI::GetTextStyle() const {
    TS_UI_CALL(GetTextStyle());
    return m_uTextStyle;
}

void CLabelUI::SetTextStyle(UINT uStyle) {
    TS_UI_POST(SetTextStyle(uStyle));
    m_uTextStyle = uStyle;
    Invalidate();
}

DWORD CLabelUI::GetTextColor() const {
    TS_UI_CALL(GetTextColor());
    return m_dwTextColor;
}

void CLabelUI::SetTextColor(DWORD dwTextColor) {
    TS_UI_POST(SetTextColor(dwTextColor));
    m_dwTextColor = dwTextColor;
    Invalidate();
}

DWORD CLabelUI::GetDisabledTextColor() const {
    TS_UI_CALL(GetDisabledTextColor());
    return m_dwDisabledTextColor;
}

void CLabelUI::SetDisabledTextColor(DWORD dwTextColor) {
    TS_UI_POST(SetDisabledTextColor(dwTextColor));
    m_dwDisabledTextColor = dwTextColor;
    Invalidate();
}

int CLabelUI::GetFont() const {
    TS_UI_CALL(GetFont());
    return m_iFont;
}

void CLabelUI::SetFont(int index) {
    TS_UI_POST(SetFont(index));
    m_iFont = index;
    Invalidate();
}

RECT CLabelUI::GetTextPadding() const {
    TS_UI_CALL(GetTextPadding());
    return m_rcTextPadding;
}

void CLabelUI::SetTextPadding(RECT rc) {
    TS_UI_POST(SetTextPadding(rc));
    m_rcTextPadding = rc;
    Invalidate();
}

bool CLabelUI::IsShowHtml() const {
    TS_UI_CALL(IsShowHtml());
    return m_bShowHtml;
}

void CLabelUI::SetShowHtml(bool bShowHtml) {
    TS_UI_POST(SetShowHtml(bShowHtml));
    m_bShowHtml = bShowHtml;
    Invalidate();
}

bool CLabelUI::IsAutoCalcWidth() const {
    TS_UI_CALL(IsAutoCalcWidth());
    return m_bAutoCalcWidth;
}

// Turning auto width on re-runs SetText on the current text, so the width is set at once. Turning
// it off keeps the last computed fixed width.
void CLabelUI::SetAutoCalcWidth(bool bAuto) {
    TS_UI_POST(SetAutoCalcWidth(bAuto));
    m_bAutoCalcWidth = bAuto;
    if (bAuto) SetText(m_sText);
}

// A fixed size set in both directions is returned without measuring. Otherwise each missing side
// is measured from the text with markup removed when markup is on.
SIZE CLabelUI::EstimateSize(SIZE szAvailable) {
    SIZE sz = m_cxyFixed;
    if (sz.cx > 0 && sz.cy > 0) return sz;
    QFont font = UiFont(m_pManager, m_iFont);
    QFontMetrics fm(font);
    std::string plain = m_bShowHtml ? StripTextMarkup(m_sText) : m_sText;
    const long padX = m_rcTextPadding.left + m_rcTextPadding.right;
    const long padY = m_rcTextPadding.top + m_rcTextPadding.bottom;
    if (sz.cx <= 0) sz.cx = fm.horizontalAdvance(Q(plain)) + padX;
    if (sz.cy <= 0) {
        // Wrapping needs a width: the fixed width if set, else the width offered, minus the
        // padding. A tall 100000 px box keeps the measured height from being cut off.
        long width = (m_cxyFixed.cx > 0 ? m_cxyFixed.cx : szAvailable.cx) - padX;
        if ((m_uTextStyle & DT_WORDBREAK) && !(m_uTextStyle & DT_SINGLELINE) && width > 0) {
            QRect r = fm.boundingRect(QRect(0, 0, static_cast<int>(width), 100000),
                                      Qt::TextWordWrap, Q(plain));
            sz.cy = r.height() + padY;
        } else {
            // One line of text: the font's line height plus the padding plus 4 px. For example, a
            // 17 px font with no padding gives 21.
            sz.cy = fm.height() + padY + 4;
        }
    }
    return sz;
}

// Names are compared in lower case and values are matched as substrings, so "Center" and "right
// bottom" both work. Unknown names go to CControlUI.
void CLabelUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    const std::string name = ToLower(rawName);
    if (name == "align") {
        // The horizontal bits are cleared first, so "center" wins over "right", and a value naming
        // neither leaves the text on the left.
        m_uTextStyle &= ~(DT_CENTER | DT_RIGHT);
        std::string v = ToLower(value);
        if (v.find("center") != std::string::npos)
            m_uTextStyle |= DT_CENTER;
        else if (v.find("right") != std::string::npos)
            m_uTextStyle |= DT_RIGHT;
        // A vertical word in "align" changes only the vertical bits; without one, the vertical
        // alignment stays as it was. "right bottom" gives DT_RIGHT and DT_BOTTOM with DT_VCENTER
        // cleared.
        if (v.find("top") != std::string::npos)
            m_uTextStyle &= ~(DT_VCENTER | DT_BOTTOM);
        else if (v.find("bottom") != std::string::npos)
            m_uTextStyle = (m_uTextStyle & ~DT_VCENTER) | DT_BOTTOM;
        Invalidate();
    } else if (name == "valign") {
        // Both vertical bits are cleared, so any value other than center or bottom (such as "top")
        // draws from the top, as DrawText reads no bit as top.
        m_uTextStyle &= ~(DT_VCENTER | DT_BOTTOM);
        std::string v = ToLower(value);
        if (v.find("center") != std::string::npos)
            m_uTextStyle |= DT_VCENTER;
        else if (v.find("bottom") != std::string::npos)
            m_uTextStyle |= DT_BOTTOM;
        Invalidate();
    } else if (name == "wordbreak") {
        // Wrapping and single-line are switched together, so the multi-line test (DT_WORDBREAK
        // without DT_SINGLELINE) follows this attribute alone.
        if (ParseBool(value))
            m_uTextStyle = (m_uTextStyle & ~DT_SINGLELINE) | DT_WORDBREAK;
        else
            m_uTextStyle = (m_uTextStyle & ~DT_WORDBREAK) | DT_SINGLELINE;
        Invalidate();
    } else if (name == "endellipsis") {
        if (ParseBool(value))
            m_uTextStyle |= DT_END_ELLIPSIS;
        else
            m_uTextStyle &= ~DT_END_ELLIPSIS;
        Invalidate();
    } else if (name == "font") {
        // A value that does not parse gives -1, the window's default font.
        SetFont(ParseInt(value, -1));
    } else if (name == "textcolor") {
        SetTextColor(ParseColorAttr(value));
    } else if (name == "disabledtextcolor") {
        SetDisabledTextColor(ParseColorAttr(value));
    } else if (name == "textpadding") {
        SetTextPadding(ParseRect(value));
    } else if (name == "showhtml") {
        SetShowHtml(ParseBool(value));
    } else if (name == "autocalcwidth") {
        SetAutoCalcWidth(ParseBool(value));
    } else {
        CControlUI::SetAttribute(rawName, value);
    }
}

// A colour of 0 counts as unset, so a colour given literally as 0 falls back too. The order is the
// label's own colour, then the manager's default, then a fixed grey or dark grey when there is no
// manager.
DWORD CLabelUI::CurrentTextColor() const {
    if (!m_bEnabled) {
        if (m_dwDisabledTextColor != 0) return m_dwDisabledTextColor;
        return m_pManager != nullptr ? m_pManager->GetDefaultDisabledColor() : 0xFFA8A8A8;
    }
    if (m_dwTextColor != 0) return m_dwTextColor;
    return m_pManager != nullptr ? m_pManager->GetDefaultFontColor() : 0xFF333333;
}

void CLabelUI::PaintText(QPainter& painter) {
    // An empty text draws nothing, not even an empty clip.
    if (m_sText.empty()) return;
    DrawText(painter, m_sText, CurrentTextColor());
}

void CLabelUI::DrawText(QPainter& painter, const std::string& text, DWORD color) {
    // The text rectangle is the widget rectangle inset by the padding; when the padding leaves no
    // width or height, nothing is drawn.
    if (Widget() == nullptr) return;
    QRect rc = Widget()->rect().adjusted(m_rcTextPadding.left, m_rcTextPadding.top,
                                         -m_rcTextPadding.right, -m_rcTextPadding.bottom);
    if (rc.width() <= 0 || rc.height() <= 0) return;
    const QFont base = UiFont(m_pManager, m_iFont);
    const bool multi = (m_uTextStyle & DT_WORDBREAK) && !(m_uTextStyle & DT_SINGLELINE);
    // DT_CENTER wins over DT_RIGHT and DT_VCENTER over DT_BOTTOM. With neither bit set, the text
    // goes left or top.
    Qt::Alignment hAlign = (m_uTextStyle & DT_CENTER)  ? Qt::AlignHCenter
                           : (m_uTextStyle & DT_RIGHT) ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    Qt::Alignment vAlign = (m_uTextStyle & DT_VCENTER)  ? Qt::AlignVCenter
                           : (m_uTextStyle & DT_BOTTOM) ? Qt::AlignBottom
                                                        : Qt::AlignTop;
    // The save here is paired with a restore before each of the three returns below, so the clip,
    // font, pen and translation never leak into later painting.
    painter.save();
    painter.setClipRect(rc, Qt::IntersectClip);
    const QColor qcolor = ui_util::ToQColor(color);
    if (!m_bShowHtml || !HasMarkup(text)) {
        painter.setFont(base);
        painter.setPen(qcolor);
        QString q = Q(text);
        if (multi) {
            painter.drawText(rc, static_cast<int>(hAlign | vAlign) | Qt::TextWordWrap, q);
        } else {
            QFontMetrics fm(base);
            // A single line shows newlines as spaces and, when too wide, is cut with an ellipsis
            // at the right edge of the text rectangle.
            q.replace('\n', ' ');
            if (fm.horizontalAdvance(q) > rc.width())
                q = fm.elidedText(q, Qt::ElideRight, rc.width());
            painter.drawText(rc, static_cast<int>(hAlign | vAlign) | Qt::TextSingleLine, q);
        }
        painter.restore();
        return;
    }
    // Wrapped markup is turned into HTML: a line break becomes <br/>, and each styled run becomes
    // a span carrying its colour, weight, style, underline and font.
    std::vector<TTextRunUI> runs = ParseTextMarkup(text);
    if (multi) {
        // Several lines: let a text document flow the runs.
        QString html;
        for (const auto& run : runs) {
            if (run.bLineBreak) {
                html += "<br/>";
                continue;
            }
            QString span = HtmlEscape(run.sText);
            QStringList style;
            if (run.bHasColor)
                style
                    << "color:" +
                           ui_util::ToQColor(run.dwColor).name(QColor::HexArgb).replace("#ff", "#");
            if (run.bBold) style << "font-weight:bold";
            if (run.bItalic) style << "font-style:italic";
            if (run.bUnderline) style << "text-decoration:underline";
            if (run.iFont >= 0) {
                QFont f = UiFont(m_pManager, run.iFont);
                style << QString("font-family:'%1';font-size:%2px")
                             .arg(f.family())
                             .arg(f.pixelSize());
            }
            html += style.isEmpty() ? span
                                    : "<span style=\"" + style.join(';') + "\">" + span + "</span>";
        }
        QTextDocument doc;
        doc.setDefaultFont(base);
        // No margin and a text width equal to the rectangle make the document wrap exactly at the
        // padded edges and start at its corner.
        doc.setDocumentMargin(0);
        doc.setTextWidth(rc.width());
        QString align = hAlign == Qt::AlignHCenter ? "center"
                        : hAlign == Qt::AlignRight ? "right"
                                                   : "left";
        // The outer div gives runs without their own colour the label's colour and carries the
        // horizontal alignment.
        doc.setHtml("<div style=\"color:" + qcolor.name() + "\" align=\"" + align + "\">" + html +
                    "</div>");
        // The document has no vertical alignment of its own, so it is offset by hand: with a
        // rectangle 100 px high and a document 40 px high, centring moves it down 30 px. A
        // document taller than the rectangle starts above it and the clip cuts both ends.
        qreal h = doc.size().height();
        qreal y = rc.top();
        if (vAlign == Qt::AlignVCenter)
            y += (rc.height() - h) / 2;
        else if (vAlign == Qt::AlignBottom)
            y += rc.height() - h;
        painter.translate(rc.left(), y);
        doc.drawContents(&painter);
        painter.restore();
        return;
    }
    // One line of styled runs.
    struct Piece {
        QString text;
        QFont font;
        QColor color;
        int width;
    };
    std::vector<Piece> pieces;
    int total = 0;
    int ascent = 0, descent = 0;
    for (const auto& run : runs) {
        if (run.bLineBreak) {
            QFontMetrics fm(base);
            // In one line a line break is drawn as a space in the base font; it adds width but
            // does not change the line's ascent or descent.
            pieces.push_back({" ", base, qcolor, fm.horizontalAdvance(' ')});
            total += pieces.back().width;
            continue;
        }
        QFont f = run.iFont >= 0 ? UiFont(m_pManager, run.iFont) : base;
        if (run.bBold) f.setBold(true);
        if (run.bItalic) f.setItalic(true);
        if (run.bUnderline) f.setUnderline(true);
        QFontMetrics fm(f);
        Piece p{Q(run.sText), f, run.bHasColor ? ui_util::ToQColor(run.dwColor) : qcolor, 0};
        p.width = fm.horizontalAdvance(p.text);
        total += p.width;
        // The line's ascent and descent are the largest of any run, so a larger run does not get
        // clipped above or below.
        ascent = std::max(ascent, fm.ascent());
        descent = std::max(descent, fm.descent());
        pieces.push_back(p);
    }
    int x = rc.left();
    // Alignment applies only when all the runs fit; an overflowing line starts at the left so its
    // beginning shows. Example: width 200, runs 120, centred gives x + 40.
    if (total < rc.width()) {
        if (hAlign == Qt::AlignHCenter)
            x += (rc.width() - total) / 2;
        else if (hAlign == Qt::AlignRight)
            x += rc.width() - total;
    }
    // For vertical centring the whole line box is centred: top 0, height 30, ascent 12 and descent
    // 4 give a baseline at 7 + 12 = 19.
    int lineH = ascent + descent;
    int baseline = rc.top() + ascent;
    if (vAlign == Qt::AlignVCenter)
        baseline = rc.top() + (rc.height() - lineH) / 2 + ascent;
    else if (vAlign == Qt::AlignBottom)
        baseline = rc.bottom() + 1 - descent;
    const int right = rc.right() + 1;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        painter.setFont(p.font);
        painter.setPen(p.color);
        // Only when the whole line overflows, the first run that crosses the right edge is cut
        // with an ellipsis to the space left, and the runs after it are not drawn.
        if (x + p.width > right && total > rc.width()) {
            QFontMetrics fm(p.font);
            QString shown = fm.elidedText(p.text, Qt::ElideRight, std::max(0, right - x));
            painter.drawText(QPoint(x, baseline), shown);
            break;
        }
        painter.drawText(QPoint(x, baseline), p.text);
        x += p.width;
    }
    painter.restore();
}

}  // namespace ts
