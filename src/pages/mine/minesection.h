// MineSection: the personal pages of the main window. The mine page (page 4) holds the
// member's header and one sub-page per entry: personal centre, my courses, my exams, my
// questions, error papers and feedback (the customer centre is the service's web site). The
// play history is page 5, the collections (course wares and exam questions) page 6. Every
// page that lists the member's own things needs a signed-in member.
#pragma once

#include <string>

#include "httpmgr/courserecords.h"
#include "pages/sectionoperation.h"

namespace ts {

class CControlUI;
class SectionHost;

class MineSection {
  public:
    explicit MineSection(SectionHost& host);

    // The member's header; refreshes the member's level-one classifications.
    void ShowMemberHeader(SectionOperation& op);
    void ShowPersonalCenter(SectionOperation& op);
    // The three "my" pages. strArg1, strArg2: the wanted level-one and level-two
    // classifications (else the first ones); strArg1 := the chosen level-one id.
    void ShowMyCourses(SectionOperation& op);
    void ShowMyExams(SectionOperation& op);
    void ShowMyQuestions(SectionOperation& op);
    void ShowErrorPapers(SectionOperation& op);
    // Opens the service's web site; the mine page keeps its sub-page.
    void OpenCustomerCenter(SectionOperation& op);
    void ShowFeedback(SectionOperation& op);
    void ShowHistory(SectionOperation& op);
    void ShowCollectedCourses(SectionOperation& op);
    void ShowCollectedQuestions(SectionOperation& op);

    // Takes the course ware or the question of the sender's row out of the collection and
    // removes the row; says why when the service refuses.
    void UncollectCourse(CControlUI* sender);
    void UncollectQuestion(CControlUI* sender);

    // The member's level-one classifications the "my" pages offer.
    const CourseClassListReply& GetMemberClassify() const { return m_memberClassify; }

  private:
    void ShowMainPage(int page);
    void ShowMinePage(int subPage);
    void ShowCollectPage(int tab);
    void ShowMemberPicture(const std::string& control, const std::string& photo, int size);
    void RefreshMemberClassify();
    std::string FillMyOneLevelBar(const char* barName, const std::string& wantedId);
    void FillMyCourses(const std::string& oneLevelId, const std::string& wantedId);
    void FillMyExams(const std::string& oneLevelId, const std::string& wantedId);
    void FillMyQuestions(const std::string& oneLevelId, const std::string& wantedId);
    void FillQuestionsOf(const std::string& oneLevelId, const std::string& twoLevelId);
    bool CancelCollect(const std::string& id, const char* flag);
    void ShowEmptyState(const char* listName, const char* emptyName);

    SectionHost& m_host;
    CourseClassListReply m_memberClassify;
    std::string m_classifyMember;  // whose classifications m_memberClassify holds
};

}  // namespace ts
