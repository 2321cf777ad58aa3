#include "pages/download/downloadsection.h"

#include "core/fileutil.h"
#include "core/format.h"
#include "core/globalmgr.h"
#include "core/log.h"
#include "httpmgr/downloadlistfile.h"
#include "httpmgr/httpmgr.h"
#include "pages/announcement.h"
#include "pages/download/downloadedlistui.h"
#include "pages/download/downloadfolder.h"
#include "pages/download/downloadinglistui.h"
#include "pages/download/downloadrowinfo.h"
#include "pages/download/downloadstatus.h"
#include "pages/pagecontrols.h"
#include "pages/sectionhost.h"
#include "toolkit/optionui.h"
#include "toolkit/uithread.h"
#include "windows/settinginfo.h"

namespace ts {

namespace {

constexpr int kDownloadPageIndex = 7;

std::string CountText(const char* label, std::size_t count) {
    return std::string(label) + "(" + std::to_string(count) + ")";
}

TaskManager& Tasks() {
    return HTTPMgr::Instance().GetTaskManager();
}

}  // namespace

DownloadSection::DownloadSection(SectionHost& host) : m_host(host) {}

DownloadingListUI* DownloadSection::Downloading() const {
    return FindControlAs<DownloadingListUI>(m_host.GetPaintManager(),
                                            "cdcDownloadingListInDownloadPage", "DownloadingList");
}

DownloadedListUI* DownloadSection::Downloaded() const {
    return FindControlAs<DownloadedListUI>(m_host.GetPaintManager(),
                                           "cdcDownloadedListInDownloadPage", "DownloadedList");
}

void DownloadSection::ShowDownloadingCount() {
    const DownloadingListUI* list = Downloading();
    SetControlText(m_host.GetPaintManager(), "optDownloadingListInDownloadPage",
                   CountText("下载中", list ? list->GetRecords().size() : 0));
}

void DownloadSection::ShowDownloadedCount() {
    const DownloadedListUI* list = Downloaded();
    SetControlText(m_host.GetPaintManager(), "optDownloadedListInDownloadPage",
                   CountText("已下载", list ? list->GetRecords().size() : 0));
}

// The download page belongs to no section of the caption: none is marked, so a click on any
// of them shows its section again.
void DownloadSection::ShowPage(int tab) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabMainContent", kDownloadPageIndex);
    SelectTabPage(pm, "tabDownloadListInDownloadPage", tab);
    for (const char* caption : {"optHomepageInCaption", "optCourseInCaption", "optExamInCaption",
                                "optQuestionInCaption", "optDownloadInCaption"}) {
        ClearOptionSelected(pm, caption);
    }
}

void DownloadSection::ShowDownloadPage(SectionOperation&) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    ShowPage(0);
    if (auto* option = FindControlAs<COptionUI>(pm, "optDownloadingListInDownloadPage", "Option")) {
        option->Selected(true, true);
        option->SetFocus();
    }
    ShowDownloadingCount();
    ShowDownloadedCount();
}

void DownloadSection::ShowDownloadingList(SectionOperation&) {
    ShowPage(0);
    ShowDownloadingCount();
}

void DownloadSection::ShowDownloadedList(SectionOperation&) {
    ShowPage(1);
    ShowDownloadedCount();
}

void DownloadSection::OnProgress(SectionOperation& op) {
    const auto message = RecordArg<DownloadingListItemInfo>(op.anyArg1);
    DownloadingListUI* list = Downloading();
    if (!message || list == nullptr) {
        return;
    }
    const DownloadingListItemInfo& item = *message;
    const std::optional<DownloadingListItemInfo> shown = list->FindItem(item.taskno);
    if (!shown) {
        if (m_startsUnderWay > 0 && m_removedTasks.count(item.taskno) == 0) {
            m_earlyProgress[item.taskno] = item;
        }
        return;
    }
    // A report the stopped transfer posted before the pause took effect would show the row
    // running again with a button that pauses it.
    if (shown->status == kDownloadPaused && !IsHaltedStatus(item.status)) {
        return;
    }
    list->RefreshItem(item);
    const bool failedNow = item.status == kDownloadFailed || item.status == kDownloadNoSpace;
    if (failedNow && shown->status != item.status) {
        TellFailed(shown->taskname, item.status);
    }
}

