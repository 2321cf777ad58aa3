/*
 * Keeps the edit's text and settings in the control's own fields and mirrors them into one inner
 * Qt input, a QLineEdit or a QPlainTextEdit, chosen by m_bMultiLine when CreateWidget runs.
 * Setters store the value and, when a widget exists, call ApplyToWidget, which rewrites every
 * setting on the input at once. Text flows both ways. SetText pushes text into the input with
 * m_bSyncing raised. The input's change signals come back through OnUserEdited, which skips them
 * while m_bSyncing is set, and otherwise stores the text and sends "textchanged".
 */
#include "toolkit/editui.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextCursor>

#include "toolkit/accessibility.h"
#include "toolkit/controlwidget.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uifonts.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

using ui_util::Q;
using ui_util::S;

namespace {

// Yields nullptr both when there is no widget and when the inner widget is the other kind, so
// callers can try one cast after the other.
QLineEdit* LineOf(ControlWidget* w) {
    return w != nullptr ? qobject_cast<QLineEdit*>(w->Inner()) : nullptr;
}
QPlainTextEdit* PlainOf(ControlWidget* w) {
    return w != nullptr ? qobject_cast<QPlainTextEdit*>(w->Inner()) : nullptr;
}

}  // namespace

CEditUI::CEditUI() {
    m_rcTextPadding = RECT{0, 0, 0, 0};
}

std::string CEditUI::GetClass() const {
    return "EditUI";
}

void* CEditUI::GetInterface(std::string_view name) {
    if (name == "Edit") return this;
    return CLabelUI::GetInterface(name);
}

std::string CEditUI::GetText() const {
    TS_UI_CALL(GetText());
    return m_sText;
}

void CEditUI::SetText(const std::string& text) {
    TS_UI_POST(SetText(text));
    std::string value = text;
    // The limit counts characters of the QString, not bytes of the std::string: with a limit of 3,
    // a 5-character text keeps its first 3 characters.
    if (m_nMaxChar > 0) {
        QString q = Q(value);
        if (q.size() > m_nMaxChar) value = S(q.left(m_nMaxChar));
    }
    m_sText = value;
    // QPlainTextEdit emits textChanged for setPlainText too, and the flag makes OnUserEdited
    // ignore that echo.
    m_bSyncing = true;
    if (QLineEdit* line = LineOf(Widget())) {
        // Writing only on a difference leaves the cursor and selection alone when the input
        // already shows the value.
        if (line->text() != Q(value)) line->setText(Q(value));
    } else if (QPlainTextEdit* plain = PlainOf(Widget())) {
        if (plain->toPlainText() != Q(value)) plain->setPlainText(Q(value));
    }
    m_bSyncing = false;
}

void CEditUI::SetEnabled(bool bEnable) {
    TS_UI_POST(SetEnabled(bEnable));
    CLabelUI::SetEnabled(bEnable);
    if (Widget() != nullptr && Widget()->Inner() != nullptr) Widget()->Inner()->setEnabled(bEnable);
}

void CEditUI::SetFocus() {
    TS_UI_POST(SetFocus());
    if (Widget() != nullptr && Widget()->Inner() != nullptr) Widget()->Inner()->setFocus();
    CLabelUI::SetFocus();
}

#define TS_EDIT_PROP(Type, Getter, Setter, member) \
    Type CEditUI::Getter() const {                 \
        TS_UI_CALL(Getter());                      \
        return member;                             \
    }                                              \
    void CEditUI::Setter(Type value) {             \
        TS_UI_POST(Setter(value));                 \
        member = value;                            \
        if (Widget() != nullptr) ApplyToWidget();  \
    }
