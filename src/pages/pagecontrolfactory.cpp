#include "pages/pagecontrolfactory.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "commonuimgr/htmlui.h"
#include "pages/classifycoursehomepageui.h"
#include "pages/course/coursevideoui.h"
#include "pages/course/downloadvideolistui.h"
#include "pages/course/subjectlistui.h"
#include "pages/course/twolevelclassifycoursepageui.h"
#include "pages/download/downloadedlistui.h"
#include "pages/download/downloadinglistui.h"
#include "pages/downloadcenter/downitemlistui.h"
#include "pages/downloadcenter/downtypelistui.h"
#include "pages/downloadcenter/twolevelclassifydownloadcenterpageui.h"
#include "pages/hotcoursehomepageui.h"
#include "pages/hotcourseui.h"
#include "pages/recommendcoursehomepageui.h"
#include "pages/recommendcourseui.h"
#include "toolkit/webbrowserui.h"

namespace ts {

namespace {

using Creator = CControlUI* (*)();

struct TagEntry {
    const char* tag;  // lower case
    Creator create;   // nullptr: the class arrives with its section
};

template <class T>
CControlUI* Make() {
    return new T;
}

const TagEntry kTags[] = {
    {"downloadinglist", &Make<DownloadingListUI>},
    {"downloadedlist", &Make<DownloadedListUI>},
    {"courselistforhistory", nullptr},
    {"courselistforcollect", nullptr},
    {"questionlistforcollect", nullptr},
    {"classifycoursehomepage", &Make<ClassifyCourseHomepageUI>},
    {"recommendcoursehomepage", &Make<RecommendCourseHomepageUI>},
    {"hotcoursehomepage", &Make<HotCourseHomepageUI>},
    {"recommendcourse", &Make<RecommendCourseUI>},
    {"hotcourse", &Make<HotCourseUI>},
    {"onelevelclassifymycoursepage", nullptr},
    {"twolevelclassifymycoursepage", nullptr},
    {"mycourseinfoinmaincontent", nullptr},  // MySubjectListUI
    {"onelevelclassifymyexampage", nullptr},
    {"twolevelclassifymyexampage", nullptr},
    {"myexaminfoinmaincontent", nullptr},
    {"onelevelclassifymyquestionpage", nullptr},
    {"twolevelclassifymyquestionpage", nullptr},
    {"myquestioninfoinmaincontent", nullptr},
    {"myerrorpaperlist", nullptr},
    {"twolevelclassifycoursepage", &Make<TwoLevelClassifyCoursePageUI>},
    {"courseinfoinmaincontent", &Make<SubjectListUI>},
    {"coursevideo", &Make<CourseVideoUI>},
    {"downloadvideolist", &Make<DownloadVideoListUI>},
    {"twolevelclassifyexampage", nullptr},
    {"examinfoinmaincontent", nullptr},
    {"paperlist", nullptr},
    {"subjectlist", nullptr},  // QuestionListUI
    {"radioquestion", nullptr},
    {"checkquestion", nullptr},
    {"answerquestion", nullptr},
    {"judgequestion", nullptr},
    {"radioquestionanalysis", nullptr},
    {"checkquestionanalysis", nullptr},
    {"answerquestionanalysis", nullptr},
    {"judgequestionanalysis", nullptr},
    {"wkewebkit", &Make<CWebBrowserUI>},  // the web view
    {"twolevelclassifyquestionpage", nullptr},
    {"questioninfoinmaincontent", nullptr},
    {"historyanswerlist", nullptr},
    {"html", &Make<CHtmlUI>},
    {"twolevelclassifydownloadcenterpage", &Make<TwoLevelClassifyDownloadCenterPageUI>},
    {"downtypelist", &Make<DowntypeListUI>},
    {"downitemlist", &Make<DownitemListUI>},
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const TagEntry* Find(const std::string& tag) {
    const std::string lower = Lower(tag);
    const auto it = std::find_if(std::begin(kTags), std::end(kTags),
                                 [&](const TagEntry& e) { return lower == e.tag; });
    return it == std::end(kTags) ? nullptr : &*it;
}

}  // namespace

bool IsPageControlTag(const std::string& tag) {
    return Find(tag) != nullptr;
}

CControlUI* CreatePageControl(const std::string& tag) {
    const TagEntry* entry = Find(tag);
    return entry != nullptr && entry->create != nullptr ? entry->create() : nullptr;
}

}  // namespace ts
