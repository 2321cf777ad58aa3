// The selection ("selectchanged") and item ("itemclick", "itemselect") tables of Notify.
#include "core/globalmgr.h"
#include "pages/exam/examengine.h"
#include "pages/exam/examsection.h"
#include "pages/question/questionsection.h"
#include "toolkit/controlui.h"
#include "toolkit/optionui.h"
#include "tsuimgr/duiframewnd.h"
#include "tsuimgr/operationroute.h"

namespace ts::uimgr {

namespace {

// Background of the row whose "optSelectFileInDownloadVideoList" option is checked; unchecking
// sets the row colour back to 0.
constexpr DWORD kSelectedFileRowColor = 0xffcce4fb;

}  // namespace

// The download-list file option is handled here directly. Every other sender name is looked up in
// the select routes, and a name with no route does nothing.
void CDuiFrameWnd::OnSelectChanged(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "optSelectFileInDownloadVideoList") {
        HighlightSelectedFileRow(msg.pSender);
        return;
    }
    if (const OperationRoute* route = FindSelectRoute(name)) {
        PutRoute(*route, msg.pSender);
    }
}

// Only "itemclick" from the exam paper list, the two question-page upload lists and the three exam
// option-row kinds goes straight to a controller. Those names under other event types, and all
// other names, fall back to the item routes.
void CDuiFrameWnd::OnItemEvent(TNotifyUI& msg) {
    // The expired sign-in check runs first, but the event is still handled afterwards.
    if (!IsLoggedIn()) {
        CheckSignInExpired();
    }
    const std::string name = msg.pSender->GetName();
    if (msg.sType == "itemclick") {
        if (name == "lcePaperListItemInExamPage") {
            m_examSection->OpenPaperOperation(msg.pSender);
            return;
        }
        if (name == "lleUploadFileForAnswerInQuestionPage" ||
            name == "lleUploadFileForQuestionInQuestionPage") {
            m_questionSection->RemoveAttachment(msg.pSender);
            return;
        }
        if (name == "lceRadioQuestionItemInExamPage" || name == "lceCheckQuestionItemInExamPage" ||
            name == "lceJudgeQuestionItemInExamPage") {
            m_examEngine->ClickOptionRow(msg.pSender);
            return;
        }
    }
    if (const OperationRoute* route = FindItemRoute(name)) {
        PutRoute(*route, msg.pSender);
    }
}

// The option's parent control is the row that gets coloured. If the sender yields no Option
// interface or has no parent, nothing changes.
void CDuiFrameWnd::HighlightSelectedFileRow(CControlUI* pSender) {
    auto* option = static_cast<COptionUI*>(pSender->GetInterface("Option"));
    CControlUI* row = pSender->GetParent();
    if (option == nullptr || row == nullptr) {
        return;
    }
    row->SetBkColor(option->IsSelected() ? kSelectedFileRowColor : 0);
}

}  // namespace ts::uimgr
