#include "pages/course/coursesection.h"

#include <vector>

#include "core/cachetree.h"
#include "core/globalmgr.h"
#include "httpmgr/downloadnames.h"
#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/httpmgr.h"
#include "pages/classifybars.h"
#include "pages/classifypopups.h"
#include "pages/course/coursevideoui.h"
#include "pages/course/downloadvideolistui.h"
#include "pages/course/onelevelclassifycoursepageui.h"
#include "pages/course/openmorecourseinmaincontentwnd.h"
#include "pages/course/openmorecoursewnd.h"
#include "pages/course/subjectlistui.h"
#include "pages/course/twolevelclassifycoursepageui.h"
#include "pages/download/downloadfolder.h"
#include "pages/download/downloadsection.h"
#include "pages/pagecontrols.h"
#include "pages/sectionhost.h"
#include "toolkit/uithread.h"

namespace ts {

namespace {

constexpr int kCoursePage = 1;
constexpr int kCourseInitType = 40;  // the section's banner

// The member id a course request carries: empty for a visitor.
std::string RequestMemberId() {
    return IsLoggedIn() ? GetMemberId() : std::string();
}

CourseWareFields CourseWareOf(const SubjectListItemInfo& subject, const CourseVideoItem& video) {
    CourseWareFields fields;
    fields.oneLevelId = subject.oneLevelId;
    fields.twoLevelId = subject.twoLevelId;
    fields.subjectId = subject.subjectId;
    fields.subjectName = subject.subjectName;
    fields.subjectLitimg = subject.litimg;
    fields.cwid = video.id;
    fields.cwName = video.netCourseName;
    fields.cwImagePath = GetCachedImagePath(video.litimg);
    fields.teacher = video.teacher;
    fields.catalogId = video.catalogId;
    fields.state = video.state;
    fields.isCollect = video.isCollect ? 1 : 0;
    fields.cwOrder = video.netCourseOrder;
    fields.playUrl = video.playUrl;
    fields.look = video.look;
    fields.download = video.download;
    return fields;
}

DownloadingListItemInfo VideoRow(const std::string& taskNo, const std::string& url,
                                 const std::string& path, const std::string& name) {
    DownloadingListItemInfo row;
    row.taskno = taskNo;
    row.url = url;
    row.path = path;
    row.taskname = name;
    row.cwname = name;
    row.downloadtype = 0;
    return row;
}

}  // namespace

CourseSection::CourseSection(SectionHost& host, DownloadSection& downloads)
    : m_host(host), m_downloads(downloads) {}

std::string CourseSection::FillOneLevelBar(const std::string& wantedId) {
    auto* bar = FindControlAs<ClassifyBarUI>(m_host.GetPaintManager(),
                                             "cbcOneLevelClassifyCoursePage", "ClassifyBar");
    return ts::FillOneLevelBar(bar, m_host.GetOneLevelClassify(), wantedId);
}

void CourseSection::FillTwoLevelBarAndSubjects(const std::string& oneLevelId,
                                               const std::string& wantedId) {
    if (oneLevelId.empty()) {
        return;
    }
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* bar = FindControlAs<ClassifyBarUI>(pm, "cbcTwoLevelClassifyCoursePage", "ClassifyBar");
    const std::string twoLevelId =
        FillTwoLevelBar(bar, m_host.GetAllCourseClass(), oneLevelId, wantedId);
    NetCourseListReply reply;
    HomePageDataMgr::Instance().getNetCourseList(twoLevelId, reply);
    CheckReplyStatus(m_host, reply.status);
    auto* subjects =
        FindControlAs<SubjectListUI>(pm, "cbcCourseInfoInMainContent", "CourseInfoInMainContent");
    if (subjects == nullptr) {
        return;
    }
    subjects->RemoveAll();
    for (const std::vector<NetCourseBrief>& group : reply.groups) {
        for (const NetCourseBrief& course : group) {
            SubjectListItemInfo item;
            item.oneLevelId = oneLevelId;
            item.twoLevelId = twoLevelId;
            item.subjectId = course.netCourseId;
            item.subjectName = course.netCourseName;
            item.litimg = course.litimg;
            item.courseClassId = course.courseClassId;
            item.courseClassName = course.courseClassName;
            subjects->AddItem(item);
        }
    }
}

std::string CourseSection::ShowClassification(const std::string& oneLevelId,
                                              const std::string& twoLevelId) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    const std::string chosen = FillOneLevelBar(oneLevelId);
    SelectTabPage(pm, "tabSubCaption", kCoursePage);
    SelectTabPage(pm, "tabMainContent", kCoursePage);
    SelectTabPage(pm, "tabCoursePage", 0);
    MarkOptionSelected(pm, "optCourseInCaption");
    m_host.ShowSectionBanner(kCourseInitType, chosen);
    FillTwoLevelBarAndSubjects(chosen, twoLevelId);
    return chosen;
}

