/*
 * Pops the first line of a test-written answers file as a scripted dialog answer; the open-file
 * chooser returns it as its single path.
 */
#include "windows/scriptedfiledialog.h"

#include <fstream>
#include <sstream>

namespace ts {

bool TakeScriptedAnswer(const std::string& answersFile, std::string& answer) {
    std::ifstream in(answersFile);
    std::string first;
    if (!in || !std::getline(in, first) || first.empty()) {
        return false;
    }
    std::ostringstream rest;
    rest << in.rdbuf();
    in.close();
    // The rest is written back, so the next call takes the next line.
    std::ofstream(answersFile, std::ios::trunc) << rest.str();
    answer = first;
    return true;
}

bool ScriptedOpenFileDialog::Choose(WindowImplBase*, const OpenFileFilter&,
                                    std::vector<std::string>& paths) {
    std::string path;
    if (!TakeScriptedAnswer(m_answersFile, path)) return false;
    paths = {path};
    return true;
}

}  // namespace ts
