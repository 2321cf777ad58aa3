/*
 * Answers the folder chooser with the next line taken from the answers file.
 */
#include "windows/scriptedfolderdialog.h"

#include "windows/scriptedfiledialog.h"

namespace ts {

bool ScriptedFolderDialog::Choose(WindowImplBase*, const std::string&, std::string& folder) {
    return TakeScriptedAnswer(m_answersFile, folder);
}

}  // namespace ts