void CourseSection::ShowCourseVideos(const std::string& oneLevelId,
                                     const SubjectListItemInfo& subject,
                                     const SubjectListItemInfo& further, bool downloadTab) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    if (!downloadTab) {
        SelectTabPage(pm, "tabSubCaption", kCoursePage);
    }
    SelectTabPage(pm, "tabMainContent", kCoursePage);
    SelectTabPage(pm, "tabCoursePage", 1);
    SelectTabPage(pm, "tabCourseVideo", downloadTab ? 1 : 0);
    MarkOptionSelected(pm, "optCourseInCaption");
    FillOneLevelBar(oneLevelId);

    SetControlText(pm, "lblCourseNameInCourseVideo", subject.subjectName);
    const ListItemRecordPtr tag = further.Clone();
    for (const char* name : {"optAllVideoInCourseVideo", "optDownloadVideoInCourseVideo",
                             "btnDownloadDocumentInCourseVideo"}) {
        if (CControlUI* control = pm.FindControl(name)) {
            control->SetTag(tag);
        }
    }
    MarkOptionSelected(pm,
                       downloadTab ? "optDownloadVideoInCourseVideo" : "optAllVideoInCourseVideo");
    SetControlVisible(pm, "btnDownloadFileInCourseVideo", downloadTab);
    SetControlVisible(pm, "btnSelectAllInCourseVideo", downloadTab);
    SetControlText(pm, "btnSelectAllInCourseVideo", "全选");

    NetCourseReply reply;
    HomePageDataMgr::Instance().getNetCourse(subject.subjectId, RequestMemberId(), reply);
    CheckReplyStatus(m_host, reply.status);
    if (!downloadTab) {
        for (const CourseVideoItem& video : reply.netCourseList) {
            m_host.PrefetchImage(video.litimg);
        }
        if (auto* tiles = FindControlAs<CourseVideoUI>(pm, "cbcCourseVideo", "CourseVideo")) {
            tiles->RemoveAll();
            for (const CourseVideoItem& video : reply.netCourseList) {
                tiles->AddItem(CourseVideoItemInfo(CourseWareOf(subject, video)));
            }
        }
        return;
    }
    if (auto* rows =
            FindControlAs<DownloadVideoListUI>(pm, "cbcDownloadVideoList", "DownloadVideoList")) {
        rows->RemoveAll();
        for (const CourseVideoItem& video : reply.netCourseList) {
            rows->AddItem(DownloadVideoItemInfo(CourseWareOf(subject, video)));
        }
    }
}

void CourseSection::SelectAllVideos(bool select) {
    if (auto* rows = FindControlAs<DownloadVideoListUI>(
            m_host.GetPaintManager(), "cbcDownloadVideoList", "DownloadVideoList")) {
        rows->SelectAll(select);
    }
}

bool CourseSection::CheckAgainstLists(const std::string& cwid) {
    return CallOnUiThread([&] { return m_downloads.CheckAgainstLists(cwid); });
}

void CourseSection::DownloadCheckedVideos() {
    const std::vector<DownloadVideoItemInfo> checked = CallOnUiThread([&] {
        auto* rows = FindControlAs<DownloadVideoListUI>(
            m_host.GetPaintManager(), "cbcDownloadVideoList", "DownloadVideoList");
        return rows ? rows->GetCheckedItems() : std::vector<DownloadVideoItemInfo>{};
    });
    std::vector<DownloadingListItemInfo> started;
    for (const DownloadVideoItemInfo& video : checked) {
        if (m_host.IsClosing()) {
            break;
        }
        if (!video.download) {
            m_host.ShowWarning(video.cwName + "\n无权限下载");
            continue;
        }
        if (!CheckAgainstLists(video.cwid)) {
            m_host.ShowWarning("资源已下载");
            continue;
        }
        const std::string fileName = VideoFileName(video.playUrl);
        if (fileName.empty()) {
            continue;
        }
        const std::string path = TemporaryPath(PrepareDownloadFolder(), fileName, ".vdownloading");
        const std::string taskNo = HTTPMgr::Instance().GetVideoFromServer(video.playUrl, path);
        if (taskNo.empty()) {
            m_host.ShowWarning(video.cwName + "\n任务已经存在");
            continue;
        }
        DownloadingListItemInfo row = VideoRow(taskNo, video.playUrl, path, video.cwName);
        row.cwid = video.cwid;
        row.cworder = video.cwOrder;
        row.subjectname = video.subjectName;
        row.subjectid = video.subjectId;
        row.subjectlitimg = video.subjectLitimg;
        FillStartSizes(row);
        started.push_back(row);
    }
    CallOnUiThread([&] { m_downloads.AddDownloadingItems(started); });
}

