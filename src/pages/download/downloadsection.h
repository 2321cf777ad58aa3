// DownloadSection: the download page (page 7 of the main content) and the two download lists:
// page switching, progress and completion messages of the task manager, pause, continue,
// removal and selection of rows, the list files, and what the course pages and the download
// centre need of the lists when they start downloads. UI thread only.
#pragma once

#include <map>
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

    // For download starts. Passes for an empty id; a downloaded row of the id is removed with
    // its file (the item is downloaded again); fails when a downloading row has the id.
    bool CheckAgainstLists(const std::string& cwid);
    // Appends rows for started downloads (skipping task numbers shown already), then updates
    // the counter and saves the downloading list.
    void AddDownloadingItems(const std::vector<DownloadingListItemInfo>& items);

    std::vector<DownloadedListItemInfo> GetDownloadedItems() const;

  private:
    void ShowPage(int tab);
    DownloadingListUI* Downloading() const;
    DownloadedListUI* Downloaded() const;
    void CompleteRow(const DownloadedListItemInfo& done);
    void Pause(DownloadingListItemInfo item);
    void Continue(DownloadingListItemInfo item);
    void CompleteWithoutTransfer(const DownloadingListItemInfo& item);
    void AddFinishedRow(const DownloadingListItemInfo& from, const DownloadedListItemInfo& done);
    void ShowDownloadingCount();
    void ShowDownloadedCount();

    SectionHost& m_host;
    // Task numbers of rows the user removed: their late finished messages delete the file.
    std::set<std::string> m_removedTasks;
    // Messages of tasks whose rows are not shown yet: a small file can finish before the
    // thread that started it has added its row. Applied when the row comes.
    std::map<std::string, DownloadingListItemInfo> m_earlyProgress;
    std::map<std::string, DownloadedListItemInfo> m_earlyFinished;
};

}  // namespace ts
