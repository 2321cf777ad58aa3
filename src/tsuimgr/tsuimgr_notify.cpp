// Notify: every control notification of the main window, turned into an operation or an
// action. Senders are told apart by their control names only.
#include "core/globalmgr.h"
#include "pages/course/coursesection.h"
#include "pages/downloadcenter/downloadcentersection.h"
#include "pages/exam/examengine.h"
#include "pages/exam/examsection.h"
#include "pages/listitemrecord.h"
#include "pages/mine/minesection.h"
#include "pages/question/questionsection.h"
#include "player/playersection.h"
#include "toolkit/controlui.h"
#include "tsuimgr/duiframewnd.h"
#include "tsuimgr/operationroute.h"

namespace ts::uimgr {

// Known types that have a sender go to their handler, and windowinit needs none; every
// notification, handled or not, is passed to the base class afterwards.
void CDuiFrameWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "windowinit") {
        OnWindowInit();
    } else if (msg.pSender != nullptr) {
        if (msg.sType == "click") {
            OnClick(msg);
        } else if (msg.sType == "selectchanged") {
            OnSelectChanged(msg);
        } else if (msg.sType == "itemclick" || msg.sType == "itemselect") {
            OnItemEvent(msg);
        }
    }
    WindowImplBase::Notify(msg);
}

// The main-init operation is put with history recording off, then the home-page init with the
// default, in that order.
void CDuiFrameWnd::OnWindowInit() {
    UPageParamPtr init = NewPageParam();
    SetUpdateType(init, UT_MAIN_INIT);
    SetPageParam(false, PPK_RECORDHISTORY, init);
    Put(init);

    UPageParamPtr home = NewPageParam();
    SetUpdateType(home, UT_HOMEPAGE_INIT);
    Put(home);
}

// closebtn returns before the sign-in check; other senders try click actions, then select-all
// toggles, then the click route table, and the first that knows the name wins.
void CDuiFrameWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "closebtn") {
        OnCloseButton();
        return;
    }
    // Signing in and asking the service again are no actions of a member.
    if (!IsLoggedIn() && name != "btnLoginInCaption" && name != "btnRetryInMainContent") {
        // This only prompts; the click still goes on to its action or route afterwards.
        CheckSignInExpired();
    }
    if (RouteClickAction(msg) || RouteSelectAll(msg)) {
        return;
    }
    // A name found in none of the three lookups is ignored.
    if (const OperationRoute* route = FindClickRoute(name)) {
        PutRoute(*route, msg.pSender);
    }
}

