// CDuiFrameWnd: the main window "岚拓教育" and the UI manager behind it. Every notification,
// timer tick and download message becomes an operation (UPageParam) that Put runs at once
// through UpdatePage, the dispatcher that routes it by type range to a section handler, and
// then records in the navigation history the back button walks.
//
// The class is split by concern over several files:
//   duiframewnd.cpp            window, control factory, window messages, keys
//   tsuimgr_opermanage.cpp     Put, Execute, Reback and the history
//   tsuimgr_updatepage.cpp     UpdatePage and the six section handlers
//   tsuimgr_thrdmanage.cpp     RunTask, RunTaskForThread, ShowTips
//   tsuimgr_startdata.cpp      the start-up caches (type 4)
//   tsuimgr_connection.cpp     the offline mark and empty state, refilling when it answers
//   tsuimgr_homepage.cpp       the home page (types 8, 9, 10) and the banner
//   tsuimgr_loginstatus.cpp    sign-in state, expired sign-in, caption windows
//   tsuimgr_tray.cpp           closing, tray icon and shutdown
//   tsuimgr_notify.cpp         Notify and the click table
//   tsuimgr_notifyselect.cpp   the selection and item tables
//   tsuimgr_courseactions.cpp  opening files and downloaded entries
//   tsuimgr_sections.cpp       forwarding of the section update types to their controllers
//   tsuimgr_sectionhost.cpp    what the section controllers need of the window
//
// The courses, the download page and the download centre are section controllers
// (src/pages/...) that the window creates and forwards their update types to; watching
// courses is the player's section (src/player).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "commonmgr/cycleimage.h"
#include "httpmgr/courserecords.h"
#include "pages/offlinecover.h"
#include "pages/sectionhost.h"
#include "toolkit/windowimplbase.h"
#include "tsuimgr/imageprefetcher.h"
#include "tsuimgr/startupreplies.h"
#include "tsuimgr/upageparam.h"
#include "tsuimgr/updatetype.h"

namespace ts {
class CPlayerFrameWnd;
class CTabLayoutUI;
class CTrayIconUI;
class CourseSection;
class DownloadCenterSection;
class ExamEngine;
class ExamSection;
class MineSection;
class QuestionSection;
class DownloadSection;
class PlayerSection;
class TaskLink;
struct ListItemRecord;
}  // namespace ts

namespace ts::uimgr {

struct OperationRoute;
class StartupPrefetch;

// Window messages of the main window.
constexpr UINT WM_TRAY_CALLBACK = 1127;
constexpr UINT kTrayMenuExit = 1128;
constexpr UINT kTrayMenuRestore = 1129;
constexpr UINT kBannerTimerId = 11;
constexpr UINT kBannerTimerPeriod = 5000;
constexpr UINT kConnectionMarkTimerId = 14;
constexpr UINT kConnectionMarkTimerPeriod = 1000;
constexpr std::size_t kHistoryLimit = 100;

inline constexpr const char* kMainWindowTitle = "岚拓教育";

class CDuiFrameWnd : public WindowImplBase, public SectionHost {
  public:
    CDuiFrameWnd();
    ~CDuiFrameWnd() override;