void DownloadSection::OnFinished(SectionOperation& op) {
    if (const auto done = RecordArg<DownloadedListItemInfo>(op.anyArg1)) {
        CompleteRow(*done);
    }
}

void DownloadSection::CompleteRow(const DownloadedListItemInfo& done) {
    DownloadingListUI* downloading = Downloading();
    std::optional<DownloadingListItemInfo> from =
        downloading ? downloading->RemoveItem(done.taskno) : std::nullopt;
    m_earlyProgress.erase(done.taskno);  // the task is over
    if (!from) {
        // The user removed the row while the transfer was completing: the file goes too.
        // Otherwise the row may still come while a start is under way; a message of a task
        // this list never shows (another member's) leaves the file alone.
        if (m_removedTasks.erase(done.taskno) != 0) {
            RemovePath(done.path);
        } else if (m_startsUnderWay > 0) {
            m_earlyFinished[done.taskno] = done;
        }
        return;
    }
    RemovePath(from->path);
    ShowDownloadingCount();
    downloading->SaveList();
    RemoveReplacedDownloads(*from, done.path);
    AddFinishedRow(*from, done);
}

void DownloadSection::AddFinishedRow(const DownloadingListItemInfo& from,
                                     const DownloadedListItemInfo& done) {
    DownloadedListItemInfo row = done;
    row.cwname = from.cwname;
    row.cwid = from.cwid;
    row.cworder = from.cworder;
    row.subjectname = from.subjectname;
    row.subjectid = from.subjectid;
    row.subjectlitimg = from.subjectlitimg;
    row.handoutname = from.handoutname;
    row.downloadtype = from.downloadtype;
    row.taskname = from.taskname;
    if (DownloadedListUI* downloaded = Downloaded()) {
        downloaded->AddItemAt(row, downloaded->InsertPosition(row.subjectid, row.cworder));
        ShowDownloadedCount();
        downloaded->SaveList();
    }
    TellFinished(row.taskname);
}

// A screen-reader user hears what the row shows as it changes; the tray's notice is the
// setting "下载完成后提醒我".
void DownloadSection::TellFinished(const std::string& name) {
    TellUser(DownloadFinishedText(name));
    if (SettingInfo().notifyAfterFinish) {
        m_host.ShowDownloadFinished(name);
    }
}

// A download that failed for good, or found the disk full: as above, with the setting
// "下载出错时提醒我".
void DownloadSection::TellFailed(const std::string& name, const std::string& status) {
    TellUser(DownloadFailedText(name, status));
    if (SettingInfo().notifyWhileError) {
        m_host.ShowDownloadFailed(name, status);
    }
}

void DownloadSection::RemoveDownloadingItem(SectionOperation& op) {
    const auto row = RecordArg<DownloadingRowInfo>(op.anyArg1);
    DownloadingListUI* list = Downloading();
    if (!row || list == nullptr) {
        return;
    }
    const std::optional<DownloadingListItemInfo> removed = list->RemoveItem(row->item.taskno);
    if (!removed) {
        return;
    }
    Tasks().StopTask(removed->taskno);
    m_removedTasks.insert(removed->taskno);
    RemovePath(removed->path);
    ShowDownloadingCount();
    ForgetRemovedTasksThatEnded();
}

void DownloadSection::TogglePause(SectionOperation& op) {
    const auto row = RecordArg<DownloadingRowInfo>(op.anyArg1);
    if (!row || Downloading() == nullptr) {
        return;
    }
    if (IsHaltedStatus(row->item.status)) {
        Continue(row->item);
    } else {
        Pause(row->item);
    }
}

void DownloadSection::Pause(DownloadingListItemInfo item) {
    item.status = kDownloadPaused;
    Tasks().StopTask(item.taskno);
    if (DownloadingListUI* list = Downloading()) {
        list->RefreshItem(item);
    }
}

