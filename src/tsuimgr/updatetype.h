// UPDATETYPE: what an operation updates. The numbers are fixed: the range of a value decides
// the section handler that receives it (2–5 main, 8–37 home and personal pages, 40–47
// courses, 50–68 exams, 71–79 Q&A, 82–85 download centre).
#pragma once

#include <cstdint>
#include <string>

namespace ts::uimgr {

enum UPDATETYPE : std::int32_t {
    UT_CYCLEIMAGE = 3,
    UT_MAIN_INIT = 4,

    UT_HOMEPAGE_INIT = 8,
    UT_HOMEPAGE_RECOMMENDCOURSE = 9,
    UT_HOMEPAGE_HOTCOURSE = 10,
    UT_HOMEPAGE_MINE_INIT = 12,
    UT_HOMEPAGE_HISTORY_INIT = 13,
    UT_HOMEPAGE_COLLECT_INIT = 14,
    UT_HOMEPAGE_DOWNLOAD_INIT = 15,
    UT_HOMEPAGE_MINE_PERSONALCENTER = 16,
    UT_HOMEPAGE_MINE_MYCOURSE = 17,
    UT_HOMEPAGE_MINE_MYEXAM = 18,
    UT_HOMEPAGE_MINE_MYQUESTION = 19,
    UT_HOMEPAGE_MINE_MYERRORQUESTION = 20,
    UT_HOMEPAGE_MINE_CUSTOMERCENTER = 21,
    UT_HOMEPAGE_MINE_MYOPINION = 22,
    UT_HOMEPAGE_DOWNLOADING = 23,
    UT_HOMEPAGE_DOWNLOADED = 24,
    UT_HOMEPAGE_DOWNLOADINGVIDEO = 25,
    UT_HOMEPAGE_DOWNLOADEDVIDEO = 26,
    UT_HOMEPAGE_OPER_REMOVEDOWNLOADINGITEM = 27,
    UT_HOMEPAGE_OPER_PAUSEDOWNLOADINGITEM = 28,
    UT_HOMEPAGE_OPER_REMOVEDOWNLOADEDITEM = 29,
    UT_HOMEPAGE_OPER_DOWNLOADING_SELECT = 30,
    UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_PAUSE = 31,
    UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_CONTINUE = 32,
    UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_REMOVE = 33,
    UT_HOMEPAGE_OPER_DOWNLOADED_SELECT = 34,
    UT_HOMEPAGE_OPER_DOWNLOADED_SELECT_REMOVE = 35,
    UT_HOMEPAGE_COLLECTCOURSELIST = 36,
    UT_HOMEPAGE_COLLECTQUESTIONLIST = 37,

    UT_COURSE_INIT = 40,
    UT_COURSE_CONTENT = 41,
    UT_COURSE_CLASSLIST = 42,
    UT_COURSE_CLASSDOWNLIST = 43,
    UT_COURSE_CLASSDOWNLIST_SELECT = 44,
    UT_COURSE_DOWNLOADINGVIDEO = 45,
    UT_COURSE_OPER_DOWNLOADINGDOCUMENT = 46,
    UT_COURSE_OPER_DOWNLOADVIDEO = 47,

    UT_EXAM_INIT = 50,
    UT_EXAM_CONTENT = 51,
    UT_EXAM_PAPERLIST = 52,
    UT_EXAM_PAPERINIT = 53,
    UT_EXAM_PAPERSTART = 54,
    UT_EXAM_PAPERRESTART = 55,
    UT_EXAM_PAPERCONTINUE = 56,
    UT_EXAM_PAPERSUBMIT = 57,
    UT_EXAM_PAPERANALYSIS = 58,
    UT_EXAM_PAPERANALYSIS_COLLECT = 59,
    UT_EXAM_PAPERERROR = 60,
    UT_EXAM_QUESTIONINFO = 61,
    UI_EXAM_QUESTIONNEXT = 62,
    UI_EXAM_QUESTIONPREV = 63,
    UI_EXAM_QUESTIONSUBMIT = 64,
    UI_EXAM_QUESTIONCOLLECT = 65,
    UT_EXAM_PAPERINIT_ANALYSIS = 66,
    UI_EXAM_QUESTIONNEXT_ANALYSIS = 67,
    UI_EXAM_QUESTIONPREV_ANALYSIS = 68,

    UT_QUESTION_INIT = 71,
    UT_QUESTION_CONTENT = 72,
    UT_QUESTION_CONTENT_PRIVPAGE = 73,
    UT_QUESTION_CONTENT_NEXTPAGE = 74,
    UT_QUESTION_CONTENT_SEARCH = 75,
    UT_QUESTION_ANSWER = 76,
    UT_QUESTION_SUBMITANSWER = 77,
    UT_QUESTION_POSE = 78,
    UT_QUESTION_SUBMITPOSE = 79,

    UT_DOWNLOAD_INIT = 82,
    UT_DOWNLOAD_CONTENT = 83,
    UT_DOWNLOAD_DOWNITEMLIST = 84,
    UT_DOWNLOAD_OPER_DOWNLOADDOWNITEM = 85,
};

// Whether an operation of a type enters the navigation history.
enum class HistoryRule { Yes, No, ByProducer };

struct UpdateTypeInfo {
    std::int32_t value;
    const char* name;         // the enumerator
    const char* explanation;  // second half of the handler's log line
    HistoryRule history;
};

// The catalogue entry of a type with a handler case; nullptr for the others (2, 5, 11, ...).
const UpdateTypeInfo* FindUpdateTypeInfo(std::int32_t type);

// "UT_HOMEPAGE_INIT : 更新首页初始化界面"; "" for a type without a logged case.
std::string CaseLogLine(std::int32_t type);

// Whether the producers of a type record it in the history (ByProducer reads as yes).
bool IsRecordedByDefault(std::int32_t type);

// Operations that show a page and only read from the service (shown again by themselves
// once it answers); the pages that read local lists only (usable without it).
bool IsReadOnlyPageView(std::int32_t type);
bool IsLocalPage(std::int32_t type);
bool ShowsPage(std::int32_t type);

}  // namespace ts::uimgr
