/*
 * Builds the answer-sheet squares. AddItem adds a tagged row per question, styles its button by
 * state, and on the first row shows the list with its caption; RemoveAll hides both again.
 * FitHeightToContent turns the row count into a fixed height from the parent's width.
 */
#include "pages/exam/questionlistui.h"

#include <algorithm>

#include "pages/rowfill.h"
#include "toolkit/buttonui.h"
#include "toolkit/paintmanagerui.h"

namespace ts {

namespace {

constexpr const char* kStateImages[] = {
    "file='.\\exam\\subjectnodo_inexam.png'",
    "file='.\\exam\\subjectdone_inexam.png'",
    "file='.\\exam\\subjectright_inexam.png'",
    "file='.\\exam\\subjectwrong_inexam.png'",
};
constexpr int kItemFont = 4;
constexpr DWORD kDoneTextColor = 0xFFFFFFFF;
constexpr DWORD kNotDoneTextColor = 0xFF666666;
constexpr int kFallbackWidth = 736;  // the sheet's width in a window of the default size

}  // namespace

QuestionListUI::QuestionListUI() : RecordListUI(".\\exam\\subjectlistitem.xml") {}

void* QuestionListUI::GetInterface(std::string_view name) {
    if (name == "SubjectList") return this;
    return RecordListUI::GetInterface(name);
}

void QuestionListUI::ShowWithLabel(bool visible) {
    SetVisible(visible);
    const std::string name = GetName();
    // Only lists named with the cdc prefix have a caption: for cdcRadio the label looked up is
    // lblRadio.
    if (GetManager() != nullptr && name.rfind("cdc", 0) == 0) {
        if (CControlUI* label = GetManager()->FindControl("lbl" + name.substr(3))) {
            label->SetVisible(visible);
        }
    }
}

void QuestionListUI::RemoveAll() {
    RecordListUI::RemoveAll();
    ShowWithLabel(false);
}

bool QuestionListUI::AddItem(const exam::SubjectListItemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<exam::SubjectListItemInfo>(item));
    auto* button = row ? static_cast<CButtonUI*>(row->GetInterface("Button")) : nullptr;
    if (button == nullptr) {
        return false;
    }
    // Only the first row shows the list, so later adds leave visibility alone.
    if (GetRowCount() == 1) {
        ShowWithLabel(true);
    }
    // States outside 0 to 3 are clamped so the index stays inside kStateImages; a state of 7 shows
    // the last image and -1 the first.
    const int state = std::clamp(item.state, 0, 3);
    button->SetPadding(RECT{0, 0, 6, 6});
    button->SetBkImage(kStateImages[state]);
    button->SetText(std::to_string(item.seqNo));
    button->SetFont(kItemFont);
    button->SetTextColor(state != exam::kNotDone ? kDoneTextColor : kNotDoneTextColor);
    button->SetToolTip("第" + std::to_string(item.seqNo) + "题");
    return true;
}

void QuestionListUI::FitHeightToContent() {
    const RECT pos = GetParent() != nullptr ? GetParent()->GetPos() : GetPos();
    // A width not above one square, as before layout, falls back to kFallbackWidth: 736 / 46 gives
    // 16 columns, so 20 questions need 2 rows, 92 pixels.
    const int width = pos.right - pos.left > kItemSide ? pos.right - pos.left : kFallbackWidth;
    const int columns = std::max(1, width / kItemSide);
    const int rows = (GetRowCount() + columns - 1) / columns;
    // An empty list still keeps the height of one row.
    SetFixedHeight(std::max(rows, 1) * kItemSide);
}

}  // namespace ts
