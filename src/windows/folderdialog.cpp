/*
 * Shows the platform's folder chooser, or one a test installed with SetFolderDialog, and returns
 * the picked folder. BrowseForFolder prefers the installed chooser, else a static
 * PlatformFolderDialog that asks Qt for an existing directory without resolving symlinks.
 */
#include "windows/folderdialog.h"

#include <QFileDialog>
#include <QString>

#include "toolkit/windowimplbase.h"

namespace ts {

namespace {

class PlatformFolderDialog : public IFolderDialog {
  public:
    bool Choose(WindowImplBase* owner, const std::string& title, std::string& folder) override {
        QWidget* parent = owner != nullptr ? owner->GetWidget() : nullptr;
        // Existing folders only, like the file-system-only browser it stands for.
        const QString chosen = QFileDialog::getExistingDirectory(
            parent, QString::fromStdString(title), QString(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
        // Cancel returns false and leaves folder untouched.
        if (chosen.isEmpty()) {
            return false;
        }
        folder = chosen.toStdString();
        // The size check keeps the root: "/" stays "/", while "/home/a//" becomes "/home/a".
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return true;
    }
};

IFolderDialog* g_installedFolderDialog = nullptr;  // UI thread only

}  // namespace

bool BrowseForFolder(WindowImplBase* owner, const std::string& title, std::string& folder) {
    static PlatformFolderDialog platform;
    IFolderDialog* dialog =
        g_installedFolderDialog != nullptr ? g_installedFolderDialog : &platform;
    return dialog->Choose(owner, title, folder);
}

void SetFolderDialog(IFolderDialog* dialog) {
    g_installedFolderDialog = dialog;
}

}  // namespace ts
