// CXMLWnd: a window whose layout file is given when it is constructed (".\\notify\\notify.xml"
// and the like), resolved against the installation folder.
#pragma once

#include <string>

#include "toolkit/windowimplbase.h"

namespace ts {

class CXMLWnd : public WindowImplBase {
  public:
    explicit CXMLWnd(std::string xmlPath) : m_xmlPath(std::move(xmlPath)) {}

    std::string GetSkinFolder() override { return ""; }
    std::string GetSkinFile() override { return m_xmlPath; }
    std::string GetWindowClassName() const override { return "XMLWnd"; }

  private:
    std::string m_xmlPath;
};

}  // namespace ts
