/*
 * Fills the answer history list. Each AddItem call adds a row that owns a copy of the answer,
 * fills its rich content through FillAnswerHtml, and fixes the row to the content height plus 38.
 * The row height is added to a running total. RemoveAll resets that total, so it always covers
 * only the rows added since the list was last emptied.
 */
#include "pages/question/historyanswerlistui.h"

#include "commonuimgr/htmlui.h"
#include "pages/htmlrowbuilder.h"
#include "pages/question/qalayouts.h"
#include "pages/question/qarules.h"
#include "pages/rowfill.h"

namespace ts {

namespace {

constexpr int kRowExtraHeight = 38;  // the name line and the gaps around the content

}  // namespace

HistoryAnswerListUI::HistoryAnswerListUI() : RecordListUI(".\\question\\historyanswerlist.xml") {
    SetRowCallback(&HtmlRowBuilder::Instance());
}

void* HistoryAnswerListUI::GetInterface(std::string_view name) {
    if (name == "HistoryAnswerList") return this;
    return RecordListUI::GetInterface(name);
}

void HistoryAnswerListUI::RemoveAll() {
    RecordListUI::RemoveAll();
    // The base list is emptied first, then the total is zeroed, so the two stay in step.
    m_runningHeight = 0;
}

bool HistoryAnswerListUI::AddItem(const HistoryAnswerItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<HistoryAnswerItemInfo>(item));
    if (row == nullptr) {
        return false;
    }
    int contentHeight = 0;
    if (CControlUI* found = FindInRow(row, "htmlHistoryAnswerInfoForAnswerInQuestionPage")) {
        if (auto* html = static_cast<CHtmlUI*>(found->GetInterface("Html"))) {
            // false: the attachment types are judged by the answer rules, not the question rules.
            FillAnswerHtml(*html, item.answerContent, item.adjuncts, false);
            // Stays 0 when the row has no Html cell, so such a row is 38 high.
            contentHeight = html->GetTotalHeight();
            html->SetFixedHeight(contentHeight);
        }
    }
    const int height = contentHeight + kRowExtraHeight;
    row->SetFixedHeight(height);
    // Example: content 100 high gives a row of 138. A second row with content 62 brings the total
    // to 138 + 100 = 238.
    m_runningHeight += height;
    SetTextAndTip(FindInRow(row, "lblAnswerUserForAnswerInQuestionPage"), item.createName);
    SetTextAndTip(FindInRow(row, "lblAnswerTimeForAnswerInQuestionPage"), item.createDate);
    return true;
}

}  // namespace ts
