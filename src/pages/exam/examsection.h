// ExamSection: the exam section's pages that lead to a paper (page 2 of the main window): the
// classification bars, the exam entries of a two-level classification, the papers of an entry,
// the "more" popups and the paper operation popup. The paper itself is ExamEngine's.
#pragma once

#include <string>

#include "pages/sectionoperation.h"

namespace ts {

class CControlUI;
class SectionHost;

class ExamSection {
  public:
    // The exam pages' index in the window's tabSubCaption and tabMainContent.
    static constexpr int kTabPage = 2;

    explicit ExamSection(SectionHost& host);

    // The first classifications; strArg1 := the chosen one-level id.
    void ShowInit(SectionOperation& op);
    // strArg1, strArg2: the wanted one- and two-level classifications; strArg1 := chosen id.
    // Nothing without either.
    void ShowContent(SectionOperation& op);
    // The papers of the exam entry in anyArg1.
    void ShowPaperList(SectionOperation& op);

    // The operations of the paper a row control carries, when the member may take it.
    void OpenPaperOperation(CControlUI* sender);
    void OpenMoreForExam(CControlUI* button);
    void OpenMoreForExamInMainContent();

  private:
    std::string ShowClassification(const std::string& oneLevelId, const std::string& twoLevelId);
    void FillExamEntries(const std::string& oneLevelId, const std::string& twoLevelId);

    SectionHost& m_host;
};

}  // namespace ts