// Each setter stores the member and, once a widget exists, reapplies all settings through
// ApplyToWidget; with no widget the value is only stored.
TS_EDIT_PROP(bool, IsReadOnly, SetReadOnly, m_bReadOnly)
TS_EDIT_PROP(bool, IsPasswordMode, SetPasswordMode, m_bPassword)
TS_EDIT_PROP(bool, IsNumberOnly, SetNumberOnly, m_bNumberOnly)
TS_EDIT_PROP(int, GetMaxChar, SetMaxChar, m_nMaxChar)
#undef TS_EDIT_PROP

bool CEditUI::IsMultiLine() const {
    TS_UI_CALL(IsMultiLine());
    return m_bMultiLine;
}

void CEditUI::SetMultiLine(bool bMultiLine) {
    TS_UI_POST(SetMultiLine(bMultiLine));
    // The input kind is fixed when CreateWidget runs, so once a widget exists the call is ignored
    // and IsMultiLine keeps its old value.
    if (Widget() == nullptr) m_bMultiLine = bMultiLine;
}

std::string CEditUI::GetPromptText() const {
    TS_UI_CALL(GetPromptText());
    return m_sPrompt;
}

void CEditUI::SetPromptText(const std::string& text) {
    TS_UI_POST(SetPromptText(text));
    m_sPrompt = text;
    if (Widget() != nullptr) ApplyToWidget();
}

void CEditUI::SetSel(long nStartChar, long nEndChar) {
    TS_UI_POST(SetSel(nStartChar, nEndChar));
    if (QLineEdit* line = LineOf(Widget())) {
        // A negative end means the end of the text. QLineEdit takes a start and a length, so
        // SetSel(2, 5) selects 3 characters from index 2.
        if (nEndChar < 0) nEndChar = line->text().size();
        line->setSelection(static_cast<int>(nStartChar), static_cast<int>(nEndChar - nStartChar));
    } else if (QPlainTextEdit* plain = PlainOf(Widget())) {
        QTextCursor cur = plain->textCursor();
        int end = nEndChar < 0 ? plain->toPlainText().size() : static_cast<int>(nEndChar);
        // The anchor goes to the start and the cursor to the end with KeepAnchor, which selects
        // the span between them.
        cur.setPosition(static_cast<int>(nStartChar));
        cur.setPosition(end, QTextCursor::KeepAnchor);
        plain->setTextCursor(cur);
    }
}

void CEditUI::SetSelAll() {
    TS_UI_POST(SetSelAll());
    SetSel(0, -1);
}

void CEditUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    using namespace ui_util;
    // Attribute names match without regard to case; "tipvalue" is a second name for the prompt
    // text.
    const std::string name = ToLower(rawName);
    if (name == "multiline")
        SetMultiLine(ParseBool(value));
    else if (name == "readonly")
        SetReadOnly(ParseBool(value));
    else if (name == "password")
        SetPasswordMode(ParseBool(value));
    else if (name == "numberonly")
        SetNumberOnly(ParseBool(value));
    else if (name == "maxchar")
        SetMaxChar(ParseInt(value));
    else if (name == "prompttext" || name == "tipvalue")
        SetPromptText(value);
    else if (name == "nativebkcolor") {
        m_dwNativeBkColor = ParseColorAttr(value);
        if (Widget() != nullptr) ApplyToWidget();
    } else
        CLabelUI::SetAttribute(rawName, value);
}

void CEditUI::OnUserEdited(const std::string& text) {
    if (m_bSyncing) return;
    std::string value = text;
    // Only the multi-line input needs this, because QPlainTextEdit has no length limit of its own,
    // while the single-line input is capped by setMaxLength in ApplyToWidget. The cut text is
    // written back through SetText, whose m_bSyncing keeps the resulting textChanged from coming
    // back here.
    if (m_nMaxChar > 0 && m_bMultiLine) {
        QString q = Q(value);
        if (q.size() > m_nMaxChar) {
            value = S(q.left(m_nMaxChar));
            SetText(value);
        }
    }
    m_sText = value;
    Notify("textchanged");
}

