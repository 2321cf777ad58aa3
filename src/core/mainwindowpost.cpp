#include "core/mainwindowpost.h"

#include <mutex>

namespace ts {

namespace {

std::mutex& PosterLock() {
    static std::mutex lock;
    return lock;
}

MainWindowPoster& PosterSlot() {
    static MainWindowPoster poster;
    return poster;
}

}  // namespace

void SetMainWindowPoster(MainWindowPoster poster) {
    std::lock_guard guard(PosterLock());
    PosterSlot() = std::move(poster);
}

// The poster runs under the lock, so unregistering waits for a post in flight and no
// worker posts to a window that is being destroyed.
bool PostToMainWindow(unsigned message, std::unique_ptr<PostedRecord> record) {
    std::lock_guard guard(PosterLock());
    const MainWindowPoster& poster = PosterSlot();
    if (!poster) {
        return false;
    }
    return poster(message, std::move(record));
}

}  // namespace ts
