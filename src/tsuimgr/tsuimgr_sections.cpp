// The section controllers of the main window (course pages, download page, download centre):
// the update types the window forwards to them, the task-loading work they do, and what they
// need of the window (SectionHost).
#define TS_LOG_MODULE "tsuimgr/tsuimgr_updatepage"
#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "core/log.h"
#include "httpmgr/fetchimage.h"
#include "pages/course/coursesection.h"
#include "pages/download/downloadrowinfo.h"
#include "pages/download/downloadsection.h"
#include "pages/downloadcenter/downloadcentersection.h"
#include "pages/listitemrecord.h"
#include "pages/pagecontrols.h"
#include "toolkit/applicationui.h"
#include "toolkit/trayiconui.h"
#include "toolkit/uithread.h"
#include "tsuimgr/duiframewnd.h"
#include "windows/appwarningwnd.h"

namespace ts::uimgr {

namespace {

constexpr auto kTaskWaitLimit = std::chrono::seconds(30);

// The record an operation carries: a row's record (a tag copy) or a record put there as is.
template <class T>
std::shared_ptr<T> RecordArg(const std::any& value) {
    if (const auto* direct = std::any_cast<std::shared_ptr<T>>(&value)) {
        return *direct;
    }
    if (const auto* row = std::any_cast<ListItemRecordPtr>(&value)) {
        return std::dynamic_pointer_cast<T>(*row);
    }
    return nullptr;
}

}  // namespace

void CDuiFrameWnd::CreateSections() {
    m_downloads = std::make_unique<DownloadSection>(*this);
    m_course = std::make_unique<CourseSection>(*this, *m_downloads);
    m_downloadCenter = std::make_unique<DownloadCenterSection>(*this, *m_downloads);
}

int CDuiFrameWnd::ShowWarning(const std::string& text) {
    if (IsClosing()) {
        return IDCANCEL;
    }
    return CAppWarningWnd::ShowWarning(this, text);
}

const CourseClassListReply& CDuiFrameWnd::GetAllCourseClass() {
    LoadAllCourseClass();
    return m_allCourseClass;
}

const CourseClassListReply& CDuiFrameWnd::GetOneLevelClassify() {
    LoadOneLevelClassify();
    return m_oneLevelClassify;
}

void CDuiFrameWnd::SendNotifyTo(const std::string& controlName, const std::string& type,
                                bool async) {
    if (CControlUI* control = m_PaintManager.FindControl(controlName)) {
        m_PaintManager.SendNotify(control, type, 0, 0, async);
    }
}

void CDuiFrameWnd::ShowDownloadFinished(const std::string& name) {
    TS_WRITE_LOG("下载完成提示:" + name);
    if (!CTrayIconUI::IsAvailable()) {
        return;
    }
    // Hidden to the tray, the tray icon speaks; otherwise an icon shows up for the message.
    if (m_pTray && m_pTray->IsVisible()) {
        m_pTray->ShowMessage(kMainWindowTitle, "下载完成：" + name);
        return;
    }
    if (!m_pNotifyTray) {
        m_pNotifyTray = std::make_unique<CTrayIconUI>();
        m_pNotifyTray->Create(this, WM_TRAY_CALLBACK, 102, CApplicationUI::GetIconResource(102),
                              kMainWindowTitle);
    }
    m_pNotifyTray->Show();
    m_pNotifyTray->ShowMessage(kMainWindowTitle, "下载完成：" + name);
    SetTimer(kNotifyTrayTimerId, 10000);
}

void CDuiFrameWnd::PrefetchImage(const std::string& url) {
    m_imagePrefetcher.Fetch(url);
}

void CDuiFrameWnd::ShowSectionBanner(int updateType, const std::string& classId) {
    UPageParamPtr param = NewPageParam();
    SetPageParam(classId, PPK_STRARG1, param);
    UpdateBanner(updateType, param);
}

void CDuiFrameWnd::ReloadDownloadLists() {
    m_downloads->ReloadLists();
}

void CDuiFrameWnd::UpdateDownloadPage(std::int32_t type, const UPageParamPtr& param) {
    DownloadSection& page = *m_downloads;
    const auto downloading = param ? RecordArg<DownloadingRowInfo>(param->anyArg1) : nullptr;
    const auto downloaded = param ? RecordArg<DownloadedRowInfo>(param->anyArg1) : nullptr;
    const bool flag = param ? param->bArg1 : true;
    switch (type) {
        case UT_HOMEPAGE_DOWNLOAD_INIT:
            page.ShowDownloadPage();
            break;
        case UT_HOMEPAGE_DOWNLOADING:
            page.ShowDownloadingList();
            break;
        case UT_HOMEPAGE_DOWNLOADED:
            page.ShowDownloadedList();
            break;
        case UT_HOMEPAGE_DOWNLOADINGVIDEO:
            if (const auto item =
                    param ? RecordArg<DownloadingListItemInfo>(param->anyArg1) : nullptr) {
                page.OnProgress(*item);
            }
            break;
        case UT_HOMEPAGE_DOWNLOADEDVIDEO:
            if (const auto item =
                    param ? RecordArg<DownloadedListItemInfo>(param->anyArg1) : nullptr) {
                page.OnFinished(*item);
            }
            break;
        case UT_HOMEPAGE_OPER_REMOVEDOWNLOADINGITEM:
            if (downloading) page.RemoveDownloadingItem(downloading->item);
            break;
        case UT_HOMEPAGE_OPER_PAUSEDOWNLOADINGITEM:
            if (downloading) page.TogglePause(downloading->item);
            break;
        case UT_HOMEPAGE_OPER_REMOVEDOWNLOADEDITEM:
            if (downloaded) page.RemoveDownloadedItem(downloaded->item);
            break;
        case UT_HOMEPAGE_OPER_DOWNLOADING_SELECT:
            page.SelectAllDownloading(flag);
            break;
        case UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_PAUSE:
            page.PauseChecked();
            break;
        case UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_CONTINUE:
            page.ContinueChecked();
            break;
        case UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_REMOVE:
            page.RemoveCheckedDownloading();
            break;
        case UT_HOMEPAGE_OPER_DOWNLOADED_SELECT:
            page.SelectAllDownloaded(flag);
            break;
        case UT_HOMEPAGE_OPER_DOWNLOADED_SELECT_REMOVE:
            page.RemoveCheckedDownloaded();
            break;
        default:
            break;
    }
}

void CDuiFrameWnd::UpdateCourseSection(std::int32_t type, const UPageParamPtr& param) {
    if (!param) {
        return;
    }
    switch (type) {
        case UT_COURSE_INIT:
            param->strArg1 = m_course->ShowClassification("", "");
            break;
        case UT_COURSE_CONTENT:
            param->strArg1 = m_course->ShowClassification(param->strArg1, param->strArg2);
            break;
        case UT_COURSE_CLASSLIST:
        case UT_COURSE_CLASSDOWNLIST: {
            const auto subject = RecordArg<SubjectListItemInfo>(param->anyArg1);
            if (!subject) {
                break;
            }
            const auto further = RecordArg<SubjectListItemInfo>(param->anyArg2);
            m_course->ShowCourseVideos(param->strArg1, *subject, further ? *further : *subject,
                                       type == UT_COURSE_CLASSDOWNLIST);
            break;
        }
        case UT_COURSE_CLASSDOWNLIST_SELECT:
            m_course->SelectAllVideos(param->bArg1);
            break;
        case UT_COURSE_DOWNLOADINGVIDEO:
            SelectTabPage(m_PaintManager, "tabDownloadListInDownloadPage", 0);
            RunTask(type, param);
            SendNotifyTo("btnDownloadInSubCaption", "click", false);
            break;
        case UT_COURSE_OPER_DOWNLOADINGDOCUMENT:
            if (!RecordArg<SubjectListItemInfo>(param->anyArg1)) {
                break;
            }
            RunTask(type, param);
            SendNotifyTo("btnDownloadInSubCaption", "click", false);
            break;
        case UT_COURSE_OPER_DOWNLOADVIDEO:
            if (const auto tile = RecordArg<CourseVideoItemInfo>(param->anyArg1)) {
                m_course->DownloadOneVideo(param->strArg1, param->strArg2, *tile);
            }
            break;
        default:
            break;
    }
}

void CDuiFrameWnd::UpdateDownloadCenter(std::int32_t type, const UPageParamPtr& param) {
    if (!param) {
        return;
    }
    switch (type) {
        case UT_DOWNLOAD_INIT:
            param->strArg1 = m_downloadCenter->ShowClassification("", "");
            break;
        case UT_DOWNLOAD_CONTENT:
            param->strArg1 = m_downloadCenter->ShowClassification(param->strArg1, param->strArg2);
            break;
        case UT_DOWNLOAD_DOWNITEMLIST:
            if (const auto downtype = RecordArg<DowntypeInfo>(param->anyArg1)) {
                m_downloadCenter->ShowResources(param->strArg1, *downtype);
            }
            break;
        case UT_DOWNLOAD_OPER_DOWNLOADDOWNITEM:
            RunTask(type, param);
            SendNotifyTo("btnDownloadInSubCaption", "click", true);
            break;
        default:
            break;
    }
}

void CDuiFrameWnd::RunSectionTask(std::int32_t type, const UPageParamPtr& param) {
    if (IsClosing() || !param) {
        return;
    }
    if (type == UT_COURSE_DOWNLOADINGVIDEO) {
        m_course->DownloadCheckedVideos();
    } else if (type == UT_COURSE_OPER_DOWNLOADINGDOCUMENT) {
        if (const auto course = RecordArg<SubjectListItemInfo>(param->anyArg1)) {
            m_course->DownloadHandout(*course);
        }
    } else if (type == UT_DOWNLOAD_OPER_DOWNLOADDOWNITEM) {
        if (const auto item = RecordArg<DownitemInfo>(param->anyArg1)) {
            m_downloadCenter->DownloadResource(*item);
        }
    }
}

void CDuiFrameWnd::OpenMorePopup(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "btnMoreForCourseInSubCaption") {
        m_course->OpenMoreForCourse(msg.pSender);
    } else if (name == "btnMoreForCourseInMainContent") {
        m_course->OpenMoreForCourseInMainContent();
    } else if (name == "btnMoreForDownloadCenterInSubCaption") {
        m_downloadCenter->OpenMoreForDownload(msg.pSender);
    } else if (name == "btnMoreForDownloadCenterInMainContent") {
        m_downloadCenter->OpenMoreForDownloadInMainContent();
    }
    // The exam and Q&A popups come with their sections.
}

void CDuiFrameWnd::ViewDownitem(TNotifyUI& msg) {
    if (const auto item = GetRowRecordAs<DownitemInfo>(msg.pSender)) {
        m_downloadCenter->ViewResource(*item);
    }
}

void CDuiFrameWnd::FinishTaskThreads() {
    m_bClosing = true;
    // A thread may be waiting for the UI thread: keep running its calls until it ends.
    const auto deadline = std::chrono::steady_clock::now() + kTaskWaitLimit;
    while (m_runningTasks->load() > 0 && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (m_runningTasks->load() > 0) {
        TS_WRITE_LOG("task-loading threads still running at exit");
    }
}

}  // namespace ts::uimgr
