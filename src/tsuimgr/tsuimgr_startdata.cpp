// The start-up caches of the main window (type 4): classifications, home-page data and the
// first banner. A cache is fetched only while it is empty, and the pictures it names are
// downloaded when it is fetched, so later readers cost no request. A reply is stored before
// its status is checked: the expired-sign-in check may run the start-up again, which then
// finds the cache filled instead of asking twice.
#include "core/xmlmgr.h"
#include "httpmgr/fetchimage.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/homepictures.h"
#include "tsuimgr/duiframewnd.h"
#include "windows/appwarningwnd.h"

namespace ts::uimgr {

bool CDuiFrameWnd::CheckReplyStatus(const std::string& status) {
    if (status == "6") {
        CheckSignInExpired();
        return false;
    }
    return true;
}

void CDuiFrameWnd::LoadAllCourseClass() {
    if (!m_allCourseClass.courseClassList.empty()) {
        return;
    }
    CourseClassListReply reply;
    HomePageDataMgr::Instance().getAllCourseClass(reply);
    m_allCourseClass = std::move(reply);
    CheckReplyStatus(m_allCourseClass.status);
}

void CDuiFrameWnd::LoadOneLevelClassify() {
    if (!m_oneLevelClassify.courseClassList.empty()) {
        return;
    }
    CourseClassListReply reply;
    HomePageDataMgr::Instance().getCourseClassify("", "1", reply);
    m_oneLevelClassify = std::move(reply);
    for (const CourseClassItem& item : m_oneLevelClassify.courseClassList) {
        if (!item.litimg.empty()) {
            FetchImage(item.litimg);
            m_imagePrefetcher.Fetch(HoverVariant(item.litimg));
        }
    }
    CheckReplyStatus(m_oneLevelClassify.status);
}

void CDuiFrameWnd::LoadHomePageData() {
    if (!m_homePageData.hotNetCourseList.empty() || !m_homePageData.recomNetCourseList.empty() ||
        !m_homePageData.topInformList.empty()) {
        return;
    }
    HomePageReply reply;
    HomePageDataMgr::Instance().getHomePageData(XmlMgr::Instance().GetValue("VersionNo"), reply);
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
    const bool homePageMissing = m_homePageData.hotNetCourseList.empty() &&
                                 m_homePageData.recomNetCourseList.empty() &&
                                 m_homePageData.topInformList.empty();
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

void CDuiFrameWnd::LoadFirstCycleImages() {
    if (!m_firstCycleImages.images.empty()) {
        return;
    }
    CycleImageReply reply;
    HomePageDataMgr::Instance().getFirstCycleImg(reply);
    m_firstCycleImages = std::move(reply);
    for (const CycleImageItem& item : m_firstCycleImages.images) {
        m_imagePrefetcher.Fetch(item.url);
    }
    CheckReplyStatus(m_firstCycleImages.status);
}

}  // namespace ts::uimgr
