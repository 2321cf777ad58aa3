// Actions of the click table that are not operations: watching and collecting a course,
// opening a downloaded entry or a file with the desktop's default program.
#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cctype>

#include "core/fileutil.h"
#include "core/globalmgr.h"
#include "httpmgr/downloadlistitems.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/download/downloadrowinfo.h"
#include "pages/listitemrecord.h"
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
    if (name == "btnCoursePageInMainByImage") {
        return;  // the course-page tile and its access kinds arrive with the course pages
    }
    const bool memberList = IsMemberListSender(name);
    if (memberList && !RequireSignIn()) {
        return;
    }
    const std::string courseId = GetTagText(msg.pSender);
    if (memberList) {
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
    // Building the play list and opening the player arrive with the player window.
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
    // Videos too open with the desktop's program until the player window exists.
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
