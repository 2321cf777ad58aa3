// The folder chooser of the settings window, behind a small interface so that tests can
// answer it without a desktop.
#pragma once

#include <string>

namespace ts {

class WindowImplBase;

class IFolderDialog {
  public:
    virtual ~IFolderDialog() = default;
    // True and the chosen folder (without a final "/") when the user picked one.
    virtual bool Choose(WindowImplBase* owner, const std::string& title, std::string& folder) = 0;
};

// Shows the installed chooser (the platform's folder dialog unless a test installed one).
bool BrowseForFolder(WindowImplBase* owner, const std::string& title, std::string& folder);

// Installs a chooser; nullptr restores the platform's. The caller keeps ownership.
void SetFolderDialog(IFolderDialog* dialog);

}  // namespace ts
