/*
 * Fills the rows of the paper list: each paper becomes a record row, and its name, five star
 * images, done-over-total text, progress bar and activation label are set from the item.
 * AddRecordRow builds the row and tags it with a copy of the item. Each later lookup by control
 * name skips quietly when the row layout lacks that control, so only a failed row build returns
 * false.
 */
#include "pages/exam/paperlistui.h"

#include "pages/exam/examrules.h"
#include "pages/rowfill.h"
#include "toolkit/labelui.h"
#include "toolkit/progressui.h"

namespace ts {

namespace {

// Indexed by star number minus one, so star k is lit when starLevel is at least k; a level of 3
// lights the first three stars and dims the last two.
constexpr const char* kStars[] = {
    "lblPaperListItemStarOneInExamPage", "lblPaperListItemStarTwoInExamPage",
    "lblPaperListItemStarThrInExamPage", "lblPaperListItemStarForInExamPage",
    "lblPaperListItemStarFivInExamPage",
};
constexpr DWORD kActiveColor = 0xFF333333;
constexpr DWORD kInactiveColor = 0xFFF12C1D;

}  // namespace

PaperListUI::PaperListUI() : RecordListUI(".\\exam\\paperlist.xml") {}

void* PaperListUI::GetInterface(std::string_view name) {
    if (name == "PaperList") return this;
    return RecordListUI::GetInterface(name);
}

bool PaperListUI::AddItem(const PaperListItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<PaperListItemInfo>(item));
    if (row == nullptr) {
        return false;
    }
    SetTextAndTip(FindInRow(row, "btnPaperListItemNameInExamPage"), item.catalogName);
    for (int k = 1; k <= 5; ++k) {
        if (CControlUI* star = FindInRow(row, kStars[k - 1])) {
            star->SetBkImage(item.starLevel >= k ? "file='.\\exam\\star_yes_inexam.png'"
                                                 : "file='.\\exam\\star_no_inexam.png'");
        }
    }
    if (CControlUI* finish = FindInRow(row, "lblPaperListItemFinishInExamPage")) {
        finish->SetText("完成: " + std::to_string(item.didCount) + "/" +
                        std::to_string(item.count));
    }
    if (CControlUI* bar = FindInRow(row, "prgPaperListItemFinishInExamPage")) {
        if (auto* progress = static_cast<CProgressUI*>(bar->GetInterface("Progress"))) {
            // PaperProgress turns didCount and count into the bar's value, and the bar is set only
            // when the control answers to Progress.
            progress->SetValue(exam::PaperProgress(item.didCount, item.count));
        }
    }
    if (CControlUI* state = FindInRow(row, "lblPaperListItemActiveStatusInExamPage")) {
        // The same result flag picks both the text and the colour: a started paper gets the dark
        // colour, any other the red one.
        state->SetText(item.result ? "已激活" : "未激活");
        if (auto* label = static_cast<CLabelUI*>(state->GetInterface("Label"))) {
            label->SetTextColor(item.result ? kActiveColor : kInactiveColor);
        }
    }
    return true;
}

}  // namespace ts
