// CDialogBuilder: builds a control tree from a layout file (the skin format is documented in
// skins/README.md). Class names are compared without regard to case; unknown ones are asked
// of the callback (a window's CreateControl) and skipped with a log line when it returns
// nullptr. Invalid markup yields nullptr and GetMarkup()->IsValid() false with the reason.
// A builder keeps its loaded markup: Create() without a file builds another copy from it.
// A layout made only of the toolkit's plain controls (a list row) is built once as a
// prototype; later copies are made from it, which is what filling a long list costs per row.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // A copy of the last tree built, never attached, with the manager's named attribute
    // lists it was built with (a copy is made only while they still read the same).
    struct Prototype {
        std::unique_ptr<CControlUI> root;
        CPaintManagerUI* manager = nullptr;
        std::vector<std::pair<std::string, std::string>> lookups;
    };

    CControlUI* BuildOnUiThread(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager,
                                CControlUI* pParent);
    bool PrototypeFits(const CPaintManagerUI* pManager) const;
    // A copy of `source` and its subtree; nullptr when some control in it cannot be copied.
    static CControlUI* CopyTree(CControlUI& source);
    static bool IsCopyable(CControlUI& source);

    CMarkup m_xml;
    std::unique_ptr<Prototype> m_prototype;
};

}  // namespace ts
