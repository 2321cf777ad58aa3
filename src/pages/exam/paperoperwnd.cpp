/*
 * Sets up the paper operations popup. The constructor picks the five-button or three-button layout
 * by the paper's result flag. InitWindow lets the base build that layout first, then tags the
 * matching buttons with the shared copy of the paper and shows its name as title and tooltip.
 */
#include "pages/exam/paperoperwnd.h"

#include "toolkit/controlui.h"
#include "toolkit/paintmanagerui.h"

namespace ts {

namespace {

constexpr const char* kFiveButtons[] = {
    "btnViewAnalysizeInExamPage",  "btnMyCollectPaperInExamPage",  "btnMyErrorPaperInExamPage",
    "btnRestartDoPaperInExamPage", "btnContinueDoPaperInExamPage",
};
constexpr const char* kThreeButtons[] = {
    "btnStartDoPaperInExamPage",
    "btnViewAnalysizeInExamPage",
    "btnMyCollectPaperInExamPage",
};

}  // namespace

CPaperOperWnd::CPaperOperWnd(const PaperListItemInfo& paper)
    : CPopupWnd(paper.result ? kFiveOperLayout : kThreeOperLayout),
      m_paper(std::make_shared<PaperListItemInfo>(paper)) {}

void CPaperOperWnd::InitWindow() {
    CPopupWnd::InitWindow();
    const ListItemRecordPtr tag = m_paper;
    auto tagAll = [&](const auto& names) {
        for (const char* name : names) {
            SetRowRecord(m_PaintManager.FindControl(name), tag);
        }
    };
    // This button set must match the layout chosen in the constructor; a name the layout lacks is
    // found as null, and SetRowRecord skips it.
    if (m_paper->result) {
        tagAll(kFiveButtons);
    } else {
        tagAll(kThreeButtons);
    }
    if (CControlUI* title = m_PaintManager.FindControl("lblPaperNameInPaperOper")) {
        title->SetText(m_paper->catalogName);
        title->SetToolTip(m_paper->catalogName);
    }
}

}  // namespace ts
