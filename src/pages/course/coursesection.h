// CourseSection: the course section of the main window (page 1): the classification bars,
// the subject list, a course's video tiles and download list, the "more" popups, and the three
// ways of starting downloads (the ticked videos and a handout on a task-loading thread, one
// video on the UI thread). Started downloads become rows of the download page.
#pragma once

#include <optional>
#include <string>

#include "httpmgr/downloadlistitems.h"

#include "pages/course/courseiteminfo.h"
#include "pages/sectionoperation.h"

namespace ts {

class CControlUI;
class DownloadSection;
class SectionHost;
class TaskLink;

class CourseSection {
  public:
    CourseSection(SectionHost& host, DownloadSection& downloads);

    // Page updates, each with the operation's arguments.
    void ShowInit(SectionOperation& op);  // the first classifications; strArg1 := chosen id
    // strArg1, strArg2: the wanted one- and two-level classifications; strArg1 := chosen id.
    void ShowContent(SectionOperation& op);
    // A course's tiles, or its download list: anyArg1 the course, anyArg2 the record its tabs
    // and handout button carry, strArg1 the one-level classification.
    void ShowVideos(SectionOperation& op);
    void ShowDownloadList(SectionOperation& op);
    void SelectAllVideos(SectionOperation& op);  // bArg1: tick or clear
    // Before the ticked videos are started: the download page will show them downloading.
    void PrepareCheckedVideos(SectionOperation& op);
    // UI thread: one video of the tiles (strArg1 its id, strArg2 its name, anyArg1 the tile).
    void DownloadOneVideo(SectionOperation& op);

    // Task-loading thread: the ticked rows of the download list. The window and the other
    // sections are reached through `link` only.
    void DownloadCheckedVideos(SectionOperation& op, const TaskLink& link);
    // Task-loading thread: the handout of the course in anyArg1.
    void DownloadHandout(SectionOperation& op, const TaskLink& link);

    // Collects the course ware of the sender's tag, or uncollects it when it is collected;
    // the tile's button and "cbcCourseVideo" show the new state.
    void CollectCourse(CControlUI* sender);

    void OpenMoreForCourse(CControlUI* button);
    void OpenMoreForCourseInMainContent();

  private:
    std::string ShowClassification(const std::string& oneLevelId, const std::string& twoLevelId);
    void ShowCourseVideos(const SectionOperation& op, bool downloadTab);
    std::string FillOneLevelBar(const std::string& wantedId);
    void FillTwoLevelBarAndSubjects(const std::string& oneLevelId, const std::string& wantedId);
    // Task-loading thread: whether a downloading row has the course ware (true also when the
    // window is gone), and the warning box.
    bool IsDownloading(const TaskLink& link, const std::string& cwid);
    void Warn(const TaskLink& link, const std::string& text);

    SectionHost& m_host;
    DownloadSection& m_downloads;
};

}  // namespace ts
