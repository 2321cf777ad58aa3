// Messages a screen-reader user hears without looking: a download that ended, the exam's last
// minute and time up, the service lost or back.
#pragma once

#include <string>

namespace ts {

// Says `text` to a screen-reader user and writes it to the log, which tells afterwards what
// a user heard (readers only get it while one listens).
void TellUser(const std::string& text);

}  // namespace ts
