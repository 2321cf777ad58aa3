// The home page (types 8, 9, 10) and the banner of every section's first page.
#define TS_LOG_MODULE "tsuimgr/tsuimgr_updatepage"
#include "core/cachetree.h"
#include "core/log.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/classifycoursehomepageui.h"
#include "pages/hotcoursehomepageui.h"
#include "pages/hotcourseui.h"
#include "pages/recommendcoursehomepageui.h"
#include "pages/recommendcourseui.h"
#include "toolkit/optionui.h"
#include "toolkit/tablayoutui.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

namespace {

// dynamic_cast yields nullptr when the named control exists but has another list type, so callers
// treat a wrong type like an absent control.
template <class T>
T* FindList(CPaintManagerUI& pm, const char* name) {
    CControlUI* control = pm.FindControl(name);
    return control ? dynamic_cast<T*>(control) : nullptr;
}

// Empties the named list and refills it with the rows `load` returns; `load` runs only when
// the list is there.
template <class TList, class TLoad>
void RefillList(CPaintManagerUI& pm, const char* name, TLoad&& load) {
    TList* list = FindList<TList>(pm, name);
    if (list == nullptr) {
        return;
    }
    list->RemoveAll();
    // load runs its Load call only here, after the list was found, and returns a reference into
    // the window's cached reply, which stays alive while it is iterated.
    for (const auto& item : load()) {
        list->AddItem(item);
    }
}

struct SectionBanner {
    std::int32_t type;
    const char* function;  // banner placement code of getCycleImg
    const char* control;
};

// UT_COURSE_INIT and UT_DOWNLOAD_INIT share placement code "1" but fill different controls;
// UpdateBanner and StartSectionBanner both look a type up here.
constexpr SectionBanner kSectionBanners[] = {
    {UT_COURSE_INIT, "1", "btnCourseBannerForCoursePage"},
    {UT_EXAM_INIT, "2", "btnExamBannerForExamPage"},
    {UT_QUESTION_INIT, "3", "btnQuestionBannerForQuestionPage"},
    {UT_DOWNLOAD_INIT, "1", "btnDownloadBannerForDownloadCenterPage"},
};

void SelectTab(CTabLayoutUI* tab, int index) {
    if (tab != nullptr) {
        tab->SelectItem(index);
    }
}

// Marks the sub-caption option of the page shown, without a notification of its own.
void MarkSubCaptionOption(CPaintManagerUI& pm, const char* name) {
    CControlUI* control = pm.FindControl(name);
    if (auto* option =
            control ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr) {
        option->Selected(true, false);
    }
}

}  // namespace

// Each index selects the tab of one layout; a layout pointer that is null is left alone by
// SelectTab.
void CDuiFrameWnd::SelectPages(int subCaption, int mainContent, int homePage) {
    SelectTab(m_pTabSubCaption, subCaption);
    SelectTab(m_pTabMainContent, mainContent);
    SelectTab(m_pTabHomePage, homePage);
}

// The banner is rebuilt from the start-up images before the three rows are refilled from their
// caches.
void CDuiFrameWnd::ShowHomePage() {
    SelectPages(0, 0, 0);
    UpdateBanner(UT_HOMEPAGE_INIT, nullptr);
    FillClassifyCourseRow();
    FillRecommendCourseRow();
    FillHotCourseRow();
}

void CDuiFrameWnd::ShowRecommendCourseMore() {
    SelectPages(0, 0, 2);
    MarkSubCaptionOption(m_PaintManager, "optRecommendCourseInSubCaption");
    RefillList<RecommendCourseUI>(
        m_PaintManager, "cdcRecommendCourse", [this]() -> const auto& {
            LoadHomePageData();
            return m_homePageData.recomNetCourseList;
        });
}

void CDuiFrameWnd::ShowHotCourseMore() {
    SelectPages(0, 0, 3);
    MarkSubCaptionOption(m_PaintManager, "optHotCourseInSubCaption");
    RefillList<HotCourseUI>(
        m_PaintManager, "cdcHotCourse", [this]() -> const auto& {
            LoadHomePageData();
            return m_homePageData.hotNetCourseList;
        });
}

