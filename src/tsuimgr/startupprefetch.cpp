/*
 * Runs the start-up requests on a worker thread started in the constructor and hands the filled
 * StartupReplies to the UI thread through Take. The thread writes only m_replies. Take joins it,
 * keeping the UI painting meanwhile, before moving the record out, and the destructor joins it if
 * Take never did. The default fetcher asks the home-page service in order and notes how old any
 * kept replies were.
 */
#include "tsuimgr/startupprefetch.h"

#include <utility>

#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/requestfailurecount.h"
#include "toolkit/uiwaitcall.h"

namespace ts::uimgr {

namespace {

void AskEach(const std::string& versionNo, StartupReplies& replies) {
    HomePageDataMgr& service = HomePageDataMgr::Instance();
    service.getAllCourseClass(replies.allCourseClass);
    // Each later request runs only when the one before brought entries; the home page counts as
    // empty only when all three of its lists are.
    if (replies.allCourseClass.courseClassList.empty()) return;
    service.getCourseClassify("", "1", replies.oneLevelClassify);
    if (replies.oneLevelClassify.courseClassList.empty()) return;
    service.getHomePageData(versionNo, replies.homePage);
    if (replies.homePage.hotNetCourseList.empty() && replies.homePage.recomNetCourseList.empty() &&
        replies.homePage.topInformList.empty()) {
        return;
    }
    service.getFirstCycleImg(replies.firstCycleImages);
}

// Stops at the first reply without entries: the service is probably away, and the window
// asks for the rest itself, so an unreachable service costs one request here, not four.
void AskService(const std::string& versionNo, StartupReplies& replies) {
    const RequestFailureCount requests;
    AskEach(versionNo, replies);
    replies.cachedMs = requests.GetOldestCachedMs();
}

}  // namespace

StartupPrefetch::StartupPrefetch(const std::string& versionNo)
    : StartupPrefetch([versionNo](StartupReplies& replies) { AskService(versionNo, replies); }) {}

StartupPrefetch::StartupPrefetch(Fetcher fetch)
    : m_thread([this, fetch = std::move(fetch)] { fetch(m_replies); }) {}

StartupPrefetch::~StartupPrefetch() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

StartupReplies StartupPrefetch::Take() {
    // A thread that is not joinable was already joined by an earlier Take, so its replies were
    // already handed out.
    if (!m_thread.joinable()) {
        return {};
    }
    RunWhileUiWaits([this] { m_thread.join(); });
    return std::exchange(m_replies, StartupReplies{});
}

}  // namespace ts::uimgr
