// Shared pieces of the window tests: the application object (one per test binary), a
// small owner window built from markup, and helpers that drive real input.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/uilib.h"
#include "toolkit/uiwait.h"

namespace ts::test {

// Writes markup into a file of a fresh temporary folder and returns its absolute path.
std::string WriteLayout(const std::string& name, const std::string& markup);

// A plain window that records every notification its paint manager delivers, and whether
// the popup it watched was still open when each arrived.
class RecordingOwnerWnd : public WindowImplBase {
  public:
    struct Seen {
        std::string type;
        std::string sender;
        bool popupOpen = false;
    };

    explicit RecordingOwnerWnd(std::string layoutPath) : m_layout(std::move(layoutPath)) {}

    std::string GetSkinFolder() override { return ""; }
    std::string GetSkinFile() override { return m_layout; }
    std::string GetWindowClassName() const override { return "TestOwnerWnd"; }
    void Notify(TNotifyUI& msg) override;

    // The window whose state each later notification records.
    void Watch(WindowImplBase* popup) {
        m_watched = popup;
        m_watchedLife = popup->Lifetime();
    }
    const std::vector<Seen>& Received() const { return m_seen; }
    // Runs as the owner's handler of each notification, before it is recorded.
    std::function<void()> onNotify;

  private:
    std::string m_layout;
    WindowImplBase* m_watched = nullptr;
    std::weak_ptr<void> m_watchedLife;
    std::vector<Seen> m_seen;
};

}  // namespace ts::test
