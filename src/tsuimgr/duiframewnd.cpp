/*
 * Builds the main window and handles its messages. The constructor creates the section
 * controllers; CreateControl turns the layout's custom class names into page controls; InitWindow
 * runs once the layout exists, looks up the tab layouts, shows the sign-in state and starts
 * watching the connection. HandleMessage and the key handler act on a few messages before the base
 * class. Banner ticks and posted download records become operations that go to Put with
 * PPK_RECORDHISTORY false.
 */
#include "tsuimgr/duiframewnd.h"

#include <strings.h>

#include "core/cachetree.h"
#include "httpmgr/downloadlistitems.h"
#include "pages/course/coursesection.h"
#include "pages/course/onelevelclassifycoursepageui.h"
#include "pages/download/downloadsection.h"
#include "pages/downloadcenter/downloadcentersection.h"
#include "pages/downloadcenter/onelevelclassifydownloadcenterpageui.h"
#include "pages/exam/examengine.h"
#include "pages/exam/examsection.h"
#include "pages/maincontentui.h"
#include "pages/mine/minesection.h"
#include "pages/question/questionsection.h"
#include "player/playersection.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/trayiconui.h"
#include "toolkit/webbrowserui.h"
#include "tsuimgr/startupprefetch.h"

namespace ts::uimgr {

namespace {

// Gives a table row a plain function pointer that creates its control with new; CreateControl
// hands the new control to its own caller.
template <class T>
CControlUI* Make() {
    return new T;
}

// For a matched row, CreateControl uses layout first, then create. A row with both null, such as
// "Html", makes CreateControl return nullptr at once, the same as a name not in the table.
struct PageClass {
    const char* className;
    const char* layout;       // a page built from its own layout file, or
    CControlUI* (*create)();  // a control of its section (nullptr: arrives with the section)
};

// Classes of the main window's layout that are pages built from their own layout files.
const PageClass kPageClasses[] = {
    {"MainContent", ".\\homepage\\maincontent.xml", nullptr},
    {"MinePage", ".\\homepage\\minepage.xml", nullptr},
    {"HistoryPage", ".\\homepage\\historypage.xml", nullptr},
    {"CollectPage", ".\\homepage\\collectpage.xml", nullptr},
    {"DownloadPage", ".\\homepage\\downloadpage.xml", nullptr},
    {"HomePage", ".\\homepage\\homepage.xml", nullptr},
    {"CoursePage", ".\\course\\coursepage.xml", nullptr},
    {"OneLevelClassifyCoursePage", nullptr, &Make<OneLevelClassifyCoursePageUI>},
    {"ExamPage", ".\\exam\\exampage.xml", nullptr},
    {"QuestionPage", ".\\question\\questionpage.xml", nullptr},
    {"DownloadCenterPage", ".\\download\\downloadcenterpage.xml", nullptr},
    {"OneLevelClassifyDownloadCenterPage", nullptr, &Make<OneLevelClassifyDownloadCenterPageUI>},
    {"Html", nullptr, nullptr},
};

// Null when no control has that name or GetInterface gives nothing for kind; otherwise the cast
// relies on the interface named kind being a T.
template <class T>
T* FindAs(CPaintManagerUI& pm, const char* name, const char* kind) {
    CControlUI* control = pm.FindControl(name);
    return control ? static_cast<T*>(control->GetInterface(kind)) : nullptr;
}

}  // namespace

CDuiFrameWnd::CDuiFrameWnd() {
    // Runs before the window or its layout exists, so the section objects are in place before
    // InitWindow.
    CreateSections();
}

// Order matters. Connection watching stops first. Then FinishTaskThreads waits for the task
// threads and runs their UI calls. Only after that is the token dropped, so a thread that outlived
// the wait finds it expired.
CDuiFrameWnd::~CDuiFrameWnd() {
    UnwatchConnection();
    FinishTaskThreads();
    m_taskToken.reset();  // a thread still running no longer reaches the window
}

// The FindAs results stay null when the layout lacks that name. m_bWindowInit goes true only at
// the end, after the lookups, and OnSize waits for it.
void CDuiFrameWnd::InitWindow() {
    CreateCacheTree();
    ClearStartImageFolder();
    CenterWindow();
    m_pTabSubCaption = FindAs<CTabLayoutUI>(m_PaintManager, "tabSubCaption", "TabLayout");
    m_pTabMainContent = FindAs<CTabLayoutUI>(m_PaintManager, "tabMainContent", "TabLayout");
    m_pTabHomePage = FindAs<CTabLayoutUI>(m_PaintManager, "tabHomePage", "TabLayout");
    m_pTabCoursePage = FindAs<CTabLayoutUI>(m_PaintManager, "tabCoursePage", "TabLayout");
    m_pTabExamPage = FindAs<CTabLayoutUI>(m_PaintManager, "tabExamPage", "TabLayout");
    m_pTabQuestionPage = FindAs<CTabLayoutUI>(m_PaintManager, "tabQuestionPage", "TabLayout");
    m_pTabDownloadCenterPage =
        FindAs<CTabLayoutUI>(m_PaintManager, "tabDownloadCenterPage", "TabLayout");
    UpdateLoginStatus();
    WatchConnection();
    m_bWindowInit = true;
}

// Names compare case-insensitively. "minepage" matches the MinePage row and gives a MainContentUI
// built from .\homepage\minepage.xml with this window's paint manager.
// "OneLevelClassifyCoursePage" gives the control its Make creates, and an unlisted name gives
// nullptr.
CControlUI* CDuiFrameWnd::CreateControl(const std::string& pstrClass) {
    if (strcasecmp(pstrClass.c_str(), "wkeWebkit") == 0) {
        return new CWebBrowserUI;
    }
    for (const PageClass& page : kPageClasses) {
        if (strcasecmp(pstrClass.c_str(), page.className) == 0) {
            if (page.layout != nullptr) {
                return new MainContentUI(page.layout, &m_PaintManager);
            }
            return page.create != nullptr ? page.create() : nullptr;
        }
    }
    return nullptr;
}

LRESULT CDuiFrameWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_TIMER:
            // Each timer id is tested on its own, and after the tests every tick still reaches the
            // base class.
            if (wParam == kBannerTimerId) {
                OnBannerTimer();
            }
            if (wParam == ExamEngine::kCountdownTimerId) {
                m_examEngine->OnCountdownTick();
            }
            if (wParam == kConnectionMarkTimerId) {
                ShowConnectionMark();
            }
            break;
        case WM_DOWNLOAD_PROGRESS:
            OnDownloadProgress();
            break;
        case WM_DOWNLOAD_FINISHED:
            OnDownloadFinished();
            break;
        case WM_TRAY_CALLBACK:
            OnTrayCallback(lParam);
            break;
        case WM_CLOSE:
            // A close request of the desktop (keyboard, task bar) means what the close button
            // means: hide to the tray unless the settings say exit.
            OnCloseButton();
            // Returning here keeps WM_CLOSE from the base class, so only OnCloseButton acts on it.
            return 0;
        default:
            break;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CDuiFrameWnd::ResponseDefaultKeyEvent(WPARAM wParam) {
    // Esc is swallowed, then the exam engine may claim the key (true means handled); only keys
    // neither takes reach the base class.
    if (wParam == VK_ESCAPE) {
        return 1;  // the main window does not close on Esc
    }
    if (m_examEngine->OnKey(static_cast<unsigned>(wParam))) {
        return 1;
    }
    return WindowImplBase::ResponseDefaultKeyEvent(wParam);
}

LRESULT CDuiFrameWnd::OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    // WM_SIZE can come before InitWindow has run, so the banner is resized only once the window is
    // initialised.
    if (m_bWindowInit) {
        ResizeBanner();
    }
    return WindowImplBase::OnSize(uMsg, wParam, lParam, bHandled);
}

