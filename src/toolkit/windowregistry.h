// CWindowRegistry: the live windows, by title or class name. Lookups by id and posting are
// thread-safe; the pointer lookups are for the UI thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/mainwindowpost.h"
#include "toolkit/uitypes.h"

namespace ts {

class WindowImplBase;

class CWindowRegistry {
  public:
    // First live window (in creation order) whose title, else class name, matches.
    static WindowImplBase* FindWindow(const std::string& titleOrClass);
    static WindowImplBase* FromId(WindowId id);
    static std::vector<WindowImplBase*> GetWindows();  // creation order
    // Any thread.
    static WindowId FindWindowId(const std::string& title);
    static bool PostMessage(WindowId id, UINT uMsg, WPARAM wParam, LPARAM lParam,
                            std::unique_ptr<PostedRecord> record = nullptr);
    // Makes ts::PostToMainWindow post to the window with this title (found at each post, so
    // it may be registered before the window exists); the poster is removed by
    // UnregisterMainWindowPoster or when the application object ends.
    static void RegisterMainWindowPoster(const std::string& title);
    static void UnregisterMainWindowPoster();

    // Bookkeeping by WindowImplBase.
    static WindowId Add(WindowImplBase* pWindow);
    static void Remove(WindowId id);
    static void SetTitle(WindowId id, const std::string& title);
    static void SetTarget(WindowId id, void* qobject);  // where posted events go
};

}  // namespace ts