    // Window.
    std::string GetWindowClassName() const override { return "DUIMainFrame"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void InitWindow() override;
    std::string GetSkinFolder() override { return ".\\skins\\"; }
    std::string GetSkinFile() override { return m_skinFile; }
    LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    void Notify(TNotifyUI& msg) override;
    CControlUI* CreateControl(const std::string& pstrClass) override;
    // The start-up data asked for while the window is built; the start-up operation (type 4)
    // takes its replies. Without one, that operation asks the service itself.
    void SetStartupPrefetch(std::unique_ptr<StartupPrefetch> prefetch);

    // Operations and history.
    bool Put(const UPageParamPtr& param);
    void Execute(const UPageParamPtr& param);
    bool Reback(std::int32_t& count);
    const std::deque<UPageParamPtr>& GetHistory() const { return m_history; }
    // TEST ONLY: sees a copy of every operation Execute runs, just before it runs.
    using OperationObserver = std::function<void(const UPageParam&)>;
    void SetOperationObserver(OperationObserver observer) { m_observer = std::move(observer); }

    // Page-update dispatch.
    void UpdatePage(std::int32_t type, const UPageParamPtr& param);
    void UpdateMain(std::int32_t type, const UPageParamPtr& param);
    void UpdateHomepage(std::int32_t type, const UPageParamPtr& param);
    void UpdateCourse(std::int32_t type, const UPageParamPtr& param);
    void UpdateExam(std::int32_t type, const UPageParamPtr& param);
    void UpdateQuestion(std::int32_t type, const UPageParamPtr& param);
    void UpdateDownload(std::int32_t type, const UPageParamPtr& param);

    // Task-loading threads and the tips overlay.
    void RunTask(std::int32_t type, const UPageParamPtr& param);
    // The body of a task-loading thread: the section's work, then `done` on the UI thread. It
    // reaches the window only through `link`, so a window gone meanwhile is never touched.
    using TaskWork = std::function<void(const TaskLink&)>;
    static void RunTaskForThread(const TaskWork& work, const TaskLink& link,
                                 std::function<void()> done);
    void ShowTips(const std::string& text, bool bShow);

    // Banner.
    void UpdateBanner(std::int32_t type, const UPageParamPtr& param);
    const CycleImage& GetCycleImage() const { return m_cycleImage; }

    // Sign-in state and the caption's windows.
    void UpdateLoginStatus() override;
    void OpenLoginWindow();
    void SignOut();
    void OpenSettingWindow();
    void OpenNotifyPopup(CControlUI* pSender);
    void OpenServiceWebSite() override;
    // "重试" of the empty state: asks the service at once.
    void RetryConnection();

    // Closing, tray and shutdown.
    void OnCloseButton();
    void HideToTray();
    CTrayIconUI& TrayIcon();  // created on first use
    void RestoreFromTray();
    void ExitFromTray();
    // Stops what runs and ends the program's loops (see tsuimgr_tray.cpp); once only.
    void Quit();
    void Shutdown();

    // Start-up caches (read by the course and player pages).
    const CourseClassListReply& GetAllCourseClassCache() const { return m_allCourseClass; }
    const CourseClassListReply& GetOneLevelClassifyCache() const { return m_oneLevelClassify; }
    const HomePageReply& GetHomePageCache() const override { return m_homePageData; }
    const CycleImageReply& GetFirstCycleImageCache() const { return m_firstCycleImages; }

    bool IsWindowInit() const { return m_bWindowInit; }
    // The player window now open (it closes and deletes itself), or nullptr.
    CPlayerFrameWnd* GetPlayerWindow() const;

    // Opens a local file with the desktop's default program; false when nothing could.
    using FileOpener = std::function<bool(const std::string& path)>;
    // Replaces the desktop (tests); an empty function restores it.
    static void SetFileOpener(FileOpener opener);

    // What the section controllers need of the window.
    CPaintManagerUI& GetPaintManager() override { return m_PaintManager; }
    WindowImplBase* GetHostWindow() override { return this; }
    int ShowWarning(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    void StartWindowTimer(unsigned id, unsigned periodMs) override;
    void StopWindowTimer(unsigned id) override;
    void CheckSignInExpired() override;
    const CourseClassListReply& GetAllCourseClass() override;
    const CourseClassListReply& GetOneLevelClassify() override;
    void SendNotifyTo(const std::string& controlName, const std::string& type, bool async) override;
    void ShowDownloadFinished(const std::string& name) override;
    void ShowDownloadFailed(const std::string& name, const std::string& why) override;
    void OpenFileWithShell(const std::string& path) override;
    void PrefetchImage(const std::string& url) override;
    void ShowSectionBanner(int updateType, const std::string& classId) override;
    bool IsClosing() const override { return m_closing->load(); }

    DownloadSection& GetDownloadSection() { return *m_downloads; }
    // Stops the task-loading threads: they skip what is left and the window waits for them
    // (running their calls to the UI thread meanwhile), before the program quits and when the
    // window goes. A thread still running after the wait is cut off from the window.
    void FinishTaskThreads();
    // TEST ONLY: how long FinishTaskThreads waits (30 seconds unless set).
    static void SetTaskWaitLimit(std::chrono::milliseconds limit);
    // Waits until no task-loading thread of any window runs, at most `limit`; false when one
    // still does (cut off from its window, but it may still reach the managers).
    static bool WaitForTaskThreads(std::chrono::milliseconds limit);

  private:
    // Start-up caches (type 4). Each loader fills its cache while it is empty: from `early`
    // (the reply asked for before the window showed) when that brought entries, else by
    // asking the service now.
    void LoadAllCourseClass(CourseClassListReply early = {});
    void LoadOneLevelClassify(CourseClassListReply early = {});
    void LoadHomePageData(HomePageReply early = {});
    void NotifyNewVersion();
    void LoadFirstCycleImages(CycleImageReply early = {});
    // The replies of the start-up prefetch (empty ones without it).
    StartupReplies TakeStartupReplies();
    // Type 4's loaders for the caches still empty (after the service was away).
    void LoadMissingStartupData();

    // Reachability of the service (tsuimgr_connection.cpp).
    void WatchConnection();
    void UnwatchConnection();
    void ShowConnectionMark();
    void StopConnectionMarkTimer();
    // After an operation: the empty state in place of a page view whose requests found no
    // service and no kept reply; the offline bar over a page filled from kept replies (with
    // when the oldest came, `cachedMs`); any other page shown puts both away.
    void TrackPageReachability(const UPageParamPtr& param, bool foundNoService,
                               std::int64_t cachedMs);
    void OnConnectionChanged();
    void RefillAfterRecovery();
    bool CheckReplyStatus(const std::string& status);

    // Home page.
    void ShowHomePage();
    void ShowRecommendCourseMore();
    void ShowHotCourseMore();
    void FillClassifyCourseRow();
    void FillRecommendCourseRow();
    void FillHotCourseRow();
    void SelectPages(int subCaption, int mainContent, int homePage);
    void StartSectionBanner(std::int32_t type, const UPageParamPtr& param);
    void StartBannerTimerIfShown();
    void ResizeBanner();

    // Sign-in state.
    void ShowSignedInCaption();
    void ShowSignedOutCaption();
    void ReloadDownloadLists();
    void CallLoginOut();

    // Window messages.
    void OnBannerTimer();
    void OnDownloadProgress();
    void OnDownloadFinished();
    void OnTrayCallback(LPARAM mouseMessage);

    // Routing (Notify).
    void OnClick(TNotifyUI& msg);
    void OnSelectChanged(TNotifyUI& msg);
    void OnItemEvent(TNotifyUI& msg);
    void OnWindowInit();
    bool RouteClickAction(TNotifyUI& msg);
    bool RouteSelectAll(TNotifyUI& msg);
    void PutRoute(const OperationRoute& route, CControlUI* pSender);
    void PutOperation(std::int32_t type, CControlUI* pSender, unsigned keys, bool record);
    void OnBackButton(CControlUI* pSender);
    void HighlightSelectedFileRow(CControlUI* pSender);

    // Actions of the click table.
    void OpenDownloadedEntry(TNotifyUI& msg);

    // Section updates (tsuimgr_sections.cpp).
    void CreateSections();
    void UpdateDownloadPage(std::int32_t type, const UPageParamPtr& param);
    void UpdateCourseSection(std::int32_t type, const UPageParamPtr& param);
    void UpdateDownloadCenter(std::int32_t type, const UPageParamPtr& param);
    void UpdateExamSection(std::int32_t type, const UPageParamPtr& param);
    void UpdateQuestionSection(std::int32_t type, const UPageParamPtr& param);
    // The personal pages; false for a type that is none of theirs.
    bool UpdateMineSection(std::int32_t type, const UPageParamPtr& param);
    // The exam pages' submit buttons: after the user confirms, the answer, then the result.
    void SubmitPaper(CControlUI* questionButton);
    // The task-loading part of a section's operation (empty for a type without one).
    TaskWork SectionTaskFor(std::int32_t type, const UPageParamPtr& param);

    std::deque<UPageParamPtr> m_history;
    std::string m_skinFile = "mainframe.xml";
    CTabLayoutUI* m_pTabSubCaption = nullptr;
    CTabLayoutUI* m_pTabMainContent = nullptr;
    CTabLayoutUI* m_pTabHomePage = nullptr;
    CTabLayoutUI* m_pTabCoursePage = nullptr;
    CTabLayoutUI* m_pTabExamPage = nullptr;
    CTabLayoutUI* m_pTabQuestionPage = nullptr;
    CTabLayoutUI* m_pTabDownloadCenterPage = nullptr;
    CourseClassListReply m_allCourseClass;
    CourseClassListReply m_oneLevelClassify;
    HomePageReply m_homePageData;
    CycleImageReply m_firstCycleImages;
    CycleImage m_cycleImage;
    bool m_bWindowInit = false;
    std::unique_ptr<CTrayIconUI> m_pTray;
    OperationObserver m_observer;
    ImagePrefetcher m_imagePrefetcher;
    std::unique_ptr<StartupPrefetch> m_startupPrefetch;
    std::unique_ptr<DownloadSection> m_downloads;
    // Shared with the task-loading threads that work in them.
    std::shared_ptr<CourseSection> m_course;
    std::shared_ptr<DownloadCenterSection> m_downloadCenter;
    std::unique_ptr<PlayerSection> m_playerSection;
    std::unique_ptr<ExamSection> m_examSection;
    std::unique_ptr<ExamEngine> m_examEngine;
    std::unique_ptr<QuestionSection> m_questionSection;
    std::unique_ptr<MineSection> m_mine;
    // The page operation the empty state stands in for, or that was filled from kept replies,
    // run again when the service answers.
    UPageParamPtr m_offlinePage;
    // When the oldest start-up reply came, when kept replies stood in for the service (ms
    // since 1970); 0 when they came from the service.
    std::int64_t m_startupCachedMs = 0;
    OfflineCover m_offlineCover{m_PaintManager};
    // The connection state as last shown: its count of returns refilled for, whether it was
    // reachable (for the log), and whether the mark's countdown ticks.
    std::uint64_t m_seenRecoveries = 0;
    bool m_shownReachable = true;
    bool m_connectionMarkTimer = false;
    bool m_quitting = false;
    // Task-loading threads still running; the window waits for them before it goes.
    std::shared_ptr<std::atomic<int>> m_runningTasks = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> m_closing = std::make_shared<std::atomic<bool>>(false);
    // What the task-loading threads hold of the window: it expires when the window goes.
    std::shared_ptr<int> m_taskToken = std::make_shared<int>(0);
};

}  // namespace ts::uimgr