void CourseSection::DownloadHandout(const SubjectListItemInfo& course) {
    const std::string& cwid = course.subjectId;
    const std::string& name = course.subjectName;
    if (!CheckAgainstLists(cwid)) {
        m_host.ShowWarning("资源已下载");
        return;
    }
    HandoutUrlReply reply;
    HomePageDataMgr::Instance().downloadHandoutUrl(GetMemberId(), cwid, reply);
    if (reply.status == "6") {
        m_host.CheckSignInExpired();
    }
    if (!reply.result) {
        m_host.ShowWarning(reply.msg.empty() ? "获取资源信息失败" : reply.msg);
        return;
    }
    const std::string path =
        TemporaryPath(PrepareDownloadFolder(), HandoutFileName(name, reply.url), ".ddownloading");
    const std::string taskNo = HTTPMgr::Instance().GetDocumentFromServer(reply.url, path);
    if (taskNo.empty()) {
        m_host.ShowWarning(name + "\n任务已经存在");
        return;
    }
    DownloadingListItemInfo row;
    row.taskno = taskNo;
    row.url = reply.url;
    row.path = path;
    row.taskname = name + "讲义.";
    row.handoutname = name;
    row.subjectname = name;
    row.cwid = cwid;
    row.cworder = 0;
    row.subjectid = cwid;
    row.subjectlitimg = course.litimg;
    row.downloadtype = 1;
    FillStartSizes(row);
    CallOnUiThread([&] { m_downloads.AddDownloadingItems({row}); });
}

void CourseSection::DownloadOneVideo(const std::string& cwid, const std::string& name,
                                     const CourseVideoItemInfo& tile) {
    const std::string memberId = RequestMemberId();
    ActionReply power;
    HomePageDataMgr::Instance().downloadVideoPower(memberId, cwid, power);
    CheckReplyStatus(m_host, power.status);
    if (!power.result) {
        m_host.ShowWarning(name + "\n" + power.msg);
        return;
    }
    NetCourseInfoReply info;
    HomePageDataMgr::Instance().getNetCourseInfo(cwid, memberId, false, info);
    if (!CheckReplyStatus(m_host, info.status) || info.netCourseInfoList.empty()) {
        return;
    }
    const NetCourseInfoItem& entry = info.netCourseInfoList.front();
    if (!m_downloads.CheckAgainstLists(entry.id)) {
        m_host.ShowWarning("资源已下载");
        return;
    }
    const std::string fileName = VideoFileName(entry.playUrl);
    if (fileName.empty()) {
        return;
    }
    const std::string path = TemporaryPath(PrepareDownloadFolder(), fileName, ".vdownloading");
    const std::string taskNo = HTTPMgr::Instance().GetVideoFromServer(entry.playUrl, path);
    if (taskNo.empty()) {
        m_host.ShowWarning(name + "\n任务已经存在!!!");
        return;
    }
    DownloadingListItemInfo row = VideoRow(taskNo, entry.playUrl, path, name);
    row.cwname = tile.cwName;
    row.cwid = tile.cwid;
    row.cworder = tile.cwOrder;
    row.subjectname = tile.subjectName;
    row.subjectid = tile.subjectId;
    row.subjectlitimg = tile.subjectLitimg;
    FillStartSizes(row);
    m_downloads.AddDownloadingItems({row});
    m_host.SendNotifyTo("btnDownloadInSubCaption", "click", false);
}

void CourseSection::OpenMoreForCourse(CControlUI* button) {
    OpenOneLevelPopup(new COpenMoreCourseWnd, m_host, m_host.GetOneLevelClassify(), button);
}

void CourseSection::OpenMoreForCourseInMainContent() {
    auto* bar = FindControlAs<ClassifyBarUI>(m_host.GetPaintManager(),
                                             "cbcTwoLevelClassifyCoursePage", "ClassifyBar");
    OpenTwoLevelPopup(new COpenMoreCourseInMainContentWnd, m_host, bar);
}

}  // namespace ts
