/*
 * Drives the download centre page: the classification bars, the resource types of a chosen class,
 * a type's resources, and downloading or opening a resource. ShowClassification and ShowResources
 * query the home-page data service and rebuild their lists from scratch. DownloadResource reaches
 * the UI only through the TaskLink: it checks the member's right to the resource and refuses one
 * that already has a downloading row. It then starts the file task and hands the new row to
 * DownloadSection. ViewResource runs its checks directly and opens the downloaded copy whose URL
 * equals the resource's address.
 */
#include "pages/downloadcenter/downloadcentersection.h"

#include "core/globalmgr.h"
#include "httpmgr/connectionmark.h"
#include "httpmgr/downloadnames.h"
#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/httpmgr.h"
#include "pages/classifybars.h"
#include "pages/classifypopups.h"
#include "pages/download/downloadfolder.h"
#include "pages/download/downloadsection.h"
#include "pages/download/tasklink.h"
#include "pages/downloadcenter/downitemlistui.h"
#include "pages/downloadcenter/downtypelistui.h"
#include "pages/downloadcenter/onelevelclassifydownloadcenterpageui.h"
#include "pages/downloadcenter/openmoredownloadcenterinmaincontentwnd.h"
#include "pages/downloadcenter/openmoredownloadwnd.h"
#include "pages/downloadcenter/twolevelclassifydownloadcenterpageui.h"
#include "pages/pagecontrols.h"
#include "pages/sectionhost.h"

namespace ts {

namespace {

// Tab indices in tabSubCaption and tabMainContent; they must match the order of those tabs' pages.
constexpr int kDownloadCenterSubCaption = 4;
constexpr int kDownloadCenterPage = 9;
constexpr int kDownloadInitType = 82;  // the section's banner

}  // namespace

DownloadCenterSection::DownloadCenterSection(SectionHost& host, DownloadSection& downloads)
    : m_host(host), m_downloads(downloads) {}

// The qualified name calls the free function, not this member; the id it returns is the one-level
// class the bar ends up showing.
std::string DownloadCenterSection::FillOneLevelBar(const std::string& wantedId) {
    auto* bar = FindControlAs<ClassifyBarUI>(
        m_host.GetPaintManager(), "cbcOneLevelClassifyDownloadCenterPage", "ClassifyBar");
    return ts::FillOneLevelBar(bar, m_host.GetOneLevelClassify(), wantedId);
}

// No class is wanted here; the one-level id that the bar picks is written back to strArg1 for the
// operation's caller.
void DownloadCenterSection::ShowInit(SectionOperation& op) {
    op.strArg1 = ShowClassification("", "");
}

void DownloadCenterSection::ShowContent(SectionOperation& op) {
    op.strArg1 = ShowClassification(op.strArg1, op.strArg2);
}

std::string DownloadCenterSection::ShowClassification(const std::string& oneLevelId,
                                                      const std::string& twoLevelId) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabSubCaption", kDownloadCenterSubCaption);
    const std::string chosen = FillOneLevelBar(oneLevelId);
    SelectTabPage(pm, "tabMainContent", kDownloadCenterPage);
    SelectTabPage(pm, "tabDownloadCenterPage", 0);
    MarkOptionSelected(pm, "optDownloadInCaption");
    m_host.ShowSectionBanner(kDownloadInitType, chosen);
    // With no one-level class the page still shows, but the two-level bar and the type list are
    // not refilled.
    if (chosen.empty()) {
        return chosen;
    }
    auto* bar =
        FindControlAs<ClassifyBarUI>(pm, "cdcTwoLevelClassifyDownloadCenterPage", "ClassifyBar");
    const std::string twoLevel =
        FillTwoLevelBar(bar, m_host.GetAllCourseClass(), chosen, twoLevelId);
    SubTitleReply reply;
    HomePageDataMgr::Instance().querySubTitle(twoLevel, reply);
    // Rows below are built from the reply whatever its status; the status only goes to the host's
    // check.
    CheckReplyStatus(m_host, reply.status);
    auto* types = FindControlAs<DowntypeListUI>(pm, "cdcDowntypeList", "DowntypeList");
    if (types == nullptr) {
        return chosen;
    }
    // Each type row carries both class ids, so ShowResources can copy them into the resources it
    // lists.
    types->RemoveAll();
    for (const SubTitleItem& item : reply.downlaodList) {
        DowntypeInfo type;
        type.oneLevelId = chosen;
        type.twoLevelId = twoLevel;
        type.typeId = item.id;
        type.typeName = item.subTitle;
        types->AddItem(type);
    }
    return chosen;
}

// strArg1 carries the one-level id to show in the bar; tab 1 of the page is the resource list
// headed by the type's name.
void DownloadCenterSection::ShowResources(SectionOperation& op) {
    const auto found = RecordArg<DowntypeInfo>(op.anyArg1);
    if (!found) {
        return;
    }
    const DowntypeInfo& type = *found;
    CPaintManagerUI& pm = m_host.GetPaintManager();
    FillOneLevelBar(op.strArg1);
    SelectTabPage(pm, "tabMainContent", kDownloadCenterPage);
    SelectTabPage(pm, "tabDownloadCenterPage", 1);
    SetControlText(pm, "lblDowntypeNameInDownitemList", type.typeName);
    AttrReply reply;
    HomePageDataMgr::Instance().queryAttr(type.typeId, reply);
    CheckReplyStatus(m_host, reply.status);
    auto* items =
        FindControlAs<DownitemListUI>(pm, "cdcDownitemListInDownitemList", "DownitemList");
    if (items == nullptr) {
        return;
    }
    items->RemoveAll();
    // Named by its heading, the type's name.
    items->SetAccessibleName(type.typeName.empty() ? "资料列表" : type.typeName);
    for (const AttrItem& attr : reply.attrList) {
        DownitemInfo item;
        item.oneLevelId = type.oneLevelId;
        item.twoLevelId = type.twoLevelId;
        item.typeId = type.typeId;
        item.typeName = type.typeName;
        item.id = attr.id;
        item.attrName = attr.attrName;
        item.attrAddress = attr.attrAddress;
        item.extend = attr.extend;
        items->AddItem(item);
    }
}

