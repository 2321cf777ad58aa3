// The start-up caches of the main window (type 4): classifications, home-page data and the
// first banner. A cache is fetched only while it is empty, and the pictures it names are
// downloaded when it is fetched, so later readers cost no request. A reply is stored before
// its status is checked: the expired-sign-in check may run the start-up again, which then
// finds the cache filled instead of asking twice. At start-up a reply may have been asked for
// already while the window was built (StartupPrefetch): one with entries is taken as if it
// had just arrived, one without is asked for again, so a failed request counts as before.
#include "core/xmlmgr.h"
#include "httpmgr/fetchimage.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/homepictures.h"
#include "tsuimgr/duiframewnd.h"
#include "tsuimgr/startupprefetch.h"
#include "windows/appwarningwnd.h"

namespace ts::uimgr {

namespace {

bool HasEntries(const HomePageReply& reply) {
    return !reply.hotNetCourseList.empty() || !reply.recomNetCourseList.empty() ||
           !reply.topInformList.empty();
}

}  // namespace

bool CDuiFrameWnd::CheckReplyStatus(const std::string& status) {
    if (status == "6") {
        CheckSignInExpired();
        return false;
    }
    return true;
}

void CDuiFrameWnd::SetStartupPrefetch(std::unique_ptr<StartupPrefetch> prefetch) {
    m_startupPrefetch = std::move(prefetch);
}

StartupReplies CDuiFrameWnd::TakeStartupReplies() {
    if (!m_startupPrefetch) {
        return {};
    }
    StartupReplies replies = m_startupPrefetch->Take();
    m_startupPrefetch.reset();
    return replies;
}

void CDuiFrameWnd::LoadAllCourseClass(CourseClassListReply early) {
    if (!m_allCourseClass.courseClassList.empty()) {
        return;
    }
    CourseClassListReply reply = std::move(early);
    if (reply.courseClassList.empty()) {
        HomePageDataMgr::Instance().getAllCourseClass(reply);
    }
    m_allCourseClass = std::move(reply);
    CheckReplyStatus(m_allCourseClass.status);
}

void CDuiFrameWnd::LoadOneLevelClassify(CourseClassListReply early) {
    if (!m_oneLevelClassify.courseClassList.empty()) {
        return;
    }
    CourseClassListReply reply = std::move(early);
    if (reply.courseClassList.empty()) {
        HomePageDataMgr::Instance().getCourseClassify("", "1", reply);
    }
    m_oneLevelClassify = std::move(reply);
    for (const CourseClassItem& item : m_oneLevelClassify.courseClassList) {
        if (!item.litimg.empty()) {
            FetchImage(item.litimg);
            m_imagePrefetcher.Fetch(HoverVariant(item.litimg));
        }
    }
    CheckReplyStatus(m_oneLevelClassify.status);
}

void CDuiFrameWnd::LoadHomePageData(HomePageReply early) {
    if (HasEntries(m_homePageData)) {
        return;
    }
    HomePageReply reply = std::move(early);
    if (!HasEntries(reply)) {
        HomePageDataMgr::Instance().getHomePageData(XmlMgr::Instance().GetValue("VersionNo"),
                                                    reply);
    }
    m_homePageData = std::move(reply);
    // Course pictures are shown by path whenever they arrive: their downloads start off the
    // UI thread. (A classification icon starts at once: its row tests the file.)
    for (const HotCourseItem& item : m_homePageData.hotNetCourseList) {
        m_imagePrefetcher.Fetch(item.litimg);
    }
    for (const RecomCourseItem& item : m_homePageData.recomNetCourseList) {
        m_imagePrefetcher.Fetch(item.litimg);
    }
    CheckReplyStatus(m_homePageData.status);
}

void CDuiFrameWnd::LoadMissingStartupData() {
    // The notice of a new version belongs to the reply that brings it, not to every look.
    const bool homePageMissing = !HasEntries(m_homePageData);
    LoadAllCourseClass();
    LoadOneLevelClassify();
    LoadHomePageData();
    if (homePageMissing) NotifyNewVersion();
    LoadFirstCycleImages();
}

void CDuiFrameWnd::NotifyNewVersion() {
    if (m_homePageData.upgradesFlag) {
        CAppWarningWnd::ShowNotice(this, "存在新版本客户端，请您到岚拓教育网站上进行下载安装");
    }
}

void CDuiFrameWnd::LoadFirstCycleImages(CycleImageReply early) {
    if (!m_firstCycleImages.images.empty()) {
        return;
    }
    CycleImageReply reply = std::move(early);
    if (reply.images.empty()) {
        HomePageDataMgr::Instance().getFirstCycleImg(reply);
    }
    m_firstCycleImages = std::move(reply);
    for (const CycleImageItem& item : m_firstCycleImages.images) {
        m_imagePrefetcher.Fetch(item.url);
    }
    CheckReplyStatus(m_firstCycleImages.status);
}

}  // namespace ts::uimgr
