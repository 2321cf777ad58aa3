// CApplicationUI: the process's toolkit object. Create it first in main(): it creates the
// Qt application (unless one exists), applies the toolkit's look (palette, fonts with CJK
// coverage, scroll bars, tooltips), and starts the automation interface when
// TESSALY_AUTOMATION names a socket path.
#pragma once

#include <memory>
#include <string>

#include "toolkit/uitypes.h"

namespace ts {

class CApplicationUI {
  public:
    CApplicationUI(int& argc, char** argv);
    ~CApplicationUI();
    CApplicationUI(const CApplicationUI&) = delete;
    CApplicationUI& operator=(const CApplicationUI&) = delete;

    static CApplicationUI* Instance();
    // Runs the event loop until PostQuitMessage; returns its code.
    int Run();
    // Icons by resource number (window and tray icons); files resolve against the
    // installation folder. 102 is "skins/appicon.png" unless registered otherwise.
    static void RegisterIconResource(UINT nRes, const std::string& file);
    static std::string GetIconResource(UINT nRes);
    // The program is leaving: clients of the automation interface see its socket close
    // instead of waiting for answers nobody will give.
    void StopAutomation();
    // Windows closed while the program was leaving are destroyed now: the loop that would have
    // done it is over.
    void DestroyClosedWindows();
    bool IsAutomationActive() const;
    std::string GetAutomationError() const;  // why the socket could not be opened

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ts
