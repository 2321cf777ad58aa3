// QuestionSection: the Q&A section of the main window (page 3): the classification bars, a
// page of ten questions with paging and search, one question with its answers and the answer
// form, the form for a new question, the attachments of both forms, and the "more" popups.
#pragma once

#include <string>
#include <vector>

#include "pages/question/qarules.h"
#include "pages/sectionoperation.h"

namespace ts {

class CControlUI;
class SectionHost;
struct TwoLevelClassifyQuestionPageItemInfo;

class QuestionSection {
  public:
    explicit QuestionSection(SectionHost& host);

    // The list page: strArg1 the wanted one-level id (:= the chosen one), strArg2 the
    // two-level id.
    void ShowInit(SectionOperation& op);
    void ShowContent(SectionOperation& op);
    void ShowPreviousPage(SectionOperation& op);
    void ShowNextPage(SectionOperation& op);
    void Search(SectionOperation& op);
    // One question (anyArg1) with its answers and the answer form.
    void ShowAnswerPage(SectionOperation& op);
    // Sends the typed answer to the question strArg1.
    void SubmitAnswer(SectionOperation& op);
    // The form for a new question of the classification strArg1/strArg2.
    void ShowPosePage(SectionOperation& op);
    void SubmitQuestion(SectionOperation& op);

    // An attachment button: a file chosen and checked, then listed under its form.
    void AddAttachment(qa::AttachmentKind kind, bool forAnswer);
    // A click on a listed attachment: after the user confirms, it leaves the list.
    void RemoveAttachment(CControlUI* row);
    void OpenMoreForQuestion(CControlUI* button);
    void OpenMoreForQuestionInMainContent();

  private:
    enum class Paging { First, Previous, Next, Search };
    // The bar, tabs and banner every page of the section starts with; the chosen one-level id.
    std::string EnterSection(SectionOperation& op, int page, bool banner);
    // Builds the one-level bar the first time, later only reselects it; the chosen id.
    std::string ShowOneLevelBar(const std::string& wantedId);
    void FillListPage(const SectionOperation& op, Paging paging);
    // The two-level bar; the chosen classification ("" name and 0 when strArg2 names none).
    TwoLevelClassifyQuestionPageItemInfo FillTwoLevelBar(const std::string& oneLevelId,
                                                         const std::string& twoLevelId,
                                                         bool& listed);
    std::int32_t CurrentPage(Paging paging, std::int32_t pages);
    void FillAnswerPage(const std::string& questionId);
    void FillPosePage(const std::string& oneLevelId, const std::string& twoLevelId);
    std::vector<std::string> ListedAttachments(const std::string& listName);
    void ClearForm(const char* const* edits, std::size_t count, const std::string& listName);

    SectionHost& m_host;
};

}  // namespace ts