// Action is a plain function pointer, so each lambda captures nothing and gets the window and the
// message as arguments; the table is rebuilt on each call and searched in order, and the first
// equal name wins.
bool CDuiFrameWnd::RouteClickAction(TNotifyUI& msg) {
    using Action = void (*)(CDuiFrameWnd&, TNotifyUI&);
    struct ClickAction {
        const char* sender;
        Action action;
    };
    // Named lambdas are shared by several senders in the table below.
    const Action webSite = [](CDuiFrameWnd& w, TNotifyUI&) { w.OpenServiceWebSite(); };
    const Action login = [](CDuiFrameWnd& w, TNotifyUI&) { w.OpenLoginWindow(); };
    const Action signOut = [](CDuiFrameWnd& w, TNotifyUI&) { w.SignOut(); };
    const Action watch = [](CDuiFrameWnd& w, TNotifyUI& m) {
        w.m_playerSection->WatchCourse(m.pSender);
    };
    const Action collect = [](CDuiFrameWnd& w, TNotifyUI& m) {
        w.m_course->CollectCourse(m.pSender);
    };
    const Action downloaded = [](CDuiFrameWnd& w, TNotifyUI& m) { w.OpenDownloadedEntry(m); };
    const Action courseMore = [](CDuiFrameWnd& w, TNotifyUI& m) {
        w.m_course->OpenMoreForCourse(m.pSender);
    };
    const Action courseMoreInPage = [](CDuiFrameWnd& w, TNotifyUI&) {
        w.m_course->OpenMoreForCourseInMainContent();
    };
    const Action centreMore = [](CDuiFrameWnd& w, TNotifyUI& m) {
        w.m_downloadCenter->OpenMoreForDownload(m.pSender);
    };
    const Action centreMoreInPage = [](CDuiFrameWnd& w, TNotifyUI&) {
        w.m_downloadCenter->OpenMoreForDownloadInMainContent();
    };
    const Action viewDownitem = [](CDuiFrameWnd& w, TNotifyUI& m) {
        w.m_downloadCenter->ViewResource(m.pSender);
    };
    const Action paper = [](CDuiFrameWnd& w, TNotifyUI& m) {
        w.m_examSection->OpenPaperOperation(m.pSender);
    };
    const ClickAction actions[] = {
        {"btnLogoInCaption", webSite},
        {"btnLiveInCaption", webSite},
        {"btnLoginInCaption", login},
        {"btnUserLoginInMinePage", login},
        {"btnExitLoginInMinePage", signOut},
        {"btnExitLoginMoreInMinePage", signOut},
        {"btnNotifyInCaption", [](CDuiFrameWnd& w, TNotifyUI& m) { w.OpenNotifyPopup(m.pSender); }},
        {"btnSettingInCaption", [](CDuiFrameWnd& w, TNotifyUI&) { w.OpenSettingWindow(); }},
        {"btnRetryInMainContent", [](CDuiFrameWnd& w, TNotifyUI&) { w.RetryConnection(); }},
        {"btnRebackInSubCaption", [](CDuiFrameWnd& w, TNotifyUI& m) { w.OnBackButton(m.pSender); }},
        {"btnItemNameForDownloadedInDownloadPage", downloaded},
        {"btnItemViewForDownloadedInDownloadPage", downloaded},
        {"btn_view_recommendcourse_by_image", watch},
        {"btn_view_recommendcourse_by_text", watch},
        {"btn_recommendcoursehomepage", watch},
        {"btn_view_hotcourse_by_image", watch},
        {"btn_view_hotcourse_by_text", watch},
        {"btn_hotcoursehomepage", watch},
        {"btnCoursewareNameInCollectPage", watch},
        {"btnCourseImageInHistoryPage", watch},
        {"btnCoursewareNameInHistoryPage", watch},
        {"btnCoursePageInMainByImage", watch},
        {"btn_collect_recommendcourse", collect},
        {"btn_collect_hotcourse", collect},
        {"btnCoursePageInMainForCollect", collect},
        {"btnViewDownitemInDownitemList", viewDownitem},
        {"btnMoreForCourseInSubCaption", courseMore},
        {"btnMoreForCourseInMainContent", courseMoreInPage},
        {"btnMoreForDownloadCenterInSubCaption", centreMore},
        {"btnMoreForDownloadCenterInMainContent", centreMoreInPage},
        {"btnPaperListItemNameInExamPage", paper},
        {"btnMoreForExamInSubCaption",
         [](CDuiFrameWnd& w, TNotifyUI& m) { w.m_examSection->OpenMoreForExam(m.pSender); }},
        {"btnMoreForExamInMainContent",
         [](CDuiFrameWnd& w, TNotifyUI&) { w.m_examSection->OpenMoreForExamInMainContent(); }},
        {"btnSubmitQuestionInExamPage",
         [](CDuiFrameWnd& w, TNotifyUI& m) { w.SubmitPaper(m.pSender); }},
        {"btnSubmitPaperInSubjectListPage",
         [](CDuiFrameWnd& w, TNotifyUI&) { w.SubmitPaper(nullptr); }},
        {"btnPracticeWrongInExamPage",
         [](CDuiFrameWnd& w, TNotifyUI&) { w.m_examEngine->PracticeWrongQuestions(); }},
        {"btnUncollectCourseInCollectPage",
         [](CDuiFrameWnd& w, TNotifyUI& m) { w.m_mine->UncollectCourse(m.pSender); }},
        {"btnUncollectQuestionInCollectPage",
         [](CDuiFrameWnd& w, TNotifyUI& m) { w.m_mine->UncollectQuestion(m.pSender); }},
        {"btnMoreForQuestionInSubCaption",
         [](CDuiFrameWnd& w, TNotifyUI& m) {
             w.m_questionSection->OpenMoreForQuestion(m.pSender);
         }},
        {"btnMoreForQuestionInMainContent",
         [](CDuiFrameWnd& w, TNotifyUI&) {
             w.m_questionSection->OpenMoreForQuestionInMainContent();
         }},
        {"btnUploadImageForQuestionInQuestionPage",
         [](CDuiFrameWnd& w, TNotifyUI&) {
             w.m_questionSection->AddAttachment(qa::AttachmentKind::Picture, false);
         }},
        {"btnUploadVideoForQuestionInQuestionPage",
         [](CDuiFrameWnd& w, TNotifyUI&) {
             w.m_questionSection->AddAttachment(qa::AttachmentKind::Video, false);
         }},
        {"btnUploadImageForAnswerInQuestionPage",
         [](CDuiFrameWnd& w, TNotifyUI&) {
             w.m_questionSection->AddAttachment(qa::AttachmentKind::Picture, true);
         }},
        {"btnUploadVideoForAnswerInQuestionPage",
         [](CDuiFrameWnd& w, TNotifyUI&) {
             w.m_questionSection->AddAttachment(qa::AttachmentKind::Video, true);
         }},
    };
    const std::string name = msg.pSender->GetName();
    for (const ClickAction& entry : actions) {
        if (name == entry.sender) {
            // Returning true stops OnClick, so a name listed here never reaches the route table.
            entry.action(*this, msg);
            return true;
        }
    }
    return false;
}