// The checks run in order: signed in, online, then the server's right for this use. The first
// failure shows a message through onUi and stops the later checks. The lambdas capture locals by
// reference; both callers' onUi run fn before returning.
bool DownloadCenterSection::MayUse(const DownitemInfo& item, const char* use,
                                   const char* deniedText,
                                   const std::function<void(const std::function<void()>&)>& onUi) {
    if (!IsLoggedIn()) {
        onUi([&] { m_host.ShowWarning("未登录账号"); });
        return false;
    }
    if (const std::string offline = OfflineRefusal("下载"); !offline.empty()) {
        onUi([&] { m_host.ShowNotice(offline); });
        return false;
    }
    ActionReply right;
    HomePageDataMgr::Instance().isPriviDownloadAttr(item.id, GetMemberId(), use, item.extend,
                                                    right);
    // A status of "6" makes the host check the sign-in, and the result check still runs, so a
    // refusal can show both.
    if (right.status == "6") {
        onUi([&] { m_host.CheckSignInExpired(); });
    }
    if (!right.result) {
        onUi([&] { m_host.ShowWarning(right.msg.empty() ? deniedText : right.msg); });
    }
    return right.result;
}

void DownloadCenterSection::DownloadResource(SectionOperation& op, const TaskLink& link) {
    const auto found = RecordArg<DownitemInfo>(op.anyArg1);
    if (!found) {
        return;
    }
    const DownitemInfo& item = *found;
    const auto onUi = [&link](const std::function<void()>& fn) { link.Run(fn); };
    if (!MayUse(item, "1", "获取资源信息失败", onUi)) {
        return;
    }
    // Starts true: if the window is gone and the call is skipped, the resource counts as
    // downloading and nothing starts.
    bool downloading = true;
    link.Run([&] { downloading = m_downloads.IsDownloading(item.id); });
    if (downloading) {
        onUi([&] { m_host.ShowWarning("资源已下载"); });
        return;
    }
    // Quitting before the start: nothing is started, so nothing is lost.
    if (link.IsClosing()) {
        return;
    }
    // The transfer writes to a temporary name ending in ".ddownloading" in the download folder;
    // the row keeps this path, and DownloadSection deletes it when the row is removed.
    const std::string path =
        TemporaryPath(PrepareDownloadFolder(), ResourceFileName(item.attrName, item.attrAddress),
                      ".ddownloading");
    const std::string taskNo = StartFileTask(1, item.attrAddress, path);
    // An empty task number is reported as a task that exists already.
    if (taskNo.empty()) {
        onUi([&] { m_host.ShowWarning(item.attrName + "\n任务已经存在!!!"); });
        return;
    }
    DownloadingListItemInfo row;
    row.taskno = taskNo;
    row.url = item.attrAddress;
    row.path = path;
    row.taskname = item.attrName + "资源.";
    row.downloadtype = 1;
    row.handoutname = item.attrName;
    row.subjectname = item.attrName;
    // cwid holds the resource id, so a later IsDownloading(item.id) finds this row, and a finished
    // download replaces older downloaded rows of the same id.
    row.cwid = item.id;
    row.subjectid = item.id;
    FillStartSizes(row);
    // On the UI thread; AddDownloadingItems skips a task number that already has a row.
    link.Run([&] { m_downloads.AddDownloadingItems({row}); });
}

// Runs on the UI thread, so onUi calls fn at once; use "0" asks for the right to view rather than
// to download.
void DownloadCenterSection::ViewResource(CControlUI* sender) {
    const auto found = GetRowRecordAs<DownitemInfo>(sender);
    if (!found) {
        return;
    }
    const DownitemInfo& item = *found;
    if (!MayUse(item, "0", "无权限下载", [](const std::function<void()>& fn) { fn(); })) {
        return;
    }
    // The first downloaded row whose URL matches is opened; with none, the user is told the
    // resource is not downloaded.
    for (const DownloadedListItemInfo& entry : m_downloads.GetDownloadedItems()) {
        if (entry.url == item.attrAddress) {
            m_host.OpenFileWithShell(entry.path);
            return;
        }
    }
    m_host.ShowWarning("资源未下载");
}

// The one-level popup gets the host's one-level classification and the clicked button; the
// main-content one gets this page's two-level bar.
void DownloadCenterSection::OpenMoreForDownload(CControlUI* button) {
    OpenOneLevelPopup(new COpenMoreDownloadWnd, m_host, m_host.GetOneLevelClassify(), button);
}

void DownloadCenterSection::OpenMoreForDownloadInMainContent() {
    auto* bar = FindControlAs<ClassifyBarUI>(
        m_host.GetPaintManager(), "cdcTwoLevelClassifyDownloadCenterPage", "ClassifyBar");
    OpenTwoLevelPopup(new COpenMoreDownloadCenterInMainContentWnd, m_host, bar);
}

}  // namespace ts
