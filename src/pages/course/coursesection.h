// CourseSection: the course section of the main window (page 1): the classification bars,
// the subject list, a course's video tiles and download list, the "more" popups, and the three
// ways of starting downloads (the ticked videos and a handout on a task-loading thread, one
// video on the UI thread). Started downloads become rows of the download page.
#pragma once

#include <string>

#include "pages/course/courseiteminfo.h"

namespace ts {

class CControlUI;
class DownloadSection;
class SectionHost;

class CourseSection {
  public:
    CourseSection(SectionHost& host, DownloadSection& downloads);

    // The section with the wanted (else the first) one-level classification and the wanted
    // two-level one; returns the chosen one-level id.
    std::string ShowClassification(const std::string& oneLevelId, const std::string& twoLevelId);
    // A course's video page: the tiles (all-videos tab) or the download list.
    void ShowCourseVideos(const std::string& oneLevelId, const SubjectListItemInfo& subject,
                          const SubjectListItemInfo& further, bool downloadTab);
    void SelectAllVideos(bool select);

    // Task-loading thread: downloads the ticked rows of the download list.
    void DownloadCheckedVideos();
    // Task-loading thread: downloads the handout of a course.
    void DownloadHandout(const SubjectListItemInfo& course);
    // UI thread: downloads one video of the tiles.
    void DownloadOneVideo(const std::string& cwid, const std::string& name,
                          const CourseVideoItemInfo& tile);

    void OpenMoreForCourse(CControlUI* button);
    void OpenMoreForCourseInMainContent();

  private:
    std::string FillOneLevelBar(const std::string& wantedId);
    void FillTwoLevelBarAndSubjects(const std::string& oneLevelId, const std::string& wantedId);
    void ShowVideoTiles(const std::string& oneLevelId, const SubjectListItemInfo& subject,
                        const std::string& memberId);
    bool CheckAgainstLists(const std::string& cwid);

    SectionHost& m_host;
    DownloadSection& m_downloads;
};

}  // namespace ts
