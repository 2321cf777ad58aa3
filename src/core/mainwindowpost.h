// Posting numbered messages to the main window from any thread.
#pragma once

#include <functional>
#include <memory>

namespace ts {

// Base of every record posted to the main window; the receiver owns it.
struct PostedRecord {
    virtual ~PostedRecord() = default;
};

using MainWindowPoster = std::function<bool(unsigned message, std::unique_ptr<PostedRecord>)>;

// The UI layer registers the main window here; nullptr unregisters it.
void SetMainWindowPoster(MainWindowPoster poster);
// False (and the record dropped) while no main window is registered.
bool PostToMainWindow(unsigned message, std::unique_ptr<PostedRecord> record);

}  // namespace ts
