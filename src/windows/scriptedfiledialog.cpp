#include "windows/scriptedfiledialog.h"

#include <fstream>
#include <sstream>

namespace ts {

bool ScriptedOpenFileDialog::Choose(WindowImplBase*, const OpenFileFilter&,
                                    std::vector<std::string>& paths) {
    std::ifstream in(m_answersFile);
    std::string first;
    if (!in || !std::getline(in, first) || first.empty()) {
        return false;
    }
    std::ostringstream rest;
    rest << in.rdbuf();
    in.close();
    std::ofstream(m_answersFile, std::ios::trunc) << rest.str();
    paths = {first};
    return true;
}

}  // namespace ts