ControlWidget* CEditUI::CreateWidget() {
    ControlWidget* w = CLabelUI::CreateWidget();
    // The lambdas capture this; the weak pointer lets them do nothing once the control is gone
    // while the Qt input still exists. Each connection uses the input as its context, so it ends
    // with the input.
    auto life = Lifetime();
    if (m_bMultiLine) {
        auto* plain = new QPlainTextEdit;
        plain->setObjectName("tsEdit");
        plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        plain->setAttribute(Qt::WA_InputMethodEnabled);
        plain->setPlainText(Q(m_sText));
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [life, this, plain] {
            if (!life.expired()) OnUserEdited(S(plain->toPlainText()));
        });
        w->SetInner(plain);
    } else {
        auto* line = new QLineEdit;
        line->setObjectName("tsEdit");
        line->setAttribute(Qt::WA_InputMethodEnabled);
        line->setText(Q(m_sText));
        // textEdited fires only for edits by the user, not for setText, unlike the plain input's
        // textChanged.
        QObject::connect(line, &QLineEdit::textEdited, line, [life, this](const QString& t) {
            if (!life.expired()) OnUserEdited(S(t));
        });
        QObject::connect(line, &QLineEdit::returnPressed, line, [life, this] {
            if (!life.expired()) Notify("return");
        });
        w->SetInner(line);
    }
    return w;
}

void CEditUI::ApplyToWidget() {
    CLabelUI::ApplyToWidget();
    ControlWidget* w = Widget();
    if (w == nullptr || w->Inner() == nullptr) return;
    QWidget* inner = w->Inner();
    inner->setFont(UiFont(m_pManager, m_iFont));
    inner->setEnabled(m_bEnabled);
    // When the skin draws the box itself, the input is bare; otherwise it gets our look.
    const bool skinned = (m_dwBkColor >> 24) != 0 || !m_sBkImage.empty() || m_nBorderSize > 0;
    inner->setProperty("skinned", skinned);
    // The input itself holds the focus a screen reader follows: it carries the control's name.
    NameInnerWidget(this);
    // Falls back from the control's colour to the manager's default font colour, then to
    // 0xFF333333 when there is no manager.
    DWORD textColor =
        m_dwTextColor != 0
            ? m_dwTextColor
            : (m_pManager != nullptr ? m_pManager->GetDefaultFontColor() : 0xFF333333);
    QString style = QString("color:%1;").arg(ui_util::ToQColor(textColor).name());
    if (skinned) {
        QString bk = m_dwNativeBkColor != 0 ? ui_util::ToQColor(m_dwNativeBkColor).name()
                                            : QString("transparent");
        style += "background:" + bk + ";border:none;";
    }
    // Scoping the rules to the object name tsEdit keeps them off any other widget the stylesheet
    // could reach.
    inner->setStyleSheet(style.isEmpty() ? QString() : QString("#tsEdit{%1}").arg(style));
    w->SetInnerMargins(QMargins(m_rcTextPadding.left, m_rcTextPadding.top, m_rcTextPadding.right,
                                m_rcTextPadding.bottom));
    if (auto* line = qobject_cast<QLineEdit*>(inner)) {
        line->setReadOnly(m_bReadOnly);
        line->setEchoMode(m_bPassword ? QLineEdit::Password : QLineEdit::Normal);
        // With no limit, 32767 is passed, which is QLineEdit's own default maximum length.
        line->setMaxLength(m_nMaxChar > 0 ? m_nMaxChar : 32767);
        line->setPlaceholderText(Q(m_sPrompt));
        // Only the digits 0 to 9 pass, and an empty input is allowed.
        if (m_bNumberOnly)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), line));
        else
            line->setValidator(nullptr);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(inner)) {
        // The plain input gets no password, number or length setting here; its length limit is
        // kept in OnUserEdited.
        plain->setReadOnly(m_bReadOnly);
        plain->setPlaceholderText(Q(m_sPrompt));
    }
}

}  // namespace ts
