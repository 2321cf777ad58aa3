/*
 * Decides what a caller may watch, download or use from their sign-in, their paying flag, an
 * item's state and download levels, and the member_courses rows in the database. CanDownloadVideo
 * requires CanWatch first, and both fall back to OwnsCourse for non-paying members.
 */
#include "rights.h"

#include "caller.h"
#include "database.h"

namespace demo {

bool Rights::OwnsCourse(Database& db, const std::string& memberId, const std::string& courseId) {
    return db
        .QueryOne("SELECT 1 FROM member_courses WHERE member_id = ? AND course_id = ?",
                  {memberId, courseId})
        .has_value();
}

bool Rights::CanWatch(Database& db, const Caller& caller, int state, const std::string& courseId) {
    // Any state at or below zero is open to everyone, signed in or not.
    if (state <= 0) return true;
    if (!caller.SignedIn()) return false;
    if (state == 1) return true;
    return caller.paying || OwnsCourse(db, caller.memberId, courseId);
}

bool Rights::CanDownloadVideo(Database& db, const Caller& caller, int state, int download,
                              const std::string& courseId) {
    if (!caller.SignedIn() || !CanWatch(db, caller, state, courseId)) return false;
    if (download <= 0 || caller.paying) return true;
    // Level 1 admits buyers, and level 2 or above leaves only paying members, who passed on the
    // line before.
    return download == 1 && OwnsCourse(db, caller.memberId, courseId);
}

bool Rights::CanUsePaid(const Caller& caller, bool paid) {
    return caller.SignedIn() && (!paid || caller.paying);
}

}  // namespace demo
