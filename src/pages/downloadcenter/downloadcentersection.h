// DownloadCenterSection: the download centre (page 9): the classification bars, the resource
// types of a classification, the resources of a type, their "more" popups, opening a
// resource that was downloaded, and downloading one (on a task-loading thread).
#pragma once

#include <functional>
#include <string>

#include "pages/downloadcenter/downloadcenteriteminfo.h"
#include "pages/sectionoperation.h"

namespace ts {

class CControlUI;
class DownloadSection;
class SectionHost;
class TaskLink;

class DownloadCenterSection {
  public:
    DownloadCenterSection(SectionHost& host, DownloadSection& downloads);

    // Page updates, each with the operation's arguments.
    void ShowInit(SectionOperation& op);  // the first classifications; strArg1 := chosen id
    // strArg1, strArg2: the wanted one- and two-level classifications; strArg1 := chosen id.
    void ShowContent(SectionOperation& op);
    // The resources of the type in anyArg1 (strArg1: the one-level classification).
    void ShowResources(SectionOperation& op);
    // Task-loading thread: downloads the resource in anyArg1 into the download folder. The
    // window and the other sections are reached through `link` only.
    void DownloadResource(SectionOperation& op, const TaskLink& link);
    // Opens the downloaded file of the resource a row's control carries, if the member may.
    void ViewResource(CControlUI* sender);

    void OpenMoreForDownload(CControlUI* button);
    void OpenMoreForDownloadInMainContent();

  private:
    std::string ShowClassification(const std::string& oneLevelId, const std::string& twoLevelId);
    std::string FillOneLevelBar(const std::string& wantedId);
    // Signed in and allowed to download ("1") or view ("0") it; else says why. `onUi` runs
    // what concerns the window (the boxes, the expired-sign-in check).
    bool MayUse(const DownitemInfo& item, const char* use, const char* deniedText,
                const std::function<void(const std::function<void()>&)>& onUi);

    SectionHost& m_host;
    DownloadSection& m_downloads;
};

}  // namespace ts
