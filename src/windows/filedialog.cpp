/*
 * Shows the platform's open-file dialog, or a chooser a test installed with SetOpenFileDialog, and
 * builds the filter text that dialog is given. ChooseFilesToOpen prefers the installed chooser and
 * otherwise uses a function-local PlatformOpenFileDialog, which asks Qt for one read-only pick.
 * OpenFileNameFilter rewrites each pattern into its case-blind bracket form before joining them.
 */
#include "windows/filedialog.h"

#include <QFileDialog>
#include <QString>

#include "toolkit/windowimplbase.h"

namespace ts {

namespace {

// "*.jpg" as "*.[jJ][pP][gG]": the chooser compares names case by case, while an extension
// is allowed in any case.
std::string AnyCasePattern(const std::string& pattern) {
    std::string any;
    for (const char c : pattern) {
        // Lowering first means an upper-case input letter yields the same bracket: "J" and "j"
        // both become "[jJ]".
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower >= 'a' && lower <= 'z') {  // ASCII letters only: a UTF-8 byte stays as it is
            any += '[';
            any += lower;
            any += static_cast<char>(lower - 'a' + 'A');
            any += ']';
        } else {
            any += c;
        }
    }
    return any;
}

class PlatformOpenFileDialog : public IOpenFileDialog {
  public:
    bool Choose(WindowImplBase* owner, const OpenFileFilter& filter,
                std::vector<std::string>& paths) override {
        // Without an owner the dialog opens with no parent widget.
        QWidget* parent = owner != nullptr ? owner->GetWidget() : nullptr;
        const QString chosen = QFileDialog::getOpenFileName(
            parent, QString(), QString(), QString::fromStdString(OpenFileNameFilter(filter)),
            nullptr, QFileDialog::ReadOnly);
        // An empty name means the user cancelled; paths keeps whatever it held.
        if (chosen.isEmpty()) {
            return false;
        }
        // Exactly one path, replacing any earlier content of paths.
        paths = {chosen.toStdString()};
        return true;
    }
};

IOpenFileDialog* g_installed = nullptr;  // UI thread only

}  // namespace

std::string OpenFileNameFilter(const OpenFileFilter& filter) {
    std::string patterns;
    for (const std::string& pattern : filter.patterns) {
        // A space goes only between patterns: "Images" with {"*.jpg", "*.png"} gives "Images
        // (*.[jJ][pP][gG] *.[pP][nN][gG])", and no patterns give "Images ()".
        patterns += (patterns.empty() ? "" : " ") + AnyCasePattern(pattern);
    }
    return filter.description + " (" + patterns + ")";
}

bool ChooseFilesToOpen(WindowImplBase* owner, const OpenFileFilter& filter,
                       std::vector<std::string>& paths) {
    static PlatformOpenFileDialog platform;
    IOpenFileDialog* dialog = g_installed != nullptr ? g_installed : &platform;
    return dialog->Choose(owner, filter, paths);
}

void SetOpenFileDialog(IOpenFileDialog* dialog) {
    // Only the pointer is kept, so the installed object must outlive its use until it is replaced
    // or reset to nullptr.
    g_installed = dialog;
}

}  // namespace ts
