// The open-file chooser of the attachment buttons, behind a small interface so that tests can
// answer it without a desktop.
#pragma once

#include <string>
#include <vector>

namespace ts {

class WindowImplBase;

// What the chooser offers: a description and its "*.ext" patterns.
struct OpenFileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

class IOpenFileDialog {
  public:
    virtual ~IOpenFileDialog() = default;
    // True and the chosen existing files (full paths) when the user picked one.
    virtual bool Choose(WindowImplBase* owner, const OpenFileFilter& filter,
                        std::vector<std::string>& paths) = 0;
};

// The filter text the platform's chooser is given: "description (pattern …)", each pattern
// matching its extension in any case ("*.jpg" offers "a.Jpg" too).
std::string OpenFileNameFilter(const OpenFileFilter& filter);

// Shows the installed chooser (the platform's open-file dialog unless a test installed one).
bool ChooseFilesToOpen(WindowImplBase* owner, const OpenFileFilter& filter,
                       std::vector<std::string>& paths);

// Installs a chooser; nullptr restores the platform's. The caller keeps ownership.
void SetOpenFileDialog(IOpenFileDialog* dialog);

}  // namespace ts
