/*
 * Writes each message to the log first, then hands it to the screen reader.
 */
#include "pages/announcement.h"

#include "core/log.h"
#include "toolkit/accessibility.h"

namespace ts {

void TellUser(const std::string& text) {
    TS_WRITE_LOG("announce:" + text);
    AnnounceToUser(text);
}

}  // namespace ts
