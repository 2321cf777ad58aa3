/*
 * Turns a click on a course into an opened player: WatchCourse reads the sender's name and row
 * record, asks for sign-in and the viewing right where needed, then BuildPlayList collects the
 * entries of the list that sender belongs to and CPlayerFrameWnd::Open replaces whatever player
 * m_player refers to. PlayDownloadedVideo skips all checks and builds offline entries from the
 * download section instead. ClosePlayer stops playback before closing, so the watched position is
 * kept while the window still exists.
 */
#include "player/playersection.h"

#include "core/cachetree.h"
#include "core/globalmgr.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/course/courseiteminfo.h"
#include "pages/download/downloadsection.h"
#include "pages/listitemrecord.h"
#include "pages/sectionhost.h"
#include "player/playerframewnd.h"
#include "player/showhtmlvideownd.h"
#include "player/viewingright.h"
#include "toolkit/controlui.h"

namespace ts {

namespace {

// The collection and history senders; a click from any of them always needs a signed-in member and
// a viewing-right check, whatever the course's state.
bool IsMemberListSender(const std::string& name) {
    return name == "btnCoursewareNameInCollectPage" || name == "btnCourseImageInHistoryPage" ||
           name == "btnCoursewareNameInHistoryPage";
}

// Only the key and the display name are set; the other details stay empty until the entry is first
// played.
PlayItemInfo Entry(const std::string& cwid, const std::string& name) {
    PlayItemInfo entry;
    entry.cwid = cwid;
    entry.name = name;
    return entry;
}

}  // namespace

PlayerSection::PlayerSection(SectionHost& host, DownloadSection& downloads)
    : m_host(host), m_downloads(downloads) {}

// Decides the checks from the tile's state: 0 needs nothing, any nonzero value needs sign-in, and
// 2 also needs the viewing right. Senders with no tile count as state 0 unless they are
// member-list senders.
void PlayerSection::WatchCourse(CControlUI* sender) {
    const std::string name = sender->GetName();
    const bool memberList = IsMemberListSender(name);
    const auto tile = name == "btnCoursePageInMainByImage"
                          ? GetRowRecordAs<CourseVideoItemInfo>(sender)
                          : nullptr;
    // An image tile without a course record is ignored.
    if (name == "btnCoursePageInMainByImage" && !tile) {
        return;
    }
    const std::int32_t access = tile ? tile->state : 0;
    if ((memberList || access != 0) && !RequireSignIn(m_host)) {
        return;
    }
    // The course to start with comes from the tile record, or else from the sender's tag text.
    const std::string courseId = tile ? tile->cwid : GetTagText(sender);
    if (memberList || access == 2) {
        // The status check here only reports a bad reply; whether to go on depends solely on
        // right.allowed, and a refusal shows its own text.
        const ViewingRight right = AskViewingRight(courseId);
        CheckReplyStatus(m_host, right.status);
        if (!right.allowed) {
            m_host.ShowWarning(right.refusal);
            return;
        }
    }
    std::vector<PlayItemInfo> entries;
    // Nothing opens when a service reply fails; an empty list still reaches Open, which reports
    // that there is nothing to play.
    if (BuildPlayList(name, sender, entries)) {
        CPlayerFrameWnd::Open(m_player, entries, courseId, true);
    }
}

// The order of the tests matters: the collection sender also satisfies IsMemberListSender, so it
// has to be tested first or it would load the history. A sender that matches no branch and has no
// course record leaves entries empty and still returns true.
bool PlayerSection::BuildPlayList(const std::string& sender, const CControlUI* pSender,
                                  std::vector<PlayItemInfo>& entries) {
    HomePageDataMgr& service = HomePageDataMgr::Instance();
    if (sender.find("recommendcourse") != std::string::npos) {
        for (const RecomCourseItem& course : m_host.GetHomePageCache().recomNetCourseList) {
            entries.push_back(Entry(course.id, course.netCourseName));
        }
    } else if (sender.find("hotcourse") != std::string::npos) {
        for (const HotCourseItem& course : m_host.GetHomePageCache().hotNetCourseList) {
            entries.push_back(Entry(course.id, course.netCourseName));
        }
    } else if (sender == "btnCoursewareNameInCollectPage") {
        CollectListReply reply;
        // Asks for the member's collection from page 1 with up to 1000 entries, so a longer
        // collection is cut off.
        service.getMyCollectList(GetMemberId(), 1, 1000, 0, reply);
        if (!CheckReplyStatus(m_host, reply.status)) {
            return false;
        }
        for (const CollectCourseItem& course : reply.netCourseList) {
            entries.push_back(Entry(course.id, course.netCourseName));
        }
    } else if (IsMemberListSender(sender)) {
        PlayLogReply reply;
        service.videoPlayLogList(GetMemberId(), reply);
        if (!CheckReplyStatus(m_host, reply.status)) {
            return false;
        }
        for (const PlayLogItem& course : reply.netCourseList) {
            entries.push_back(Entry(course.id, course.netCourseName));
        }
    } else if (const auto tile = GetRowRecordAs<CourseVideoItemInfo>(pSender)) {
        NetCourseReply reply;
        service.getNetCourse(tile->subjectId, GetMemberId(), reply);
        if (!CheckReplyStatus(m_host, reply.status)) {
            return false;
        }
        for (const CourseVideoItem& video : reply.netCourseList) {
            PlayItemInfo entry = Entry(video.id, video.netCourseName);
            entry.videoAddress = video.playUrl;
            entry.subjectId = tile->subjectId;
            entry.subjectName = tile->subjectName;
            entries.push_back(std::move(entry));
        }
    }
    return true;
}

void PlayerSection::PlayDownloadedVideo(const std::string& cwid) {
    std::vector<PlayItemInfo> entries;
    // Only items whose downloadtype is 0 are added; an item of any other type is left out of the
    // list.
    for (const DownloadedListItemInfo& item : m_downloads.GetDownloadedItems()) {
        if (item.downloadtype != 0) {
            continue;
        }
        PlayItemInfo entry = Entry(item.cwid, item.cwname);
        entry.subjectId = item.subjectid;
        entry.subjectName = item.subjectname;
        entry.subjectImage = GetCachedImagePath(item.subjectlitimg);
        entry.online = false;
        entry.localPath = item.path;
        entries.push_back(std::move(entry));
    }
    CPlayerFrameWnd::Open(m_player, entries, cwid, true);
}

void PlayerSection::ClosePlayer() {
    // Stops first, while the window is still there, so the watched position is kept before Close
    // releases it.
    if (CPlayerFrameWnd* player = m_player.Get()) {
        player->StopPlayback();
    }
    m_player.Close();
}

void PlayerSection::CloseWindows() {
    ClosePlayer();
    CShowHtmlVideoWnd::CloseOpen();
}

}  // namespace ts
