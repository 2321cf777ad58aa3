// DownloadSection: the download page (page 7 of the main content) and the two download lists:
// page switching, progress and completion messages of the task manager, pause, continue,
// removal and selection of rows, the list files, and what the course pages and the download
// centre need of the lists when they start downloads. UI thread only.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "httpmgr/downloadlistitems.h"
#include "pages/sectionoperation.h"

namespace ts {

class DownloadedListUI;
class DownloadingListUI;
class SectionHost;

class DownloadSection {
  public:
    explicit DownloadSection(SectionHost& host);

    // Page updates, each with the operation's arguments: anyArg1 a list entry or a row's
    // record where one is named, bArg1 the select-all flag.
    void ShowDownloadPage(SectionOperation& op);  // the page with the downloading list in front
    void ShowDownloadingList(SectionOperation& op);
    void ShowDownloadedList(SectionOperation& op);
    void OnProgress(SectionOperation& op);
    void OnFinished(SectionOperation& op);
    void RemoveDownloadingItem(SectionOperation& op);
    void TogglePause(SectionOperation& op);
    void RemoveDownloadedItem(SectionOperation& op);
    void SelectAllDownloading(SectionOperation& op);
    void PauseChecked(SectionOperation& op);
    void ContinueChecked(SectionOperation& op);
    void RemoveCheckedDownloading(SectionOperation& op);
    void SelectAllDownloaded(SectionOperation& op);
    void RemoveCheckedDownloaded(SectionOperation& op);

    // The signed-in member changed (or the window starts): the lists show that member's files.
    // Transfers of the previous member's rows stop; their rows are saved as paused.
    void ReloadLists();

    // For download starts: whether a downloading row has that course-ware id (an empty id has
    // none). Such a start is refused ("资源已下载").
    bool IsDownloading(const std::string& cwid) const;
    // Appends rows for started downloads (skipping task numbers shown already), then updates
    // the counter and saves the downloading list. A downloaded row of the same course ware
    // stays until the new download completes.
    void AddDownloadingItems(const std::vector<DownloadingListItemInfo>& items);

    // A task-loading thread is starting downloads: messages of tasks that have no row yet are
    // kept until its rows come (a small file can finish first). Once no such thread runs, they
    // are dropped: no row can come for them any more.
    void BeginStarts();
    void EndStarts();
    // TEST ONLY: how many task numbers the page still keeps messages or removals for.
    std::size_t GetKeptTaskCount() const;

    std::vector<DownloadedListItemInfo> GetDownloadedItems() const;

  private:
    void ShowPage(int tab);
    DownloadingListUI* Downloading() const;
    DownloadedListUI* Downloaded() const;
    void CompleteRow(const DownloadedListItemInfo& done);
    void Pause(DownloadingListItemInfo item);
    void Continue(DownloadingListItemInfo item);
    void ResumeUnfinishedIfAsked();
    void AddFinishedRow(const DownloadingListItemInfo& from, const DownloadedListItemInfo& done);
    // A download that ended, told to the user.
    void TellFinished(const std::string& name);
    void TellFailed(const std::string& name, const std::string& status);
    void ShowDownloadingCount();
    void ShowDownloadedCount();
    void RemoveReplacedDownloads(const DownloadingListItemInfo& finished,
                                 const std::string& finalPath);
    void ForgetRemovedTasksThatEnded();
    void ForgetEarlyMessages();

    SectionHost& m_host;
    // Task numbers of rows the user removed: their late finished messages delete the file.
    // Kept while the task manager still holds the task.
    std::set<std::string> m_removedTasks;
    // Messages of tasks whose rows are not shown yet, kept while a start is under way.
    std::map<std::string, DownloadingListItemInfo> m_earlyProgress;
    std::map<std::string, DownloadedListItemInfo> m_earlyFinished;
    int m_startsUnderWay = 0;
    // Calls queued for later skip a section that is gone by then.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace ts
