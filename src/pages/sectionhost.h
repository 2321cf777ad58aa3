// SectionHost: what the section controllers of the main window (courses, downloads, download
// centre, exams) need of the window itself. The window implements it; tests can fake it.
#pragma once

#include <string>

#include "httpmgr/courserecords.h"

namespace ts {

class CPaintManagerUI;
class WindowImplBase;

class SectionHost {
  public:
    virtual ~SectionHost() = default;

    // The window's controls (UI thread only).
    virtual CPaintManagerUI& GetPaintManager() = 0;
    // The owner of message boxes and popups.
    virtual WindowImplBase* GetHostWindow() = 0;
    // The warning box (OK and Cancel); from any thread, the caller waits for the answer. A
    // box asked for while the window is closing is not shown (answer: cancel).
    virtual int ShowWarning(const std::string& text) = 0;
    // The notice box (OK only; UI thread).
    virtual void ShowNotice(const std::string& text) = 0;
    // A timer of the window (UI thread); its ticks reach the section that owns the id through
    // the window.
    virtual void StartWindowTimer(unsigned id, unsigned periodMs) = 0;
    virtual void StopWindowTimer(unsigned id) = 0;
    // The expired-sign-in check, for a reply with status "6" (any thread).
    virtual void CheckSignInExpired() = 0;
    // The start-up caches, fetched when still empty (UI thread).
    virtual const CourseClassListReply& GetAllCourseClass() = 0;
    virtual const CourseClassListReply& GetOneLevelClassify() = 0;
    // The home page's data of the last start-up (recommended and hot courses).
    virtual const HomePageReply& GetHomePageCache() const = 0;
    // Sends a notification to a named control (UI thread); a missing control is skipped.
    virtual void SendNotifyTo(const std::string& controlName, const std::string& type,
                              bool async) = 0;
    // A desktop notification that a download finished (UI thread).
    virtual void ShowDownloadFinished(const std::string& name) = 0;
    // A desktop notice that the download `name` failed for good; `why` is the row's status.
    virtual void ShowDownloadFailed(const std::string& name, const std::string& why) = 0;
    // Opens a local file with the desktop's default program, or says why it could not.
    virtual void OpenFileWithShell(const std::string& path) = 0;
    // Starts a picture's download off the UI thread (its path is GetCachedImagePath).
    virtual void PrefetchImage(const std::string& url) = 0;
    // The banner of a section's first page for a classification (UI thread).
    virtual void ShowSectionBanner(int updateType, const std::string& classId) = 0;
    // True once the window is closing: long-running work stops early.
    virtual bool IsClosing() const = 0;
    // Redraws the sign-in state (caption, the mine page's header; UI thread).
    virtual void UpdateLoginStatus() = 0;
    // Opens the service's web site in the desktop's browser.
    virtual void OpenServiceWebSite() = 0;
};

// Whether a member is signed in; says "未登录账号" when not.
bool RequireSignIn(SectionHost& host);

// The expired-sign-in check for a reply with status "6" (then false).
inline bool CheckReplyStatus(SectionHost& host, const std::string& status) {
    if (status == "6") {
        host.CheckSignInExpired();
        return false;
    }
    return true;
}

}  // namespace ts
