// The member's viewing history (videoPlayLogList).
#pragma once

#include <string>

namespace demo {

class Database;

class PlayLog {
  public:
    // Counts one view of the course ware; a second report within ten seconds (the right is
    // asked twice when a video is opened from some pages) is the same view.
    static void Record(Database& db, const std::string& memberId, const std::string& coursewareId);
};

}  // namespace demo
