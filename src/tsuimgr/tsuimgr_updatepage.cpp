// UpdatePage, the dispatcher of operations, and the section handlers it routes to. Each
// handler writes its case's log line ("UT_… : …") first; the cases whose pages come with
// their own sections do nothing else yet.
#include <vector>

#include "core/log.h"
#include "toolkit/controlui.h"
#include "toolkit/optionui.h"
#include "toolkit/tablayoutui.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

namespace {

void SetCoverVisible(CPaintManagerUI& pm, bool visible) {
    if (CControlUI* blank = pm.FindControl("ctlBlank")) {
        blank->SetVisible(visible);
    }
    if (CControlUI* loading = pm.FindControl("ganLoading")) {
        loading->SetVisible(visible);
    }
}

// The sub-caption page of the home section (its options and "全部" first).
constexpr int kHomeSubCaption = 0;
constexpr const char* kHomeSubCaptionFirst = "optTotalContentInSubCaption";

// The personal pages and the download page (12–24, 36, 37; not the list actions and download
// messages 25–35, which come while any page may be on screen).
bool ShowsPersonalPage(std::int32_t type) {
    return (type >= UT_HOMEPAGE_MINE_INIT && type <= UT_HOMEPAGE_DOWNLOADED) ||
           type == UT_HOMEPAGE_COLLECTCOURSELIST || type == UT_HOMEPAGE_COLLECTQUESTIONLIST;
}

// The options of the home section's sub-caption: the group "全部" belongs to.
std::vector<COptionUI*> HomeSubCaptionOptions(CPaintManagerUI& pm) {
    std::vector<COptionUI*> options;
    CControlUI* first = pm.FindControl(kHomeSubCaptionFirst);
    auto* option = first ? static_cast<COptionUI*>(first->GetInterface("Option")) : nullptr;
    if (option == nullptr || option->GetGroup().empty()) return options;
    for (CControlUI* member : pm.GetOptionGroup(option->GetGroup())) {
        if (auto* o = static_cast<COptionUI*>(member->GetInterface("Option"))) options.push_back(o);
    }
    return options;
}

// The personal pages belong to the home section, so its sub-caption shows; none of its
// options names them, so none is marked.
void ShowPersonalSubCaption(CPaintManagerUI& pm, CTabLayoutUI* subCaption) {
    if (subCaption != nullptr) subCaption->SelectItem(kHomeSubCaption);
    for (COptionUI* option : HomeSubCaptionOptions(pm)) option->Selected(false, false);
}

// Back on the home page from a personal page: "全部" is marked again.
void MarkHomeSubCaptionIfNone(CPaintManagerUI& pm) {
    const std::vector<COptionUI*> options = HomeSubCaptionOptions(pm);
    for (COptionUI* option : options) {
        if (option->IsSelected()) return;
    }
    if (!options.empty()) options.front()->Selected(true, false);
}

}  // namespace

void CDuiFrameWnd::UpdatePage(std::int32_t type, const UPageParamPtr& param) {
    SetCoverVisible(m_PaintManager, true);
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
        TS_WRITE_LOG("未知任务类型，不处理,eUpdateType : " + std::to_string(type));
    }
    SetCoverVisible(m_PaintManager, false);
}

void CDuiFrameWnd::UpdateMain(std::int32_t type, const UPageParamPtr& param) {
    switch (type) {
        case UT_CYCLEIMAGE:
            UpdateBanner(UT_CYCLEIMAGE, param);
            break;
        case UT_MAIN_INIT:
            LoadAllCourseClass();
            LoadOneLevelClassify();
            LoadHomePageData();
            NotifyNewVersion();
            LoadFirstCycleImages();
            break;
        default:
            break;
    }
}

void CDuiFrameWnd::UpdateHomepage(std::int32_t type, const UPageParamPtr& param) {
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
    if (const std::string line = CaseLogLine(type); !line.empty()) {
        TS_WRITE_LOG(line);
    }
    UpdateDownloadCenter(type, param);
}

}  // namespace ts::uimgr
