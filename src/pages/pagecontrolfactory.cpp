/*
 * Maps the page layouts' custom element tags to the functions that create their controls. Find
 * lowercases the incoming tag and scans kTags in order for an exact match. IsPageControlTag only
 * asks whether an entry exists. CreatePageControl also needs the entry's creator, so a tag can be
 * recognised and still create nothing. Each creator returns a new control, and the caller owns it.
 */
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
#include "pages/exam/examinfoinmaincontentui.h"
#include "pages/exam/optionlistui.h"
#include "pages/exam/paperlistui.h"
#include "pages/exam/questionlistui.h"
#include "pages/exam/questionpageui.h"
#include "pages/exam/twolevelclassifyexampageui.h"
#include "pages/hotcoursehomepageui.h"
#include "pages/mine/courselistforcollectui.h"
#include "pages/mine/courselistforhistoryui.h"
#include "pages/mine/myerrorpaperlistui.h"
#include "pages/mine/myexaminfoinmaincontentui.h"
#include "pages/mine/myquestioninfoinmaincontentui.h"
#include "pages/mine/mysubjectlistui.h"
#include "pages/mine/onelevelclassifymycoursepageui.h"
#include "pages/mine/onelevelclassifymyexampageui.h"
#include "pages/mine/onelevelclassifymyquestionpageui.h"
#include "pages/mine/questionlistforcollectui.h"
#include "pages/mine/twolevelclassifymycoursepageui.h"
#include "pages/mine/twolevelclassifymyexampageui.h"
#include "pages/mine/twolevelclassifymyquestionpageui.h"
#include "pages/question/historyanswerlistui.h"
#include "pages/question/questioninfoinmaincontentui.h"
#include "pages/question/twolevelclassifyquestionpageui.h"
#include "pages/hotcourseui.h"
#include "pages/recommendcoursehomepageui.h"
#include "pages/recommendcourseui.h"
#include "toolkit/webbrowserui.h"

namespace ts {

namespace {

using Creator = CControlUI* (*)();

// One row of the tag table: the name the layouts use, and how to build its control.
struct TagEntry {
    // Only the incoming tag is lowercased, so an entry written with any capital letter would never
    // match.
    const char* tag;  // lower case
    Creator create;   // nullptr: the class arrives with its section
};

// A creator for any control that needs no constructor arguments. It matches Creator, so it can sit
// directly in the table.
template <class T>
CControlUI* Make() {
    return new T;
}

// The choice-question tags share OptionListUI and differ only in the question type passed here.
CControlUI* Options(exam::QuestionType type) {
    return new OptionListUI(type);
}

// The answer and analysis tags share QuestionPageUI and differ only in the element name passed
// here.
CControlUI* Page(const char* element) {
    return new QuestionPageUI(element);
}

// The table is scanned from the top and the first equal entry wins. Matching is whole-string, so
// "recommendcourse" and "recommendcoursehomepage" never shadow each other. The lambdas capture
// nothing, so they convert to plain Creator pointers.
const TagEntry kTags[] = {
    {"downloadinglist", &Make<DownloadingListUI>},
    {"downloadedlist", &Make<DownloadedListUI>},
    {"courselistforhistory", &Make<CourseListForHistoryUI>},
    {"courselistforcollect", &Make<CourseListForCollectUI>},
    {"questionlistforcollect", &Make<QuestionListForCollectUI>},
    {"classifycoursehomepage", &Make<ClassifyCourseHomepageUI>},
    {"recommendcoursehomepage", &Make<RecommendCourseHomepageUI>},
    {"hotcoursehomepage", &Make<HotCourseHomepageUI>},
    {"recommendcourse", &Make<RecommendCourseUI>},
    {"hotcourse", &Make<HotCourseUI>},
    {"onelevelclassifymycoursepage", &Make<OneLevelClassifyMyCoursePageUI>},
    {"twolevelclassifymycoursepage", &Make<TwoLevelClassifyMyCoursePageUI>},
    {"mycourseinfoinmaincontent", &Make<MySubjectListUI>},
    {"onelevelclassifymyexampage", &Make<OneLevelClassifyMyExamPageUI>},
    {"twolevelclassifymyexampage", &Make<TwoLevelClassifyMyExamPageUI>},
    {"myexaminfoinmaincontent", &Make<MyExamInfoInMainContentUI>},
    {"onelevelclassifymyquestionpage", &Make<OneLevelClassifyMyQuestionPageUI>},
    {"twolevelclassifymyquestionpage", &Make<TwoLevelClassifyMyQuestionPageUI>},
    {"myquestioninfoinmaincontent", &Make<MyQuestionInfoInMainContentUI>},
    {"myerrorpaperlist", &Make<MyErrorPaperListUI>},
    {"twolevelclassifycoursepage", &Make<TwoLevelClassifyCoursePageUI>},
    {"courseinfoinmaincontent", &Make<SubjectListUI>},
    {"coursevideo", &Make<CourseVideoUI>},
    {"downloadvideolist", &Make<DownloadVideoListUI>},
    {"twolevelclassifyexampage", &Make<TwoLevelClassifyExamPageUI>},
    {"examinfoinmaincontent", &Make<ExamInfoInMainContentUI>},
    {"paperlist", &Make<PaperListUI>},
    {"subjectlist", &Make<QuestionListUI>},
    {"radioquestion", [] { return Options(exam::kSingleChoice); }},
    {"checkquestion", [] { return Options(exam::kMultipleChoice); }},
    {"answerquestion", [] { return Page("AnswerQuestion"); }},
    {"judgequestion", [] { return Options(exam::kTrueFalse); }},
    {"radioquestionanalysis", [] { return Page("RadioQuestionAnalysis"); }},
    {"checkquestionanalysis", [] { return Page("CheckQuestionAnalysis"); }},
    {"answerquestionanalysis", [] { return Page("AnswerQuestionAnalysis"); }},
    {"judgequestionanalysis", [] { return Page("JudgeQuestionAnalysis"); }},
    {"wkewebkit", &Make<CWebBrowserUI>},  // the web view
    {"twolevelclassifyquestionpage", &Make<TwoLevelClassifyQuestionPageUI>},
    {"questioninfoinmaincontent", &Make<QuestionInfoInMainContentUI>},
    {"historyanswerlist", &Make<HistoryAnswerListUI>},
    {"html", &Make<CHtmlUI>},
    {"twolevelclassifydownloadcenterpage", &Make<TwoLevelClassifyDownloadCenterPageUI>},
    {"downtypelist", &Make<DowntypeListUI>},
    {"downitemlist", &Make<DownitemListUI>},
};

// Each byte goes to tolower as an unsigned char, so bytes above 127 do not become negative
// arguments. Only letters the current locale knows change.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Example: "RadioQuestion" becomes "radioquestion", which matches the entry that builds an
// OptionListUI for single choice. The result points into the static table and stays valid, and it
// is nullptr for an unknown tag.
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
    // An unknown tag, or one whose creator is nullptr, yields nullptr.
    return entry != nullptr && entry->create != nullptr ? entry->create() : nullptr;
}

}  // namespace ts