void DownloadSection::Continue(DownloadingListItemInfo item) {
    item.status = kDownloadReady;
    // Never waits: the worker asks for the size, and finishes a part that is complete already.
    const std::string taskNo = StartFileTask(item.downloadtype, item.url, item.path);
    DownloadingListUI* list = Downloading();
    if (list == nullptr) {
        return;
    }
    if (taskNo.empty()) {
        item.status = kDownloadFailed;  // nothing to fetch from or to write to
    }
    list->RefreshItem(item, taskNo);
}

void DownloadSection::RemoveDownloadedItem(SectionOperation& op) {
    const auto row = RecordArg<DownloadedRowInfo>(op.anyArg1);
    DownloadedListUI* list = Downloaded();
    if (!row || list == nullptr) {
        return;
    }
    const std::optional<DownloadedListItemInfo> removed = list->RemoveItem(row->item.taskno);
    if (!removed) {
        return;
    }
    RemovePath(removed->path);
    ShowDownloadedCount();
    list->SaveList();
}

void DownloadSection::SelectAllDownloading(SectionOperation& op) {
    if (DownloadingListUI* list = Downloading()) {
        list->SelectAll(op.bArg1);
    }
}

void DownloadSection::SelectAllDownloaded(SectionOperation& op) {
    if (DownloadedListUI* list = Downloaded()) {
        list->SelectAll(op.bArg1);
    }
}

void DownloadSection::PauseChecked(SectionOperation&) {
    DownloadingListUI* list = Downloading();
    if (list == nullptr) {
        return;
    }
    const std::vector<DownloadingListItemInfo> items = list->GetItems();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (list->IsRowChecked(i) && !IsHaltedStatus(items[i].status)) {
            Pause(items[i]);
        }
    }
}

void DownloadSection::ContinueChecked(SectionOperation&) {
    DownloadingListUI* list = Downloading();
    if (list == nullptr) {
        return;
    }
    // By task number: a continue that completes at once removes its row from the list.
    std::vector<DownloadingListItemInfo> checked;
    const std::vector<DownloadingListItemInfo> items = list->GetItems();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (list->IsRowChecked(i) && IsHaltedStatus(items[i].status)) {
            checked.push_back(items[i]);
        }
    }
    for (const DownloadingListItemInfo& item : checked) {
        Continue(item);
    }
}

void DownloadSection::RemoveCheckedDownloading(SectionOperation&) {
    DownloadingListUI* list = Downloading();
    if (list == nullptr) {
        return;
    }
    for (const DownloadingListItemInfo& removed : list->RemoveCheckedItems()) {
        Tasks().StopTask(removed.taskno);
        m_removedTasks.insert(removed.taskno);
        RemovePath(removed.path);
    }
    ShowDownloadingCount();
    list->SaveList();
    ForgetRemovedTasksThatEnded();
}

void DownloadSection::RemoveCheckedDownloaded(SectionOperation&) {
    DownloadedListUI* list = Downloaded();
    if (list == nullptr) {
        return;
    }
    for (const DownloadedListItemInfo& removed : list->RemoveCheckedItems()) {
        Tasks().StopTask(removed.taskno);
        RemovePath(removed.path);
    }
    ShowDownloadedCount();
    list->SaveList();
}

void DownloadSection::ReloadLists() {
    DownloadingListUI* downloading = Downloading();
    DownloadedListUI* downloaded = Downloaded();
    if (downloading != nullptr && downloading->GetListPath() != GetDownloadingListPath()) {
        // The previous member's transfers stop; their rows are kept in that member's file,
        // and what was kept for their tasks goes.
        for (const DownloadingListItemInfo& item : downloading->GetItems()) {
            Tasks().StopTask(item.taskno);
        }
        downloading->SaveList();
        downloading->LoadList();
        ForgetEarlyMessages();
        ForgetRemovedTasksThatEnded();
        ResumeUnfinishedIfAsked();
    }
    if (downloaded != nullptr && downloaded->GetListPath() != GetDownloadedListPath()) {
        downloaded->SaveList();
        downloaded->LoadList();
    }
    ShowDownloadingCount();
    ShowDownloadedCount();
}

