/*
 * Drives the course section: the classification bars and subject list, a subject's video tiles or
 * download list, video and handout downloads, collecting, and the "more" popups. Data come from
 * HomePageDataMgr replies, each passed to CheckReplyStatus with the host; screens change through
 * the host's paint manager by control name. The methods that take a TaskLink make their requests
 * where they run, wrap each touch of controls, warnings and the download section in link.Run, and
 * stop early once the link reports closing.
 */
#include "pages/course/coursesection.h"

#include <vector>

#include "core/cachetree.h"
#include "core/globalmgr.h"
#include "httpmgr/connectionmark.h"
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
#include "pages/download/tasklink.h"
#include "pages/listitemrecord.h"
#include "pages/pagecontrols.h"
#include "pages/sectionhost.h"

namespace ts {

namespace {

// Index of the course page in the caption and main-content tab layouts.
constexpr int kCoursePage = 1;
constexpr int kCourseInitType = 40;  // the section's banner

// Merges the subject a video was listed under with the video's own reply entry; isCollect becomes
// 0 or 1, and the picture becomes its cache path.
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

// Starts the download of a course ware's video; the row that shows it, or nothing: an address
// without a file name, or a task of that file queued already (then `exists` is set).
std::optional<DownloadingListItemInfo> StartVideo(const CourseWareFields& ware,
                                                  const std::string& url, const std::string& name,
                                                  bool& exists) {
    // Reset first, so the caller sees true only for an already-queued task and not for an address
    // without a file name.
    exists = false;
    const std::string fileName = VideoFileName(url);
    if (fileName.empty()) {
        return std::nullopt;
    }
    DownloadingListItemInfo row;
    row.url = url;
    // The download goes to a temporary name ending in .vdownloading inside the download folder;
    // handouts use .ddownloading.
    row.path = TemporaryPath(PrepareDownloadFolder(), fileName, ".vdownloading");
    // Type 0 is a video task. An empty task number means no task was started, and the caller reads
    // that as a task for this file already queued.
    row.taskno = StartFileTask(0, url, row.path);
    if (row.taskno.empty()) {
        exists = true;
        return std::nullopt;
    }
    row.taskname = name;
    row.cwname = ware.cwName;
    row.cwid = ware.cwid;
    row.cworder = ware.cwOrder;
    row.subjectname = ware.subjectName;
    row.subjectid = ware.subjectId;
    row.subjectlitimg = ware.subjectLitimg;
    row.downloadtype = 0;
    FillStartSizes(row);
    return row;
}

}  // namespace

CourseSection::CourseSection(SectionHost& host, DownloadSection& downloads)
    : m_host(host), m_downloads(downloads) {}

std::string CourseSection::FillOneLevelBar(const std::string& wantedId) {
    auto* bar = FindControlAs<ClassifyBarUI>(m_host.GetPaintManager(),
                                             "cbcOneLevelClassifyCoursePage", "ClassifyBar");
    // The qualified call reaches the free function, not this member of the same name.
    return ts::FillOneLevelBar(bar, m_host.GetOneLevelClassify(), wantedId);
}

void CourseSection::FillTwoLevelBarAndSubjects(const std::string& oneLevelId,
                                               const std::string& wantedId) {
    if (oneLevelId.empty()) {
        return;
    }
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* bar = FindControlAs<ClassifyBarUI>(pm, "cbcTwoLevelClassifyCoursePage", "ClassifyBar");
    // This may be the wanted id even when the bar did not find it, and the subject list is fetched
    // for that id.
    const std::string twoLevelId =
        FillTwoLevelBar(bar, m_host.GetAllCourseClass(), oneLevelId, wantedId);
    NetCourseListReply reply;
    HomePageDataMgr::Instance().getNetCourseList(twoLevelId, reply);
    // The reply's groups are read whatever this check returns.
    CheckReplyStatus(m_host, reply.status);
    auto* subjects =
        FindControlAs<SubjectListUI>(pm, "cbcCourseInfoInMainContent", "CourseInfoInMainContent");
    if (subjects == nullptr) {
        return;
    }
    subjects->RemoveAll();
    // Groups are flattened in reply order; each subject keeps the one-level and two-level ids that
    // the routing later puts into operations.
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
    // The one-level bar is filled first because its chosen id drives the banner and the two-level
    // fill; e.g. a requested "9" with list 3, 5 chooses 3.
    const std::string chosen = FillOneLevelBar(oneLevelId);
    SelectTabPage(pm, "tabSubCaption", kCoursePage);
    SelectTabPage(pm, "tabMainContent", kCoursePage);
    SelectTabPage(pm, "tabCoursePage", 0);
    MarkOptionSelected(pm, "optCourseInCaption");
    m_host.ShowSectionBanner(kCourseInitType, chosen);
    FillTwoLevelBarAndSubjects(chosen, twoLevelId);
    return chosen;
}

void CourseSection::ShowInit(SectionOperation& op) {
    // Empty ids select the first classification at each level. The chosen one-level id is written
    // back so later operations carry it.
    op.strArg1 = ShowClassification("", "");
}

void CourseSection::ShowContent(SectionOperation& op) {
    // strArg1 is overwritten with the id actually shown, which differs from the request when the
    // request was not in the list.
    op.strArg1 = ShowClassification(op.strArg1, op.strArg2);
}

void CourseSection::ShowVideos(SectionOperation& op) {
    ShowCourseVideos(op, false);
}

void CourseSection::ShowDownloadList(SectionOperation& op) {
    ShowCourseVideos(op, true);
}

void CourseSection::ShowCourseVideos(const SectionOperation& op, bool downloadTab) {
    // anyArg1 must hold a subject record; without one, nothing on screen changes.
    const auto found = RecordArg<SubjectListItemInfo>(op.anyArg1);
    if (!found) {
        return;
    }
    const SubjectListItemInfo& subject = *found;
    // When anyArg2 holds a subject, that subject becomes the tag of the tab options and the
    // handout button instead of anyArg1.
    const auto further = RecordArg<SubjectListItemInfo>(op.anyArg2);
    const std::string& oneLevelId = op.strArg1;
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
    // One clone is shared by three controls, so each of them passes the same subject on to the
    // tabs and the handout download.
    const ListItemRecordPtr tag = (further ? *further : subject).Clone();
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
    // The member id goes along with the subject id; each video entry's look, download and
    // isCollect are copied unchanged into the rows.
    HomePageDataMgr::Instance().getNetCourse(subject.subjectId, GetSignedInMemberId(), reply);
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
        // The all-videos tab returns here, so the download list is filled only for the download
        // tab.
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

void CourseSection::SelectAllVideos(SectionOperation& op) {
    if (auto* rows = FindControlAs<DownloadVideoListUI>(
            m_host.GetPaintManager(), "cbcDownloadVideoList", "DownloadVideoList")) {
        rows->SelectAll(op.bArg1);
    }
}

// Only switches the download page to its first list tab; the downloads themselves start in
// DownloadCheckedVideos.
void CourseSection::PrepareCheckedVideos(SectionOperation&) {
    SelectTabPage(m_host.GetPaintManager(), "tabDownloadListInDownloadPage", 0);
}

bool CourseSection::IsDownloading(const TaskLink& link, const std::string& cwid) {
    // Starts as true, so if the closure does not run, the video counts as downloading and is
    // skipped.
    bool downloading = true;
    link.Run([&] { downloading = m_downloads.IsDownloading(cwid); });
    return downloading;
}

void CourseSection::Warn(const TaskLink& link, const std::string& text) {
    link.Run([&] { m_host.ShowWarning(text); });
}

void CourseSection::DownloadCheckedVideos(SectionOperation&, const TaskLink& link) {
    std::vector<DownloadVideoItemInfo> checked;
    link.Run([&] {
        if (auto* rows = FindControlAs<DownloadVideoListUI>(
                m_host.GetPaintManager(), "cbcDownloadVideoList", "DownloadVideoList")) {
            checked = rows->GetCheckedItems();
        }
    });
    std::vector<DownloadingListItemInfo> started;
    for (const DownloadVideoItemInfo& video : checked) {
        // Quitting: what has not started yet is not started.
        if (link.IsClosing()) {
            break;
        }
        if (!video.download) {
            Warn(link, video.cwName + "\n无权限下载");
            continue;
        }
        // A video that the download section already reports as downloading is skipped with a
        // warning.
        if (IsDownloading(link, video.cwid)) {
            Warn(link, "资源已下载");
            continue;
        }
        bool exists = false;
        if (std::optional<DownloadingListItemInfo> row =
                StartVideo(video, video.playUrl, video.cwName, exists)) {
            started.push_back(*row);
        } else if (exists) {
            Warn(link, video.cwName + "\n任务已经存在");
        }
    }
    // Started rows reach the download section in one call at the end, even after the loop broke
    // for closing, so tasks already started still get rows.
    link.Run([&] { m_downloads.AddDownloadingItems(started); });
}

void CourseSection::DownloadHandout(SectionOperation& op, const TaskLink& link) {
    const auto record = RecordArg<SubjectListItemInfo>(op.anyArg1);
    if (!record) {
        return;
    }
    const SubjectListItemInfo& course = *record;
    const std::string& cwid = course.subjectId;
    const std::string& name = course.subjectName;
    if (IsDownloading(link, cwid)) {
        Warn(link, "资源已下载");
        return;
    }
    // Checked after the first link.Run, so a close that began in the meantime stops the handout
    // before any network request.
    if (link.IsClosing()) {
        return;
    }
    // The handout's address comes from the service.
    if (const std::string offline = OfflineRefusal("下载"); !offline.empty()) {
        Warn(link, offline);
        return;
    }
    HandoutUrlReply reply;
    HomePageDataMgr::Instance().downloadHandoutUrl(GetMemberId(), cwid, reply);
    // A status of "6" makes the host check the sign-in's expiry, and the result is still examined
    // afterwards.
    if (reply.status == "6") {
        link.Run([&] { m_host.CheckSignInExpired(); });
    }
    if (!reply.result) {
        // The service's message is shown when present; otherwise a fixed failure text is shown.
        Warn(link, reply.msg.empty() ? "获取资源信息失败" : reply.msg);
        return;
    }
    // Quitting before the start: nothing is started, so nothing is lost.
    if (link.IsClosing()) {
        return;
    }
    const std::string path =
        TemporaryPath(PrepareDownloadFolder(), HandoutFileName(name, reply.url), ".ddownloading");
    // Task type 1 is a handout, and an empty task number is warned about as an existing task.
    const std::string taskNo = StartFileTask(1, reply.url, path);
    if (taskNo.empty()) {
        Warn(link, name + "\n任务已经存在");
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
    link.Run([&] { m_downloads.AddDownloadingItems({row}); });
}

void CourseSection::DownloadOneVideo(SectionOperation& op) {
    // anyArg1 must be the tile's record; strArg1 and strArg2 give the course ware id and the name
    // to use.
    const auto found = RecordArg<CourseVideoItemInfo>(op.anyArg1);
    if (!found) {
        return;
    }
    const std::string& cwid = op.strArg1;
    const std::string& name = op.strArg2;
    const CourseVideoItemInfo& tile = *found;
    // A non-empty refusal message means no request is made at all.
    if (const std::string offline = OfflineRefusal("下载"); !offline.empty()) {
        m_host.ShowNotice(offline);
        return;
    }
    const std::string memberId = GetSignedInMemberId();
    ActionReply power;
    HomePageDataMgr::Instance().downloadVideoPower(memberId, cwid, power);
    CheckReplyStatus(m_host, power.status);
    // Without the right, the warning shows the name and the service message on two lines.
    if (!power.result) {
        m_host.ShowWarning(name + "\n" + power.msg);
        return;
    }
    NetCourseInfoReply info;
    HomePageDataMgr::Instance().getNetCourseInfo(cwid, memberId, false, info);
    // Stops silently on a failed status or an empty info list; only the first entry is used.
    if (!CheckReplyStatus(m_host, info.status) || info.netCourseInfoList.empty()) {
        return;
    }
    const NetCourseInfoItem& entry = info.netCourseInfoList.front();
    // The check uses the id from the info reply, not strArg1.
    if (m_downloads.IsDownloading(entry.id)) {
        m_host.ShowWarning("资源已下载");
        return;
    }
    bool exists = false;
    // The play address comes from the info reply, while the tile supplies the subject fields of
    // the row.
    const std::optional<DownloadingListItemInfo> row =
        StartVideo(tile, entry.playUrl, name, exists);
    if (!row) {
        if (exists) {
            m_host.ShowWarning(name + "\n任务已经存在!!!");
        }
        return;
    }
    m_downloads.AddDownloadingItems({*row});
    // After adding the row, a click notification is sent to the caption's download button, as if
    // the user had pressed it.
    m_host.SendNotifyTo("btnDownloadInSubCaption", "click", false);
}

void CourseSection::CollectCourse(CControlUI* sender) {
    // Sign-in and online checks come before the sender's tag is read as the course id.
    if (!RequireSignIn(m_host)) {
        return;
    }
    if (const std::string offline = OfflineRefusal("收藏"); !offline.empty()) {
        m_host.ShowNotice(offline);
        return;
    }
    const std::string courseId = GetTagText(sender);
    const std::string memberId = GetMemberId();
    NetCourseInfoReply info;
    HomePageDataMgr::Instance().getNetCourseInfo(courseId, memberId, false, info);
    if (!CheckReplyStatus(m_host, info.status)) {
        return;
    }
    // An empty info list counts as not collected, so the call below collects.
    const bool wasCollected =
        !info.netCourseInfoList.empty() && info.netCourseInfoList[0].isCollect;
    ActionReply reply;
    if (wasCollected) {
        HomePageDataMgr::Instance().doCancelCollect(memberId, courseId, "0", reply);
    } else {
        HomePageDataMgr::Instance().doCollect(memberId, courseId, "0", reply);
    }
    CheckReplyStatus(m_host, reply.status);
    // The state flips only when the service reports success; e.g. a collected course whose cancel
    // fails stays collected.
    const bool collectedNow = reply.result ? !wasCollected : wasCollected;
    if (!reply.msg.empty()) {
        m_host.ShowWarning(reply.msg);
    } else {
        m_host.ShowWarning(wasCollected ? "取消课件收藏" : "课件收藏");
    }
    SetControlText(m_host.GetPaintManager(), "cbcCourseVideo", collectedNow ? "已藏" : "收藏");
    // The tile's own button is what the user looks at.
    if (sender->GetName() == "btnCoursePageInMainForCollect") {
        sender->SetText(collectedNow ? "已藏" : "收藏");
    }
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
