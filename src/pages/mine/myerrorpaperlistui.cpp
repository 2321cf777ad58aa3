/*
 * Builds the rows of the error paper list from its own row layout. AddItem turns one
 * ErrorCatalogItem into a PaperListItemInfo record holding the catalogue id, paper id and name. It
 * then fills the row's name, two wrong-answer counts and creation time.
 */
#include "pages/mine/myerrorpaperlistui.h"

#include "pages/rowfill.h"

namespace ts {

namespace {

std::string CountText(const char* kind, std::int32_t count) {
    // For example, kind "X" and count 4 give "X: {c #F12C1D}4{/c}", with only the count inside the
    // colour markup.
    return std::string(kind) + ": {c #F12C1D}" + std::to_string(count) + "{/c}";
}

}  // namespace

MyErrorPaperListUI::MyErrorPaperListUI() : RecordListUI(".\\homepage\\myerrorpaperlist.xml") {}

void* MyErrorPaperListUI::GetInterface(std::string_view name) {
    if (name == "MyErrorPaperList") return this;
    return RecordListUI::GetInterface(name);
}

bool MyErrorPaperListUI::AddItem(const ErrorCatalogItem& item) {
    auto paper = std::make_shared<PaperListItemInfo>();
    paper->catalogId = item.id;
    paper->paperListId = item.paperId;
    paper->catalogName = item.catalogName;
    // The record's fields are set before the row is created, so the row carries them from the
    // start.
    CControlUI* row = AddRecordRow(paper);
    const std::string& name = item.catalogName;
    SetTextAndTip(FindInRow(row, "btnCatalogNameInMyErrorPaparList"), name);
    // Both count fields use the catalogue name as their tip, not their own text.
    SetTextAndTip(FindInRow(row, "lblCheckOneInMyErrorPaparList"),
                  CountText("单选题", item.checkOne), name);
    SetTextAndTip(FindInRow(row, "lblCheckManyInMyErrorPaparList"),
                  CountText("多选题", item.checkMany), name);
    SetTextAndTip(FindInRow(row, "lblCreateTimeInMyErrorPaparList"), item.createTime);
    // True only when a row was created; the fills above are attempted either way.
    return row != nullptr;
}

}  // namespace ts
