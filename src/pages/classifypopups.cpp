/*
 * Fills a "more" popup with rows that carry classification ids and opens it in the host window at
 * a point taken from a control's position. The one-level popup takes its rows from a reply, while
 * the two-level popup copies the records of an existing bar's buttons.
 */
#include "pages/classifypopups.h"

#include "pages/classifybarui.h"
#include "pages/openmorewnd.h"
#include "pages/sectionhost.h"
#include "toolkit/paintmanagerui.h"

namespace ts {

void OpenOneLevelPopup(COpenMoreWnd* popup, SectionHost& host, const CourseClassListReply& oneLevel,
                       CControlUI* button) {
    for (const CourseClassItem& item : oneLevel.courseClassList) {
        PopupRowInfo row;
        row.text = item.courseClassName;
        row.oneLevelId = item.id;
        popup->AddRow(row);
    }
    // With no button, the popup opens at point (0, 0).
    const RECT pos = button != nullptr ? button->GetPos() : RECT{};
    popup->OpenAt(host.GetHostWindow(), &host.GetPaintManager(), POINT{pos.left, pos.bottom});
}

void OpenTwoLevelPopup(COpenMoreWnd* popup, SectionHost& host, ClassifyBarUI* bar) {
    if (bar != nullptr) {
        for (const auto& button : bar->GetButtonRecords<TwoLevelClassifyItemInfo>()) {
            PopupRowInfo row;
            row.text = button->displayName;
            row.oneLevelId = button->oneLevelId;
            row.twoLevelId = button->twoLevelId;
            popup->AddRow(row);
        }
    }
    OpenBelowBar(popup, host, bar);
}

void OpenBelowBar(COpenMoreWnd* popup, SectionHost& host, ClassifyBarUI* bar) {
    // Below the right end of the bar, where its "more" button sits.
    const RECT pos = bar != nullptr ? bar->GetPos() : RECT{};
    // Right-aligns the popup with the bar when the bar's right edge exceeds the popup width, e.g.
    // right 800 and width 300 give left 500; otherwise the popup starts at the bar's left edge.
    const long left = pos.right > popup->GetWidth() ? pos.right - popup->GetWidth() : pos.left;
    popup->OpenAt(host.GetHostWindow(), &host.GetPaintManager(), POINT{left, pos.bottom});
}

}  // namespace ts
