// ScriptedFolderDialog: the folder chooser of a client driven by end-to-end tests, answered
// like ScriptedOpenFileDialog from the lines of a file the test writes (none left: cancelled),
// so that a test's choice stays inside its own folders.
#pragma once

#include <string>

#include "windows/folderdialog.h"

namespace ts {

class ScriptedFolderDialog : public IFolderDialog {
  public:
    explicit ScriptedFolderDialog(std::string answersFile)
        : m_answersFile(std::move(answersFile)) {}
    bool Choose(WindowImplBase* owner, const std::string& title, std::string& folder) override;

  private:
    std::string m_answersFile;
};

}  // namespace ts
