// CDialogBuilder: builds a control tree from a layout file (the skin format is documented in
// skins/README.md). Class names are compared without regard to case; unknown ones are asked
// of the callback (a window's CreateControl) and skipped with a log line when it returns
// nullptr. Invalid markup yields nullptr and GetMarkup()->IsValid() false with the reason.
// A builder keeps its loaded markup: Create() without a file builds another copy from it.
#pragma once

#include <string>

#include "toolkit/markup.h"
#include "toolkit/uinotify.h"

namespace ts {

class CControlUI;
class CPaintManagerUI;

class CDialogBuilder {
  public:
    CDialogBuilder();
    ~CDialogBuilder();

    // xml: a layout file (".\\course\\x.xml", "x.xml" in the manager's skin folder, an
    // absolute path) or markup text starting with '<'. The <Window> element of a window's
    // layout sets the manager's window attributes, fonts and defaults. With a parent, the
    // built controls are added to it (a container) and the first is returned.
    CControlUI* Create(const std::string& xml, const std::string& type = "",
                       IDialogBuilderCallback* pCallback = nullptr,
                       CPaintManagerUI* pManager = nullptr, CControlUI* pParent = nullptr);
    // Builds again from the markup loaded by the last Create.
    CControlUI* Create(IDialogBuilderCallback* pCallback = nullptr,
                       CPaintManagerUI* pManager = nullptr, CControlUI* pParent = nullptr);

    CMarkup* GetMarkup() { return &m_xml; }
    std::string GetLastErrorMessage() const { return m_xml.GetLastErrorMessage(); }
    std::string GetLastErrorLocation() const { return m_xml.GetLastErrorLocation(); }

    // The class names the toolkit creates itself ("Button", "VerticalLayout", ...).
    static CControlUI* CreateBuiltinControl(const std::string& className);

  private:
    CControlUI* BuildOnUiThread(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager,
                                CControlUI* pParent);
    CMarkup m_xml;
};

}  // namespace ts
