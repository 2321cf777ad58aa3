// ScriptedOpenFileDialog: the open-file chooser of a client driven by end-to-end tests (the
// automation socket is on): each time it opens, it answers with the first line of a file the
// test writes, and removes that line; with no line left it answers like a cancelled dialog.
#pragma once

#include <string>

#include "windows/filedialog.h"

namespace ts {

// Takes the first line of `answersFile` out of it; false when there is none (or it is empty).
bool TakeScriptedAnswer(const std::string& answersFile, std::string& answer);

class ScriptedOpenFileDialog : public IOpenFileDialog {
  public:
    explicit ScriptedOpenFileDialog(std::string answersFile)
        : m_answersFile(std::move(answersFile)) {}
    bool Choose(WindowImplBase* owner, const OpenFileFilter& filter,
                std::vector<std::string>& paths) override;

  private:
    std::string m_answersFile;
};

}  // namespace ts
