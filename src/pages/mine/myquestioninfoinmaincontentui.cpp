/*
 * Fills the member's question rows: AddItem creates a row that owns a copy of the item, then sets
 * the kind, title, state, author and date cells. The state button's text and colours come from
 * ShowState. Each cell's tooltip is the question title.
 */
#include "pages/mine/myquestioninfoinmaincontentui.h"

#include "pages/rowfill.h"
#include "toolkit/buttonui.h"

namespace ts {

namespace {

// The answered state in the Q&A list's colours.
constexpr DWORD kSolvedColor = 0xFF5083E8;
constexpr DWORD kOpenColor = 0xFFFF3344;

// Does nothing unless the control exists and answers to the "Button" interface. The text, normal
// colour, hot colour and border colour all follow `solved`, so hovering over the button keeps its
// state colour.
void ShowState(CControlUI* control, bool solved) {
    auto* button = control ? static_cast<CButtonUI*>(control->GetInterface("Button")) : nullptr;
    if (button == nullptr) {
        return;
    }
    const DWORD colour = solved ? kSolvedColor : kOpenColor;
    button->SetText(solved ? "已解决" : "未解决");
    button->SetTextColor(colour);
    button->SetHotTextColor(colour);
    button->SetBorderColor(colour);
}

}  // namespace

MyQuestionInfoInMainContentUI::MyQuestionInfoInMainContentUI()
    : RecordListUI(".\\homepage\\myquestioninfoinmaincontent.xml") {}

void* MyQuestionInfoInMainContentUI::GetInterface(std::string_view name) {
    if (name == "MyQuestionInfoInMainContent") return this;
    return RecordListUI::GetInterface(name);
}

// Returns false, and fills nothing, when no row could be created.
bool MyQuestionInfoInMainContentUI::AddItem(const QuestionInfoInMainContentItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<QuestionInfoInMainContentItemInfo>(item));
    if (row == nullptr) {
        return false;
    }
    // Every part of the row names the question it stands for.
    const std::string& title = item.problemTitle;
    // The course kind label is only filled and resized when the row has it. FitWidthToText runs
    // after the text is set, so the width matches the new text.
    if (CControlUI* kind = FindInRow(row, "lblTwoLevelCourseNameInMyQuestionPage")) {
        SetTextAndTip(kind, item.courseClassName, title);
        FitWidthToText(kind, 16);
    }
    SetTextAndTip(FindInRow(row, "btnMyQuestionTitleInMyQuestionPage"), title);
    // The state cell is looked up once because it is used twice. ShowState sets the text and
    // colours, and the tooltip is set here because ShowState does not set it.
    CControlUI* state = FindInRow(row, "btnMyQuestionStatusInMyQuestionPage");
    ShowState(state, item.problemState);
    if (state != nullptr) {
        state->SetToolTip(title);
    }
    SetTextAndTip(FindInRow(row, "lblMyQuestionUserInMyQuestionPage"), item.createName, title);
    SetTextAndTip(FindInRow(row, "lblMyQuestionTimeInMyQuestionPage"), item.createDate, title);
    return true;
}

}  // namespace ts