bool CDuiFrameWnd::RouteSelectAll(TNotifyUI& msg) {
    struct SelectAll {
        const char* sender;
        std::int32_t type;
    };
    // Each toggle flips its own button's text between 全选 and 反选.
    static constexpr SelectAll kToggles[] = {
        {"btnSelectAllForDownloadingInDownloadPage", UT_HOMEPAGE_OPER_DOWNLOADING_SELECT},
        {"btnSelectAllForDownloadedInDownloadPage", UT_HOMEPAGE_OPER_DOWNLOADED_SELECT},
        {"btnSelectAllInCourseVideo", UT_COURSE_CLASSDOWNLIST_SELECT},
    };
    const std::string name = msg.pSender->GetName();
    for (const SelectAll& toggle : kToggles) {
        if (name != toggle.sender) {
            continue;
        }
        // The text before the flip decides. A button reading 全选 puts bArg1 true and then reads 反选;
        // any other text puts false. So a first click on 全选 puts true, and the second puts false.
        const bool selectAll = msg.pSender->GetText() == "全选";
        msg.pSender->SetText(selectAll ? "反选" : "全选");
        UPageParamPtr param = NewPageParam();
        SetUpdateType(param, toggle.type);
        SetPageParam(selectAll, PPK_BARG1, param);
        // Recording follows the catalogue default for the type, as for routes without a record
        // setting of their own.
        SetPageParam(IsRecordedByDefault(toggle.type), PPK_RECORDHISTORY, param);
        Put(param);
        return true;
    }
    return false;
}

// questionButton is the question's submit button, or nullptr when handing in from the answer
// sheet.
void CDuiFrameWnd::SubmitPaper(CControlUI* questionButton) {
    // Offline, a question button still puts its answer submit, with bArg1 false and no history,
    // before the waiting state and the notice.
    if (!ExamEngine::IsServiceReachable()) {
        // Handing in needs the service: the paper stays open with its clock, the shown answer
        // is kept with the others (owed to the service), and hand-in is offered again.
        if (questionButton != nullptr) {
            PutOperation(UI_EXAM_QUESTIONSUBMIT, questionButton, RK_ANY1 | RK_BARG1_FALSE, false);
        }
        m_examEngine->ShowHandInWaiting(true);
        ShowNotice("离线时无法交卷，联网后再试");
        return;
    }
    // A refused confirmation puts nothing.
    if (!m_examEngine->ConfirmSubmit()) {
        return;
    }
    if (questionButton != nullptr) {
        // From a question, the button's click route carries the submit, together with any
        // follow-up operation it lists.
        if (const OperationRoute* route = FindClickRoute(questionButton->GetName())) {
            PutRoute(*route, questionButton);
        }
        return;
    }
    // From the answer sheet: the shown question's answer was recorded on the way there.
    PutOperation(UI_EXAM_QUESTIONSUBMIT, nullptr, RK_NONE, false);
    PutOperation(UT_EXAM_PAPERSUBMIT, nullptr, RK_NONE, false);
}

void CDuiFrameWnd::PutRoute(const OperationRoute& route, CControlUI* pSender) {
    // A route's Yes or No overrides the catalogue default, and Default keeps it. For example, a
    // route marked No for a type recorded by default puts it unrecorded.
    bool record = IsRecordedByDefault(route.type);
    if (route.record != RouteRecord::Default) {
        record = route.record == RouteRecord::Yes;
    }
    PutOperation(route.type, pSender, route.keys, record);
    if (route.thenType != 0) {
        // The follow-up gets the same arguments except the bArg1-false key and is recorded by its
        // own type's default, not by route.record.
        PutOperation(route.thenType, pSender, route.keys & ~RK_BARG1_FALSE,
                     IsRecordedByDefault(route.thenType));
    }
}

void CDuiFrameWnd::PutOperation(std::int32_t type, CControlUI* pSender, unsigned keys,
                                bool record) {
    UPageParamPtr param = NewPageParam();
    SetUpdateType(param, type);
    // Keys that need the record are skipped when GetRowRecord yields none.
    const ListItemRecordPtr tag = GetRowRecord(pSender);
    // For example, RK_STR1 | RK_ANY1 sets strArg1 from the sender's tag text and anyArg1 to a copy
    // of its record.
    if (keys & RK_STR1) {
        // strArg1 comes from GetTagText rather than from the record, so it is set even when no
        // record is found.
        SetPageParam(GetTagText(pSender), PPK_STRARG1, param);
    }
    if ((keys & RK_STR2) && tag) {
        SetPageParam(tag->TextField(1), PPK_STRARG2, param);
    }
    // Operations carry copies of the row's record: handlers never change a row behind its list.
    if ((keys & RK_ANY1) && tag) {
        SetPageParam(tag->Clone(), PPK_ANYARG1, param);
    }
    if ((keys & RK_ANY2) && tag) {
        if (ListItemRecordPtr second = tag->SecondRecord()) {  // a new record already
            SetPageParam(second, PPK_ANYARG2, param);
        }
    }
    if (keys & RK_BARG1_FALSE) {
        SetPageParam(false, PPK_BARG1, param);
    }
    // The history flag is set only to turn recording off; when record is true nothing is set and
    // the param keeps what NewPageParam gave it.
    if (!record) {
        SetPageParam(false, PPK_RECORDHISTORY, param);
    }
    Put(param);
}

}  // namespace ts::uimgr
