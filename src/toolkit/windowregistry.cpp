/*
 * Keeps a process-wide map from window id to entry (window pointer, title, class name, event
 * target), guarded by one mutex that every lookup and change holds. Add hands out ids counting up
 * from 1, so map order is creation order and 0 never names a window; SetTitle and SetTarget fill
 * in the title and target later. PostMessage wraps a message in a PostedMessageEvent and posts it
 * to the entry's target while still holding the lock, so a target cleared under that lock cannot
 * be cleared between the check and the post.
 */
#include "toolkit/windowregistry.h"

#include <QCoreApplication>
#include <QObject>
#include <map>
#include <mutex>

#include "toolkit/threadhandover.h"
#include "toolkit/uithread.h"
#include "toolkit/windowhost.h"
#include "toolkit/windowimplbase.h"

namespace ts {

namespace {

struct Entry {
    WindowImplBase* window = nullptr;
    std::string title;
    std::string className;
    QObject* target = nullptr;  // cleared (under the lock) before the target goes away
};

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

std::map<WindowId, Entry>& Entries() {
    static std::map<WindowId, Entry> entries;
    return entries;
}

// Only read and incremented under the lock in Add, and never reused, so a removed window's id
// stays unknown to FromId and PostMessage.
WindowId g_nextId = 1;

}  // namespace

// Two passes make a title match anywhere win over an earlier class-name match: with window 1 of
// class "Main" and window 2 titled "Main", the result is window 2.
WindowImplBase* CWindowRegistry::FindWindow(const std::string& titleOrClass) {
    std::lock_guard<std::mutex> lock(Mutex());
    for (auto& [id, e] : Entries())
        if (e.title == titleOrClass) return e.window;
    for (auto& [id, e] : Entries())
        if (e.className == titleOrClass) return e.window;
    return nullptr;
}

WindowImplBase* CWindowRegistry::FromId(WindowId id) {
    std::lock_guard<std::mutex> lock(Mutex());
    auto it = Entries().find(id);
    return it != Entries().end() ? it->second.window : nullptr;
}

std::vector<WindowImplBase*> CWindowRegistry::GetWindows() {
    std::lock_guard<std::mutex> lock(Mutex());
    std::vector<WindowImplBase*> out;
    for (auto& [id, e] : Entries()) out.push_back(e.window);
    return out;
}

// Matches titles only, not class names; 0 means no window, since ids start at 1.
WindowId CWindowRegistry::FindWindowId(const std::string& title) {
    std::lock_guard<std::mutex> lock(Mutex());
    for (auto& [id, e] : Entries())
        if (e.title == title) return id;
    return 0;
}

bool CWindowRegistry::PostMessage(WindowId id, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                  std::unique_ptr<PostedRecord> record) {
    std::lock_guard<std::mutex> lock(Mutex());
    auto it = Entries().find(id);
    // An entry without a target refuses the post, and the record is freed with the parameter when
    // the function returns.
    if (it == Entries().end() || it->second.target == nullptr) return false;
    auto* event = new PostedMessageEvent(uMsg, wParam, lParam, std::move(record));
    HandOver(event);
    QCoreApplication::postEvent(it->second.target, event);
    return true;
}

void CWindowRegistry::RegisterMainWindowPoster(const std::string& title) {
    // The title is captured by value and resolved to an id at each post, so a closed and recreated
    // main window is still reached.
    SetMainWindowPoster([title](unsigned message, std::unique_ptr<PostedRecord> record) {
        WindowId id = FindWindowId(title);
        return id != 0 && PostMessage(id, message, 0, 0, std::move(record));
    });
}

void CWindowRegistry::UnregisterMainWindowPoster() {
    SetMainWindowPoster(nullptr);
}

// The class name is read once here, but the title stays unset until SetTitle, so FindWindowId
// cannot return this window before then.
WindowId CWindowRegistry::Add(WindowImplBase* pWindow) {
    std::lock_guard<std::mutex> lock(Mutex());
    WindowId id = g_nextId++;
    Entry e;
    e.window = pWindow;
    e.className = pWindow->GetWindowClassName();
    Entries()[id] = e;
    return id;
}

void CWindowRegistry::Remove(WindowId id) {
    std::lock_guard<std::mutex> lock(Mutex());
    Entries().erase(id);
}

void CWindowRegistry::SetTitle(WindowId id, const std::string& title) {
    std::lock_guard<std::mutex> lock(Mutex());
    auto it = Entries().find(id);
    if (it != Entries().end()) it->second.title = title;
}

void CWindowRegistry::SetTarget(WindowId id, void* qobject) {
    std::lock_guard<std::mutex> lock(Mutex());
    auto it = Entries().find(id);
    if (it != Entries().end()) it->second.target = static_cast<QObject*>(qobject);
}

}  // namespace ts
