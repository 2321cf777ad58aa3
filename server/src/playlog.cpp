/*
 * Counts a member's plays of a course ware. A first play inserts a log with count 1; a later play
 * bumps the count only if at least 10 seconds have passed since the last counted play.
 */
#include "playlog.h"

#include "database.h"
#include "servicecontext.h"

namespace demo {

void PlayLog::Record(Database& db, const std::string& memberId, const std::string& coursewareId) {
    const std::int64_t now = ServiceContext::NowMs();
    // The read and the writes run in one transaction, so two simultaneous reports do not both
    // count as first plays.
    Transaction tx(db);
    const auto row =
        db.QueryOne("SELECT updated FROM play_logs WHERE member_id = ? AND courseware_id = ?",
                    {memberId, coursewareId});
    if (!row) {
        db.Execute(
            "INSERT INTO play_logs (member_id, courseware_id, play_time, play_count, updated) "
            "VALUES (?, ?, ?, 1, ?)",
            {memberId, coursewareId, ServiceContext::NowText(), now});
        db.Execute("UPDATE coursewares SET look_num = look_num + 1 WHERE id = ?", {coursewareId});
    } else if (now - row->Int("updated") >= 10000) {
        db.Execute(
            "UPDATE play_logs SET play_time = ?, play_count = play_count + 1, updated = ? "
            "WHERE member_id = ? AND courseware_id = ?",
            {ServiceContext::NowText(), now, memberId, coursewareId});
        // Only counted plays raise the course ware's overall look_num.
        db.Execute("UPDATE coursewares SET look_num = look_num + 1 WHERE id = ?", {coursewareId});
    }
    tx.Commit();
}

}  // namespace demo
