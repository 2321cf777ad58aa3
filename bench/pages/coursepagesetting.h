// The setting of the course-page benchmark: per-user folders in a scratch folder, a loopback
// server that answers getNetCourseList and getNetCourse with fixed reply texts, the request
// layer pointed at it, and a shown window holding the course page of the main window's skin
// with the course section controller behind it.
#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "core/globalmgr.h"
#include "httpmgr/courserecords.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/tsurlmgr.h"
#include "pages/course/coursesection.h"
#include "pages/download/downloadsection.h"
#include "pages/sectionhost.h"
#include "toolkit/uilib.h"

class QWidget;

namespace ts::bench {

inline constexpr int kDefaultItems = 1000;
inline constexpr const char* kOneLevelId = "1";
inline constexpr const char* kTwoLevelId = "10102";
inline constexpr const char* kSubjectId = "s1";

// getNetCourseList: `items` courses in groups of 100. getNetCourse: `items` videos.
std::string MakeCourseListReply(int items);
std::string MakeVideoReply(int items);
// The picture file names the video reply refers to ("<n>.png").
std::string VideoPictureName(int index);

// Serves each reply text as is to a GET of the service path whose query names its interface.
class ReplyServer {
  public:
    explicit ReplyServer(std::map<std::string, std::string> replies);
    ~ReplyServer();
    bool Start();
    int Port() const { return m_port; }
    static const char* ServicePath() { return "/tessaly/api"; }

  private:
    std::map<std::string, std::string> m_replies;
    httplib::Server m_server;
    std::thread m_loop;
    int m_port = 0;
};

// A window of the main window's size, fonts and styles whose only content is the course page
// (skins/course/coursepage.xml), built as the main window builds it.
class CoursePageWnd : public WindowImplBase {
  public:
    CoursePageWnd();
    std::string GetSkinFolder() override { return ".\\skins\\"; }
    std::string GetSkinFile() override { return m_markup; }
    std::string GetWindowClassName() const override { return "TessalyCoursePageBench"; }
    CControlUI* CreateControl(const std::string& pstrClass) override;
    // "" when the main window's layout could not be read.
    const std::string& Markup() const { return m_markup; }

  private:
    std::string m_markup;
};

// What the course section needs of the main window. Banners and picture downloads are not
// part of filling the lists: the banner is skipped and pictures are only counted (the real
// window queues them for a helper thread).
class BenchHost : public SectionHost {
  public:
    explicit BenchHost(CoursePageWnd& window);
    CPaintManagerUI& GetPaintManager() override { return m_window.GetPaintManager(); }
    WindowImplBase* GetHostWindow() override { return &m_window; }
    int ShowWarning(const std::string&) override { return IDCANCEL; }
    void ShowNotice(const std::string&) override {}
    void StartWindowTimer(unsigned, unsigned) override {}
    void StopWindowTimer(unsigned) override {}
    void CheckSignInExpired() override { ++expiredChecks; }
    const CourseClassListReply& GetAllCourseClass() override { return m_all; }
    const CourseClassListReply& GetOneLevelClassify() override { return m_oneLevel; }
    const HomePageReply& GetHomePageCache() const override { return m_homePage; }
    void SendNotifyTo(const std::string&, const std::string&, bool) override {}
    void ShowDownloadFinished(const std::string&) override {}
    void ShowDownloadFailed(const std::string&, const std::string&) override {}
    void OpenFileWithShell(const std::string&) override {}
    void PrefetchImage(const std::string&) override { ++prefetched; }
    void ShowSectionBanner(int, const std::string&) override {}
    bool IsClosing() const override { return false; }
    void UpdateLoginStatus() override {}
    void OpenServiceWebSite() override {}

    int expiredChecks = 0;
    long prefetched = 0;

  private:
    CoursePageWnd& m_window;
    CourseClassListReply m_all;
    CourseClassListReply m_oneLevel;
    HomePageReply m_homePage;
};

// Everything above, in the order it must be created; Ready() says whether it all came up.
class CoursePageSetting {
  public:
    // Replies of `items` entries each.
    CoursePageSetting(int& argc, char** argv, const std::string& installFolder, int items);
    ~CoursePageSetting();
    bool Ready() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    CoursePageWnd& Window() { return *m_window; }
    BenchHost& Host() { return *m_host; }
    CourseSection& Courses() { return *m_courses; }
    // The subject whose videos the tile page shows.
    SubjectListItemInfo Subject() const;

  private:
    std::string m_root;
    std::string m_error;
    std::unique_ptr<CApplicationUI> m_app;
    std::unique_ptr<globalmgr::GlobalMgr> m_store;
    std::unique_ptr<ReplyServer> m_server;
    std::unique_ptr<UrlMgr> m_urls;
    std::unique_ptr<HTTPMgr> m_http;
    std::unique_ptr<CoursePageWnd> m_window;
    std::unique_ptr<BenchHost> m_host;
    std::unique_ptr<DownloadSection> m_downloads;
    std::unique_ptr<CourseSection> m_courses;
};

// Runs queued events and deferred deletions until `painted` holds, then once more so the
// removed rows are gone; false when it never held.
bool SettleUntil(const bool& painted);
bool SettleUntilDone(const std::function<bool()>& done);

// One wheel notch down (120) on the scroll area of a scrolling control's widget, then the
// event loop until the window has painted what it set off: the frame's time in ms.
double WheelFrameMs(QWidget* scroller);

// Counts paint events of one widget while it lives.
class PaintProbe {
  public:
    explicit PaintProbe(QWidget* widget);
    ~PaintProbe();
    const bool& Painted() const;

  private:
    struct Filter;
    std::unique_ptr<Filter> m_filter;  // a destroyed filter drops out of the widget's list
};

// VmHWM / VmRSS of this process in kB (0 when unreadable).
long StatusKb(const char* field);

}  // namespace ts::bench
