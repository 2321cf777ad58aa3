// DownloadCenterSection: the download centre (page 9): the classification bars, the resource
// types of a classification, the resources of a type, their "more" popups, opening a
// resource that was downloaded, and downloading one (on a task-loading thread).
#pragma once

#include <string>

#include "pages/downloadcenter/downloadcenteriteminfo.h"

namespace ts {

class CControlUI;
class DownloadSection;
class SectionHost;

class DownloadCenterSection {
  public:
    DownloadCenterSection(SectionHost& host, DownloadSection& downloads);

    // The types of the wanted (else the first) classification; returns the chosen one-level id.
    std::string ShowClassification(const std::string& oneLevelId, const std::string& twoLevelId);
    // The resources of one type.
    void ShowResources(const std::string& oneLevelId, const DowntypeInfo& type);
    // Task-loading thread: downloads a resource into the download folder.
    void DownloadResource(const DownitemInfo& item);
    // Opens the downloaded file of a resource the member may see.
    void ViewResource(const DownitemInfo& item);

    void OpenMoreForDownload(CControlUI* button);
    void OpenMoreForDownloadInMainContent();

  private:
    std::string FillOneLevelBar(const std::string& wantedId);

    SectionHost& m_host;
    DownloadSection& m_downloads;
};

}  // namespace ts