void CDuiFrameWnd::OnBannerTimer() {
    UPageParamPtr param = NewPageParam();
    SetUpdateType(param, UT_CYCLEIMAGE);
    SetPageParam(false, PPK_RECORDHISTORY, param);
    Put(param);
}

void CDuiFrameWnd::OnDownloadProgress() {
    // TakePostedRecord hands the record over; one that is missing or not a DownloadingListItemInfo
    // is dropped with no operation.
    std::unique_ptr<PostedRecord> posted = TakePostedRecord();
    const auto* entry = dynamic_cast<const DownloadingListItemInfo*>(posted.get());
    if (entry == nullptr) {
        return;
    }
    UPageParamPtr param = NewPageParam();
    SetUpdateType(param, UT_HOMEPAGE_DOWNLOADINGVIDEO);
    // The operation gets its own shared copy, and the taken record is freed before Put, so what
    // Put runs holds only the copy.
    SetPageParam(std::make_shared<DownloadingListItemInfo>(*entry), PPK_ANYARG1, param);
    SetPageParam(false, PPK_RECORDHISTORY, param);
    posted.reset();
    Put(param);
}

void CDuiFrameWnd::OnDownloadFinished() {
    // Same path as OnDownloadProgress, for a DownloadedListItemInfo and
    // UT_HOMEPAGE_DOWNLOADEDVIDEO.
    std::unique_ptr<PostedRecord> posted = TakePostedRecord();
    const auto* entry = dynamic_cast<const DownloadedListItemInfo*>(posted.get());
    if (entry == nullptr) {
        return;
    }
    UPageParamPtr param = NewPageParam();
    SetUpdateType(param, UT_HOMEPAGE_DOWNLOADEDVIDEO);
    SetPageParam(std::make_shared<DownloadedListItemInfo>(*entry), PPK_ANYARG1, param);
    SetPageParam(false, PPK_RECORDHISTORY, param);
    posted.reset();
    Put(param);
}

}  // namespace ts::uimgr
