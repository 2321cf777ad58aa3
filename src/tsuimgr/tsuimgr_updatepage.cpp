// UpdatePage, the dispatcher of operations, and the section handlers it routes to. Each
// handler writes its case's log line ("UT_… : …") first; the cases whose pages come with
// their own sections do nothing else yet.
#include "core/log.h"
#include "httpmgr/requestfailurecount.h"
#include "pages/homesubcaption.h"
#include "toolkit/controlui.h"
#include "toolkit/tablayoutui.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

namespace {

// Shows or hides the blank cover and the loading animation together; a control missing from the
// layout is skipped without error.
void SetCoverVisible(CPaintManagerUI& pm, bool visible) {
    if (CControlUI* blank = pm.FindControl("ctlBlank")) {
        blank->SetVisible(visible);
    }
    if (CControlUI* loading = pm.FindControl("ganLoading")) {
        loading->SetVisible(visible);
    }
}

// The personal pages and the download page (12–24, 36, 37; not the list actions and download
// messages 25–35, which come while any page may be on screen).
bool ShowsPersonalPage(std::int32_t type) {
    return (type >= UT_HOMEPAGE_MINE_INIT && type <= UT_HOMEPAGE_DOWNLOADED) ||
           type == UT_HOMEPAGE_COLLECTCOURSELIST || type == UT_HOMEPAGE_COLLECTQUESTIONLIST;
}

}  // namespace

void CDuiFrameWnd::UpdatePage(std::int32_t type, const UPageParamPtr& param) {
    // The cover goes up before the dispatch and comes down after it on every path that returns
    // normally, the unknown-type branch included.
    SetCoverVisible(m_PaintManager, true);
    // Values 2 and 5 fall in this range, but UpdateMain has no case for them, so they only toggle
    // the cover.
    if (type >= 2 && type <= 5) {
        UpdateMain(type, param);
    } else if (type >= 8 && type <= 37) {
        UpdateHomepage(type, param);
    } else if (type >= 40 && type <= 47) {
        UpdateCourse(type, param);
    } else if (type >= 50 && type <= 68) {
        UpdateExam(type, param);
    } else if (type >= 71 && type <= 79) {
        UpdateQuestion(type, param);
    } else if (type >= 82 && type <= 85) {
        UpdateDownload(type, param);
    } else {
        // Reached by the gaps between ranges (6–7, 38–39, 48–49, 69–70, 80–81), by values below 2
        // and by anything above 85; a gap inside a range, such as 11, still goes to that range's
        // handler.
        TS_WRITE_LOG("未知任务类型，不处理,eUpdateType : " + std::to_string(type));
    }
    SetCoverVisible(m_PaintManager, false);
}

void CDuiFrameWnd::UpdateMain(std::int32_t type, const UPageParamPtr& param) {
    switch (type) {
        case UT_CYCLEIMAGE:
            UpdateBanner(UT_CYCLEIMAGE, param);
            break;
        case UT_MAIN_INIT: {
            // Created before the loads and queried after them; Oldest combines its oldest cached
            // time with early.cachedMs into m_startupCachedMs.
            const RequestFailureCount requests;
            // Each reply list is moved into its loader exactly once; cachedMs is never moved, so
            // reading it after the loads is valid.
            StartupReplies early = TakeStartupReplies();
            LoadAllCourseClass(std::move(early.allCourseClass));
            LoadOneLevelClassify(std::move(early.oneLevelClassify));
            LoadHomePageData(std::move(early.homePage));
            NotifyNewVersion();
            LoadFirstCycleImages(std::move(early.firstCycleImages));
            m_startupCachedMs =
                RequestFailureCount::Oldest(early.cachedMs, requests.GetOldestCachedMs());
            break;
        }
        default:
            break;
    }
}

void CDuiFrameWnd::UpdateHomepage(std::int32_t type, const UPageParamPtr& param) {
    // In 8–37 only 11 has no catalogue row, so it is the one type here that gets no log line.
    if (const std::string line = CaseLogLine(type); !line.empty()) {
        TS_WRITE_LOG(line);
    }
    switch (type) {
        case UT_HOMEPAGE_INIT:
            ShowHomePage();
            MarkHomeSubCaptionIfNone(m_PaintManager);
            break;
        case UT_HOMEPAGE_RECOMMENDCOURSE:
            ShowRecommendCourseMore();
            break;
        case UT_HOMEPAGE_HOTCOURSE:
            ShowHotCourseMore();
            break;
        // Example: 30 is not a personal page, so the sub caption is left as it is;
        // UpdateMineSection is tried first, and when it returns false the same type and param go
        // to UpdateDownloadPage.
        default:
            // The personal pages (12–14, 16–22, 36, 37), else the download page (15, 23–35).
            if (ShowsPersonalPage(type)) {
                ShowPersonalSubCaption(m_PaintManager, m_pTabSubCaption);
            }
            if (!UpdateMineSection(type, param)) {
                UpdateDownloadPage(type, param);
            }
            break;
    }
}

void CDuiFrameWnd::UpdateCourse(std::int32_t type, const UPageParamPtr& param) {
    if (const std::string line = CaseLogLine(type); !line.empty()) {
        TS_WRITE_LOG(line);
    }
    UpdateCourseSection(type, param);
}

void CDuiFrameWnd::UpdateExam(std::int32_t type, const UPageParamPtr& param) {
    if (const std::string line = CaseLogLine(type); !line.empty()) {
        TS_WRITE_LOG(line);
    }
    UpdateExamSection(type, param);
}

void CDuiFrameWnd::UpdateQuestion(std::int32_t type, const UPageParamPtr& param) {
    if (const std::string line = CaseLogLine(type); !line.empty()) {
        TS_WRITE_LOG(line);
    }
    UpdateQuestionSection(type, param);
}

void CDuiFrameWnd::UpdateDownload(std::int32_t type, const UPageParamPtr& param) {
    // Same pattern as the course, exam and Q&A wrappers: the log line first, then the section's
    // own handler, which decides what the type does.
    if (const std::string line = CaseLogLine(type); !line.empty()) {
        TS_WRITE_LOG(line);
    }
    UpdateDownloadCenter(type, param);
}

}  // namespace ts::uimgr