// "启动后自动继续未完成的下载": once the member is known, the rows that were transferring
// when the list was last saved continue; rows the user paused and failed ones stay.
void DownloadSection::ResumeUnfinishedIfAsked() {
    DownloadingListUI* downloading = Downloading();
    if (downloading == nullptr || !IsLoggedIn() || !SettingInfo().autoDownForUnfinish) {
        return;
    }
    for (const DownloadingListItemInfo& item : downloading->GetItems()) {
        if (item.resume) {
            Continue(item);
        }
    }
}

bool DownloadSection::IsDownloading(const std::string& cwid) const {
    const DownloadingListUI* downloading = Downloading();
    return !cwid.empty() && downloading != nullptr && downloading->ContainsCourseWare(cwid);
}

// A new download of a course ware or resource replaces its downloaded copy once it is complete:
// until then the copy stays playable, and a download that never completes (removed, failed, or
// quit before it could start) loses nothing. A copy's file goes unless it is the new file.
void DownloadSection::RemoveReplacedDownloads(const DownloadingListItemInfo& finished,
                                              const std::string& finalPath) {
    DownloadedListUI* downloaded = Downloaded();
    if (finished.cwid.empty() || downloaded == nullptr) {
        return;
    }
    bool removedAny = false;
    while (const std::optional<DownloadedListItemInfo> old =
               downloaded->RemoveCourseWare(finished.cwid)) {
        if (old->path != finalPath) {
            RemovePath(old->path);
        }
        removedAny = true;
    }
    if (removedAny) {
        ShowDownloadedCount();
    }
}

void DownloadSection::AddDownloadingItems(const std::vector<DownloadingListItemInfo>& items) {
    DownloadingListUI* list = Downloading();
    if (list == nullptr) {
        return;
    }
    std::vector<DownloadedListItemInfo> finished;
    for (const DownloadingListItemInfo& item : items) {
        // Two starts of the same file share one task: one row shows it.
        if (list->ContainsTask(item.taskno)) {
            continue;
        }
        if (!list->AddItem(item)) {
            continue;
        }
        if (const auto early = m_earlyProgress.find(item.taskno); early != m_earlyProgress.end()) {
            list->RefreshItem(early->second);
            m_earlyProgress.erase(early);
        }
        if (const auto done = m_earlyFinished.find(item.taskno); done != m_earlyFinished.end()) {
            finished.push_back(done->second);
            m_earlyFinished.erase(done);
        }
    }
    ShowDownloadingCount();
    list->SaveList();
    for (const DownloadedListItemInfo& done : finished) {
        CompleteRow(done);
    }
}

void DownloadSection::BeginStarts() {
    ++m_startsUnderWay;
}

void DownloadSection::EndStarts() {
    if (m_startsUnderWay > 0 && --m_startsUnderWay == 0) {
        ForgetEarlyMessages();
    }
}

void DownloadSection::ForgetEarlyMessages() {
    m_earlyProgress.clear();
    m_earlyFinished.clear();
}

// A removed row's task that has left the task manager sends no message any more, except one
// posted just before it left: the entries go in a call queued behind such a message.
void DownloadSection::ForgetRemovedTasksThatEnded() {
    std::vector<std::string> ended;
    for (const std::string& taskNo : m_removedTasks) {
        std::int64_t total = 0;
        std::int64_t local = 0;
        if (!Tasks().GetTaskSizes(taskNo, total, local)) {
            ended.push_back(taskNo);
        }
    }
    if (ended.empty()) {
        return;
    }
    ui_detail::PostGuarded(m_life, [this, ended] {
        for (const std::string& taskNo : ended) {
            m_removedTasks.erase(taskNo);
        }
    });
}

std::size_t DownloadSection::GetKeptTaskCount() const {
    return m_removedTasks.size() + m_earlyProgress.size() + m_earlyFinished.size();
}

std::vector<DownloadedListItemInfo> DownloadSection::GetDownloadedItems() const {
    const DownloadedListUI* list = Downloaded();
    return list ? list->GetItems() : std::vector<DownloadedListItemInfo>{};
}

}  // namespace ts
