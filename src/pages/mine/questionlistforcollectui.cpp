/*
 * Fills the collected-question list. Each row owns a copy of the exam item and shows the item's
 * title as parsed rich content. The row's height follows the laid-out title. RemoveItem finds a
 * row by record identity and drops it. HtmlRowBuilder is set as the row callback when the list is
 * constructed.
 */
#include "pages/mine/questionlistforcollectui.h"

#include <algorithm>

#include "commonuimgr/htmlui.h"
#include "pages/htmlrowbuilder.h"

namespace ts {

namespace {

constexpr const char* kTitleLayout = ".\\homepage\\htmltextforcollect.xml";
constexpr int kRowInset = 24;  // the row's inset above and below the title
constexpr int kMinRowHeight = 64;

// The title's text blocks in the collect page's layout; the general text layout when that
// one cannot be built.
void ShowTitle(CHtmlUI& html, const std::string& title) {
    // At most two passes. The first uses the collect page's layout. The second runs only when the
    // first parsed text blocks but showed none. Each pass resets the control, so nothing from the
    // first pass stays.
    for (const char* layout : {kTitleLayout, ""}) {
        html.Reset();
        html.SetLayoutFiles(layout, "", "", "");
        html.SetContent(title);
        html.Parse();
        html.ShowBlocks(kHtmlTextBlocks);
        if (html.GetCount() > 0 || html.GetBlocks().texts.empty()) {
            break;
        }
    }
    // The control is fixed to the height of whichever pass ended the loop.
    html.SetFixedHeight(html.GetTotalHeight());
}

}  // namespace

QuestionListForCollectUI::QuestionListForCollectUI()
    : RecordListUI(".\\homepage\\questionlistforcollect.xml") {
    SetRowCallback(&HtmlRowBuilder::Instance());
}

void* QuestionListForCollectUI::GetInterface(std::string_view name) {
    if (name == "QuestionListForCollect") return this;
    return RecordListUI::GetInterface(name);
}

bool QuestionListForCollectUI::AddItem(const exam::SubjectListItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<exam::SubjectListItemInfo>(item));
    CControlUI* control = FindInRow(row, "htmlQuestionTitleInCollectPage");
    if (auto* html = control ? static_cast<CHtmlUI*>(control->GetInterface("Html")) : nullptr) {
        ShowTitle(*html, item.title);
        // Example: a title 30 high gives 30 + 24 = 54, which is raised to the 64 minimum; a title
        // 80 high gives 104. The height is only set when the row has an Html cell.
        row->SetFixedHeight(std::max(kMinRowHeight, html->GetTotalHeight() + kRowInset));
    }
    return row != nullptr;
}

// A linear scan that compares the record pointers, so only the row holding that exact record
// object matches. If several rows held it, only the first would be removed.
bool QuestionListForCollectUI::RemoveItem(const ListItemRecordPtr& record) {
    for (int i = 0; i < GetRowCount(); ++i) {
        if (GetRowRecord(GetItemAt(i)) == record) {
            RemoveRecordRow(i);
            return true;
        }
    }
    return false;
}

}  // namespace ts
