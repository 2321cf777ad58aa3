// What a member may watch, download and take. A paying member may do everything;
// an ordinary member what is free, what needs only a sign-in, and the courses bought.
#pragma once

#include <string>

namespace demo {

class Database;
struct Caller;

class Rights {
  public:
    static bool OwnsCourse(Database& db, const std::string& memberId, const std::string& courseId);
    // state: 0 free, 1 needs a signed-in member, 2 needs a right.
    static bool CanWatch(Database& db, const Caller& caller, int state,
                         const std::string& courseId);
    // download: 0 whoever may watch it, 1 paying members and buyers, 2 paying members only.
    static bool CanDownloadVideo(Database& db, const Caller& caller, int state, int download,
                                 const std::string& courseId);
    static bool CanUsePaid(const Caller& caller, bool paid);
};

}  // namespace demo
