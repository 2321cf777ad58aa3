/*
 * Fills one row of the question list from a question record: the classification label sized to its
 * text, the title, a solved or open state button and the asker and date. The row is created by the
 * record-list base from the layout file, and the record stays attached to it. Each control is
 * looked up by name inside that row.
 */
#include "pages/question/questioninfoinmaincontentui.h"

#include "pages/rowfill.h"
#include "toolkit/buttonui.h"
#include "toolkit/renderengine.h"

namespace ts {

namespace {

constexpr DWORD kSolvedColor = 0xFF5083E8;
constexpr DWORD kOpenColor = 0xFFFF3344;

}  // namespace

// Rows are built from this layout file.
QuestionInfoInMainContentUI::QuestionInfoInMainContentUI()
    : RecordListUI(".\\question\\questioninfoinmaincontent.xml") {}

void* QuestionInfoInMainContentUI::GetInterface(std::string_view name) {
    // Lets lookups by this interface name find the list; other names go to the base.
    if (name == "QuestionInfoInMainContent") return this;
    return RecordListUI::GetInterface(name);
}

bool QuestionInfoInMainContentUI::AddItem(const QuestionInfoInMainContentItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<QuestionInfoInMainContentItemInfo>(item));
    // If the base did not create a row, nothing is filled and the caller gets false.
    if (row == nullptr) {
        return false;
    }
    if (CControlUI* kind = FindInRow(row, "lblTwoLevelCourseNameInQuestionPage")) {
        SetTextAndTip(kind, item.courseClassName);
        // The label's width follows its text, with 16 as the extra passed to the helper.
        FitWidthToText(kind, 16);
    }
    SetTextAndTip(FindInRow(row, "btnQuestionTitleInQuestionPage"), item.problemTitle);
    if (CControlUI* state = FindInRow(row, "btnQuestionStatusInQuestionPage")) {
        state->SetText(item.problemState ? "已解决" : "未解决");
        // The same colour is used for the text, the hover text and the border, so the state does
        // not change its look under the mouse.
        const DWORD colour = item.problemState ? kSolvedColor : kOpenColor;
        // Only the text colours need the Button interface; the border colour is set on any control
        // found.
        if (auto* button = static_cast<CButtonUI*>(state->GetInterface("Button"))) {
            button->SetTextColor(colour);
            button->SetHotTextColor(colour);
        }
        state->SetBorderColor(colour);
    }
    SetTextAndTip(FindInRow(row, "lblQuestionUserInQuestionPage"), item.createName);
    SetTextAndTip(FindInRow(row, "lblQuestionTimeInQuestionPage"), item.createDate);
    return true;
}

}  // namespace ts