void CDuiFrameWnd::FillClassifyCourseRow() {
    RefillList<ClassifyCourseHomepageUI>(
        m_PaintManager, "cbcClassifyCourseHomepage", [this]() -> const auto& {
            LoadOneLevelClassify();
            return m_oneLevelClassify.courseClassList;
        });
}

void CDuiFrameWnd::FillRecommendCourseRow() {
    RefillList<RecommendCourseHomepageUI>(
        m_PaintManager, "cbcRecommendCourseHomepage", [this]() -> const auto& {
            LoadHomePageData();
            return m_homePageData.recomNetCourseList;
        });
}

void CDuiFrameWnd::FillHotCourseRow() {
    RefillList<HotCourseHomepageUI>(
        m_PaintManager, "cbcHotCourseHomepage", [this]() -> const auto& {
            LoadHomePageData();
            return m_homePageData.hotNetCourseList;
        });
}

// UT_CYCLEIMAGE only repaints the current banner; the home type rebuilds it from
// m_firstCycleImages without a request; a section type asks the service only when it comes with a
// param; any other type stops the banner timer while the banner's control is on the page.
void CDuiFrameWnd::UpdateBanner(std::int32_t type, const UPageParamPtr& param) {
    if (type == UT_CYCLEIMAGE) {
        m_cycleImage.ShowElement(&m_PaintManager);
        return;
    }
    if (type == UT_HOMEPAGE_INIT) {
        m_cycleImage.Clear();
        m_cycleImage.SetName("btnHomeBannerForClassifyCourseHomepage");
        for (const CycleImageItem& item : m_firstCycleImages.images) {
            m_cycleImage.AddImage(GetCachedImagePath(item.url));
        }
        StartBannerTimerIfShown();
        return;
    }
    for (const SectionBanner& section : kSectionBanners) {
        if (section.type == type) {
            if (param) {
                StartSectionBanner(type, param);
            }
            return;
        }
    }
    if (m_PaintManager.FindControl(m_cycleImage.GetName()) != nullptr) {
        KillTimer(kBannerTimerId);
    }
}

void CDuiFrameWnd::StartSectionBanner(std::int32_t type, const UPageParamPtr& param) {
    const SectionBanner* section = nullptr;
    // The loop keeps the last match; each type is listed once, so that is also the only match.
    for (const SectionBanner& candidate : kSectionBanners) {
        if (candidate.type == type) {
            section = &candidate;
        }
    }
    if (section == nullptr) {
        return;
    }
    CycleImageReply reply;
    // The page param's strArg1 goes with the placement code into the request.
    HomePageDataMgr::Instance().getCycleImg(section->function, param->strArg1, reply);
    // The status is checked before the images are used; an empty image list still clears the
    // banner below.
    CheckReplyStatus(reply.status);
    for (const CycleImageItem& item : reply.images) {
        // Every image is asked for ahead, then the banner is built from the cached paths of the
        // same urls.
        m_imagePrefetcher.Fetch(item.url);
    }
    m_cycleImage.Clear();
    m_cycleImage.SetName(section->control);
    for (const CycleImageItem& item : reply.images) {
        m_cycleImage.AddImage(GetCachedImagePath(item.url));
    }
    StartBannerTimerIfShown();
}

void CDuiFrameWnd::StartBannerTimerIfShown() {
    // When the banner's control is not on the page shown, no timer starts, so the banner does not
    // cycle off screen.
    if (m_PaintManager.FindControl(m_cycleImage.GetName()) == nullptr) {
        return;
    }
    // The control takes the banner's size now rather than at the first tick, so the page
    // does not jump when the first picture arrives.
    if (m_cycleImage.GetWidth() > 0) {
        m_cycleImage.SetSize(m_cycleImage.GetWidth(), m_cycleImage.GetHeight(), &m_PaintManager);
    }
    SetTimer(kBannerTimerId, kBannerTimerPeriod);
}

void CDuiFrameWnd::ResizeBanner() {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // width and height are filled from the client width and then applied to the banner.
    CycleImage::SizeForClientWidth(static_cast<int>(GetClientRect().Width()), width, height);
    m_cycleImage.SetSize(width, height, &m_PaintManager);
}

}  // namespace ts::uimgr
