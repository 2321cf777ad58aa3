// Actions of the click table that are not operations: watching and collecting a course,
// opening a downloaded entry or a file with the desktop's default program.
#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cctype>

#include "core/cachetree.h"
#include "core/fileutil.h"
#include "core/globalmgr.h"
#include "httpmgr/downloadlistitems.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/course/courseiteminfo.h"
#include "pages/download/downloadrowinfo.h"
#include "pages/download/downloadsection.h"
#include "pages/listitemrecord.h"
#include "player/playerframewnd.h"
#include "toolkit/controlui.h"
#include "tsuimgr/duiframewnd.h"
#include "windows/appwarningwnd.h"

namespace ts::uimgr {

namespace {

CDuiFrameWnd::FileOpener& InstalledFileOpener() {
    static CDuiFrameWnd::FileOpener opener;
    return opener;
}

bool OpenWithDesktop(const std::string& path) {
    if (const CDuiFrameWnd::FileOpener& opener = InstalledFileOpener()) {
        return opener(path);
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::string LowerExtension(const std::string& path) {
    std::string extension = GetExtension(GetFileName(path));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// What is missing to open a file, by its extension.
std::string NoProgramText(const std::string& path) {
    const std::string extension = LowerExtension(path);
    if (extension == ".pdf") {
        return "没找到合适文件打开PDF文档文件，请安装合适软件";
    }
    if (extension == ".zip") {
        return "没找到合适文件打开zip压缩文件，请安装合适软件";
    }
    if (extension == ".jpg" || extension == ".png" || extension == ".jpeg") {
        return "没找到合适文件打开图片文件，请安装合适软件";
    }
    return "没找到合适文件打开指定文件，请安装合适软件";
}

bool IsMemberListSender(const std::string& name) {
    return name == "btnCoursewareNameInCollectPage" || name == "btnCourseImageInHistoryPage" ||
           name == "btnCoursewareNameInHistoryPage";
}

}  // namespace

void CDuiFrameWnd::SetFileOpener(FileOpener opener) {
    InstalledFileOpener() = std::move(opener);
}

bool CDuiFrameWnd::RequireSignIn() {
    if (IsLoggedIn()) {
        return true;
    }
    CAppWarningWnd::ShowWarning(this, "未登录账号");
    return false;
}

void CDuiFrameWnd::WatchCourse(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    const bool memberList = IsMemberListSender(name);
    const auto tile = name == "btnCoursePageInMainByImage"
                          ? GetRowRecordAs<CourseVideoItemInfo>(msg.pSender)
                          : nullptr;
    if (name == "btnCoursePageInMainByImage" && !tile) {
        return;
    }
    const std::int32_t access = tile ? tile->state : 0;
    if ((memberList || access != 0) && !RequireSignIn()) {
        return;
    }
    const std::string courseId = tile ? tile->cwid : GetTagText(msg.pSender);
    if (memberList || access == 2) {
        ActionReply right;
        HomePageDataMgr::Instance().getNetCoursePower(GetMemberId(), courseId, right);
        if (right.status == "6") {
            CheckSignInExpired();
        }
        if (!right.result) {
            CAppWarningWnd::ShowWarning(this, right.msg.empty() ? "无权限观看" : right.msg);
            return;
        }
    }
    std::vector<PlayItemInfo> entries;
    if (!BuildPlayList(name, msg.pSender, entries)) {
        return;
    }
    OpenPlayer(entries, courseId);
}

bool CDuiFrameWnd::BuildPlayList(const std::string& sender, const CControlUI* pSender,
                                 std::vector<PlayItemInfo>& entries) {
    auto add = [&entries](const std::string& cwid, const std::string& name) {
        PlayItemInfo entry;
        entry.cwid = cwid;
        entry.name = name;
        entries.push_back(std::move(entry));
    };
    if (sender.find("recommendcourse") != std::string::npos) {
        for (const RecomCourseItem& course : m_homePageData.recomNetCourseList) {
            add(course.id, course.netCourseName);
        }
    } else if (sender.find("hotcourse") != std::string::npos) {
        for (const HotCourseItem& course : m_homePageData.hotNetCourseList) {
            add(course.id, course.netCourseName);
        }
    } else if (sender == "btnCoursewareNameInCollectPage") {
        CollectListReply reply;
        HomePageDataMgr::Instance().getMyCollectList(GetMemberId(), 1, 1000, 0, reply);
        if (!CheckReplyStatus(reply.status)) {
            return false;
        }
        for (const CollectCourseItem& course : reply.netCourseList) {
            add(course.id, course.netCourseName);
        }
    } else if (IsMemberListSender(sender)) {
        PlayLogReply reply;
        HomePageDataMgr::Instance().videoPlayLogList(GetMemberId(), reply);
        if (!CheckReplyStatus(reply.status)) {
            return false;
        }
        for (const PlayLogItem& course : reply.netCourseList) {
            add(course.id, course.netCourseName);
        }
    } else if (const auto tile = GetRowRecordAs<CourseVideoItemInfo>(pSender)) {
        NetCourseReply reply;
        HomePageDataMgr::Instance().getNetCourse(tile->subjectId, GetMemberId(), reply);
        if (!CheckReplyStatus(reply.status)) {
            return false;
        }
        for (const CourseVideoItem& video : reply.netCourseList) {
            add(video.id, video.netCourseName);
            entries.back().videoAddress = video.playUrl;
            entries.back().subjectId = tile->subjectId;
            entries.back().subjectName = tile->subjectName;
        }
    }
    return true;
}

void CDuiFrameWnd::OpenPlayer(const std::vector<PlayItemInfo>& entries,
                              const std::string& startCwid) {
    CPlayerFrameWnd::Open(m_player, entries, startCwid, true);
}

void CDuiFrameWnd::PlayDownloadedVideo(const std::string& cwid) {
    std::vector<PlayItemInfo> entries;
    for (const DownloadedListItemInfo& item : m_downloads->GetDownloadedItems()) {
        if (item.downloadtype != 0) {
            continue;
        }
        PlayItemInfo entry;
        entry.cwid = item.cwid;
        entry.name = item.cwname;
        entry.subjectId = item.subjectid;
        entry.subjectName = item.subjectname;
        entry.subjectImage = GetCachedImagePath(item.subjectlitimg);
        entry.online = false;
        entry.localPath = item.path;
        entries.push_back(std::move(entry));
    }
    OpenPlayer(entries, cwid);
}

void CDuiFrameWnd::CollectCourse(TNotifyUI& msg) {
    if (!RequireSignIn()) {
        return;
    }
    const std::string courseId = GetTagText(msg.pSender);
    const std::string memberId = GetMemberId();
    NetCourseInfoReply info;
    HomePageDataMgr::Instance().getNetCourseInfo(courseId, memberId, false, info);
    if (info.status == "6") {
        CheckSignInExpired();
        return;
    }
    const bool wasCollected =
        !info.netCourseInfoList.empty() && info.netCourseInfoList[0].isCollect;
    ActionReply reply;
    if (wasCollected) {
        HomePageDataMgr::Instance().doCancelCollect(memberId, courseId, "0", reply);
    } else {
        HomePageDataMgr::Instance().doCollect(memberId, courseId, "0", reply);
    }
    if (reply.status == "6") {
        CheckSignInExpired();
    }
    const bool collectedNow = reply.result ? !wasCollected : wasCollected;
    if (!reply.msg.empty()) {
        CAppWarningWnd::ShowWarning(this, reply.msg);
    } else {
        CAppWarningWnd::ShowWarning(this, wasCollected ? "取消课件收藏" : "课件收藏");
    }
    if (CControlUI* state = m_PaintManager.FindControl("cbcCourseVideo")) {
        state->SetText(collectedNow ? "已藏" : "收藏");
    }
    // The tile's own button is what the user looks at.
    if (msg.pSender->GetName() == "btnCoursePageInMainForCollect") {
        msg.pSender->SetText(collectedNow ? "已藏" : "收藏");
    }
}

void CDuiFrameWnd::OpenDownloadedEntry(TNotifyUI& msg) {
    const auto row = GetRowRecordAs<DownloadedRowInfo>(msg.pSender);
    if (!row) {
        return;
    }
    if (row->item.downloadtype == 0) {
        PlayDownloadedVideo(row->item.cwid);
        return;
    }
    OpenFileWithShell(row->item.path);
}

void CDuiFrameWnd::OpenFileWithShell(const std::string& path) {
    if (path.empty()) {
        CAppWarningWnd::ShowWarning(this, "文件不存在");
        return;
    }
    if (!OpenWithDesktop(path)) {
        CAppWarningWnd::ShowWarning(this, NoProgramText(path));
    }
}

}  // namespace ts::uimgr
