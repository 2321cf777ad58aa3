/*
 * Sets the look of the Qt widgets that controls embed, for the whole process. It picks the Fusion
 * style when it exists, installs a palette, sets the toolkit's default font and then applies one
 * style sheet to the application. The palette covers the roles the sheet does not set. The sheet
 * reaches edits, drop-downs and the web view only through their object names (tsEdit, tsCombo,
 * tsWebView), so those widgets must carry those names to get the rules.
 */
#include "toolkit/uistyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "toolkit/uifonts.h"

namespace ts {

namespace {

// Rules with #name selectors apply only to widgets whose objectName equals that name. Setting the
// add-line and sub-line sizes to zero hides the arrow buttons, so scroll bars show just a thin
// track and a handle. The combo arrow is loaded from a Qt resource path, so that resource has to
// be built into the program for the arrow to appear.
const char* kStyleSheet = R"(
QToolTip { background: #333333; color: #FFFFFF; border: none; padding: 4px 8px; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 1px 2px 1px; }
QScrollBar::handle:vertical { background: #D0D0D0; border-radius: 3px; min-height: 28px; }
QScrollBar::handle:vertical:hover { background: #B0B0B0; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 1px 2px 1px 2px; }
QScrollBar::handle:horizontal { background: #D0D0D0; border-radius: 3px; min-width: 28px; }
QScrollBar::handle:horizontal:hover { background: #B0B0B0; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QLineEdit#tsEdit, QPlainTextEdit#tsEdit {
  border: 1px solid #DCDFE6; border-radius: 4px; padding: 0px 8px; background: #FFFFFF;
  selection-background-color: #F12C1D; selection-color: #FFFFFF; }
QPlainTextEdit#tsEdit { padding: 4px 4px; }
QLineEdit#tsEdit:hover, QPlainTextEdit#tsEdit:hover { border-color: #C0C4CC; }
QLineEdit#tsEdit:focus, QPlainTextEdit#tsEdit:focus { border-color: #F12C1D; }
QLineEdit#tsEdit:disabled, QPlainTextEdit#tsEdit:disabled { background: #F5F7FA; color: #A8A8A8; }
QComboBox#tsCombo { border: 1px solid #DCDFE6; border-radius: 4px; padding: 0px 8px;
  background: #FFFFFF; color: #333333; }
QComboBox#tsCombo:hover { border-color: #C0C4CC; }
QComboBox#tsCombo::drop-down { border: none; width: 26px; }
QComboBox#tsCombo::down-arrow { image: url(:/toolkit/resources/chevron_down.svg); width: 12px; height: 12px; }
QComboBox#tsCombo:focus, QComboBox#tsCombo:on { border-color: #F12C1D; }
QComboBox#tsCombo QAbstractItemView { border: 1px solid #E4E7ED; background: #FFFFFF;
  selection-background-color: #FDECEA; selection-color: #F12C1D; outline: 0px; padding: 4px 0px; }
QMenu { background: #FFFFFF; border: 1px solid #E4E7ED; padding: 4px 0px; }
QMenu::item { padding: 6px 28px 6px 20px; color: #333333; }
QMenu::item:selected { background: #FDECEA; color: #F12C1D; }
QMenu::separator { height: 1px; background: #EEEEEE; margin: 4px 8px; }
QTextBrowser#tsWebView { background: #FFFFFF; border: none; color: #333333; }
)";

}  // namespace

// The style sheet is set on app, so app must not be null.
void ApplyToolkitLook(QApplication* app) {
    // Fusion is requested by name. If the factory returns null, the current style stays and the
    // palette, font and sheet are still applied.
    if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    pal.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
    pal.setColor(QPalette::Button, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::ButtonText, QColor(0x33, 0x33, 0x33));
    // Highlight has the same value as the sheet's selection colours and focus borders, so
    // selections drawn from the palette match the styled ones.
    pal.setColor(QPalette::Highlight, QColor(0xF1, 0x2C, 0x1D));
    pal.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    pal.setColor(QPalette::PlaceholderText, QColor(0xA8, 0xAB, 0xB2));
    pal.setColor(QPalette::ToolTipBase, QColor(0x33, 0x33, 0x33));
    pal.setColor(QPalette::ToolTipText, QColor(0xFF, 0xFF, 0xFF));
    QApplication::setPalette(pal);
    // None of the sheet's rules sets a font, so every widget inherits this application font.
    QApplication::setFont(UiFont(nullptr, -1));
    // A sheet set on the application also applies to widgets created later. Wherever a rule sets a
    // property, the sheet wins over the palette.
    app->setStyleSheet(kStyleSheet);
}

}  // namespace ts
