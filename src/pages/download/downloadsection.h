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

namespace ts {

class DownloadedListUI;
class DownloadingListUI;
class SectionHost;

class DownloadSection {
  public:
    explicit DownloadSection(SectionHost& host);

    // Page updates.
    void ShowDownloadPage();  // the page with the downloading list in front
    void ShowDownloadingList();
    void ShowDownloadedList();
    void OnProgress(const DownloadingListItemInfo& item);
    void OnFinished(const DownloadedListItemInfo& item);
    void RemoveDownloadingItem(const DownloadingListItemInfo& item);
    void TogglePause(const DownloadingListItemInfo& item);
    void RemoveDownloadedItem(const DownloadedListItemInfo& item);
    void SelectAllDownloading(bool select);
    void PauseChecked();
    void ContinueChecked();
    void RemoveCheckedDownloading();
    void SelectAllDownloaded(bool select);
    void RemoveCheckedDownloaded();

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
    int GetDownloadingCount() const;

  private:
    void ShowPage(int tab);
    DownloadingListUI* Downloading() const;
    DownloadedListUI* Downloaded() const;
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
