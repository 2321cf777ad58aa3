#include "windows/filedialog.h"

#include <QFileDialog>
#include <QString>

#include "toolkit/windowimplbase.h"

namespace ts {

namespace {

// "description (*.jpg *.JPG …)": the platform matches names case by case, so both cases.
QString QtFilter(const OpenFileFilter& filter) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) {
        const QString text = QString::fromStdString(pattern);
        patterns << text.toLower() << text.toUpper();
    }
    patterns.removeDuplicates();
    return QString::fromStdString(filter.description) + " (" + patterns.join(' ') + ")";
}

class PlatformOpenFileDialog : public IOpenFileDialog {
  public:
    bool Choose(WindowImplBase* owner, const OpenFileFilter& filter,
                std::vector<std::string>& paths) override {
        QWidget* parent = owner != nullptr ? owner->GetWidget() : nullptr;
        const QString chosen = QFileDialog::getOpenFileName(
            parent, QString(), QString(), QtFilter(filter), nullptr, QFileDialog::ReadOnly);
        if (chosen.isEmpty()) {
            return false;
        }
        paths = {chosen.toStdString()};
        return true;
    }
};

IOpenFileDialog* g_installed = nullptr;  // UI thread only

}  // namespace

bool ChooseFilesToOpen(WindowImplBase* owner, const OpenFileFilter& filter,
                       std::vector<std::string>& paths) {
    static PlatformOpenFileDialog platform;
    IOpenFileDialog* dialog = g_installed != nullptr ? g_installed : &platform;
    return dialog->Choose(owner, filter, paths);
}

void SetOpenFileDialog(IOpenFileDialog* dialog) {
    g_installed = dialog;
}

}  // namespace ts
