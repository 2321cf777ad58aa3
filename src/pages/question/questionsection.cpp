/*
 * Drives the Q&A section's three tab pages: the question list of a two-level classification, one
 * question with its answers, and the form for a new question. Each entry point first calls
 * EnterSection, which selects the tabs and resolves the one-level classification id into
 * op.strArg1. Only then does it fill its page. The list page keeps its state on controls: the
 * two-level record on the paging, pose and search buttons, and the current page in the paging
 * buttons' user data. The answer and question forms keep chosen files as rows of a list whose user
 * data is each file's path. The submit methods read those paths back.
 */
#include "pages/question/questionsection.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "commonuimgr/htmlui.h"
#include "core/format.h"
#include "core/globalmgr.h"
#include "core/numbertext.h"
#include "httpmgr/connectionmark.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/classifybars.h"
#include "pages/classifybarui.h"
#include "pages/classifypopups.h"
#include "pages/pagecontrols.h"
#include "pages/question/historyanswerlistui.h"
#include "pages/question/openmorequestioninmaincontentwnd.h"
#include "pages/question/openmorequestionwnd.h"
#include "pages/question/qalayouts.h"
#include "pages/question/questioninfoinmaincontentui.h"
#include "pages/question/questioniteminfo.h"
#include "pages/recordrows.h"
#include "pages/rowfill.h"
#include "pages/sectionhost.h"
#include "toolkit/comboui.h"
#include "toolkit/listlabelelementui.h"
#include "toolkit/listui.h"
#include "windows/filedialog.h"

namespace ts {

namespace {

// Tab index of this section in the caption and main-content tabs.
constexpr int kQuestionSection = 3;
constexpr int kQuestionInitType = 71;  // the section's banner
// Height added under the question text's content height to size its block.
constexpr int kQuestionBlockExtra = 24;
// Height added to the answer list's running height to size the layout around it.
constexpr int kAnswerListExtra = 54;
constexpr int kQuestionCardExtra = 90;  // kind and title, asker and date, the card's inset

constexpr const char* kOneLevelOption = "optOneLevelClassifyCourseForQuestion";
constexpr const char* kAnswerList = "lstUploadFileForAnswerInQuestionPage";
constexpr const char* kQuestionList = "lstUploadFileForQuestionInQuestionPage";
constexpr const char* kAnswerRow = "lleUploadFileForAnswerInQuestionPage";
constexpr const char* kQuestionRow = "lleUploadFileForQuestionInQuestionPage";
// Edits that ClearForm empties on the pose page, alongside the question attachment list.
constexpr const char* kPosePageEdits[] = {"edtQuestionTitleInQuestionPage",
                                          "edtQuestionInfoInQuestionPage"};
constexpr const char* kAnswerPageEdits[] = {"edtAnswerInfoInQuestionPage"};

// The limits the sign-in stored; read from the store alone, so that a button click never
// waits for a member-info request.
qa::UploadLimits StoredUploadLimits() {
    const auto& store = globalmgr::GlobalMgr::Instance();
    qa::UploadLimits limits;
    // Types left unset come through as "" and fall back to the rules' built-in extensions.
    limits.maxCount = ClampToInt32(LeadingInteger(store.Get("uploadsize")));
    limits.pictureMegabytes = LeadingDecimal(store.Get("uploadimgsize"));
    limits.pictureTypes = store.Get("uploadimgtype");
    limits.videoMegabytes = LeadingDecimal(store.Get("uploadvideosize"));
    limits.videoTypes = store.Get("uploadvideotype");
    return limits;
}

// Moves the selection of a bar that is already built to the chosen id: every record loses
// its selected flag, the chosen one's button gets it back with its option.
void ReselectOneLevelBar(ClassifyBarUI& bar, const std::string& chosenId) {
    for (int i = 0; i < bar.GetRowCount(); ++i) {
        const auto record = bar.GetRowRecordAt<OneLevelClassifyItemInfo>(i);
        // Rows whose record is not a one-level record are skipped.
        if (!record) {
            continue;
        }
        // An empty chosen id leaves every button unselected.
        record->selected = !chosenId.empty() && record->id == chosenId;
        SetOptionSelected(FindInRow(bar.GetItemAt(i), kOneLevelOption), record->selected);
    }
}

// The one-level classification to show: the wanted one when listed, else the first ("" for
// an empty list).
std::string ChooseOneLevel(const CourseClassListReply& oneLevel, const std::string& wantedId) {
    const std::vector<CourseClassItem>& items = oneLevel.courseClassList;
    const bool listed = std::any_of(items.begin(), items.end(), [&](const CourseClassItem& item) {
        return item.id == wantedId;
    });
    // If the wanted id is empty or not among the listed classes, the first class is used. For
    // example, a stale id from an earlier list falls back to the first class.
    if (!wantedId.empty() && listed) {
        return wantedId;
    }
    return items.empty() ? std::string() : items.front().id;
}

std::int64_t FileBytes(const std::string& path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    // A size that cannot be read counts as 0 bytes.
    return error ? 0 : static_cast<std::int64_t>(bytes);
}

// "(n)…" rows count from 1 again after one was removed.
void RenumberAttachments(CListUI& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        CControlUI* row = list.GetItemAt(i);
        const std::string text = row->GetText();
        const std::size_t close = text.find(')');
        // Rows without the "(n)" prefix are left alone. substr keeps the ")" and the rest, so
        // "(3)…a.jpg" at index 1 becomes "(2)…a.jpg".
        if (!text.empty() && text[0] == '(' && close != std::string::npos) {
            row->SetText("(" + std::to_string(i + 1) + text.substr(close));
        }
    }
}

}  // namespace

QuestionSection::QuestionSection(SectionHost& host) : m_host(host) {}

// The resolved one-level id is written back into op.strArg1, so FillListPage and FillPosePage use
// the classification that is actually shown. The page argument picks the question tab: 0 for the
// list, 1 for the answer page and 2 for the pose page.
std::string QuestionSection::EnterSection(SectionOperation& op, int page, bool banner) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabSubCaption", kQuestionSection);
    op.strArg1 = ShowOneLevelBar(op.strArg1);
    SelectTabPage(pm, "tabMainContent", kQuestionSection);
    SelectTabPage(pm, "tabQuestionPage", page);
    MarkOptionSelected(pm, "optQuestionInCaption");
    if (banner) {
        m_host.ShowSectionBanner(kQuestionInitType, op.strArg1);
    }
    return op.strArg1;
}

std::string QuestionSection::ShowOneLevelBar(const std::string& wantedId) {
    auto* bar = FindControlAs<ClassifyBarUI>(m_host.GetPaintManager(),
                                             "cbcOneLevelClassifyQuestionPage", "ClassifyBar");
    if (bar == nullptr) {
        // Without the bar the id resolves to "", and FillListPage then returns without filling
        // anything.
        return {};
    }
    const CourseClassListReply& oneLevel = m_host.GetOneLevelClassify();
    if (bar->GetRowCount() == 0) {
        return FillOneLevelBar(bar, oneLevel, wantedId);
    }
    // Built once: rebuilding would lose the bar's scroll position.
    const std::string chosen = ChooseOneLevel(oneLevel, wantedId);
    ReselectOneLevelBar(*bar, chosen);
    return chosen;
}

// ---------------------------------------------------------------- the list page

TwoLevelClassifyQuestionPageItemInfo QuestionSection::FillTwoLevelBar(const std::string& oneLevelId,
                                                                      const std::string& twoLevelId,
                                                                      bool& listed) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* bar = FindControlAs<ClassifyBarUI>(pm, "cdcTwoLevelClassifyQuestionPage", "ClassifyBar");
    if (bar != nullptr) {
        // The bar is emptied before the request, so an empty reply leaves no buttons from the
        // previous classification.
        bar->RemoveAll();
    }
    // Each fill takes a fresh group name for its option buttons.
    const std::string group = NewUniqueId();
    ProblemClassReply reply;
    HomePageDataMgr::Instance().getNetProblemClass(oneLevelId, reply);
    CheckReplyStatus(m_host, reply.status);
    // With no two-level classes, the caller stops before paging or listing.
    listed = !reply.netProblemClassList.empty();
    TwoLevelClassifyQuestionPageItemInfo chosen;
    if (!listed) {
        return chosen;
    }
    std::size_t selected = 0;
    // If the wanted id is listed, its last match is selected; otherwise index 0 is selected.
    for (std::size_t i = 0; i < reply.netProblemClassList.size(); ++i) {
        if (!twoLevelId.empty() && reply.netProblemClassList[i].netProblemClassId == twoLevelId) {
            selected = i;
        }
    }
    const bool named =
        twoLevelId.empty() || reply.netProblemClassList[selected].netProblemClassId == twoLevelId;
    for (std::size_t i = 0; i < reply.netProblemClassList.size(); ++i) {
        const ProblemClassItem& item = reply.netProblemClassList[i];
        auto record = std::make_shared<TwoLevelClassifyQuestionPageItemInfo>();
        record->oneLevelId = oneLevelId;
        record->groupName = group;
        record->twoLevelId = item.netProblemClassId;
        record->name = item.netProblemClassName;
        record->questionCount = item.queCount;
        record->selected = i == selected;
        if (bar != nullptr) {
            bar->AddButton(record,
                           item.netProblemClassName + "(" + std::to_string(item.queCount) + ")",
                           item.netProblemClassName, group, i == 0, record->selected);
        }
        if (!record->selected) {
            continue;
        }
        // These buttons carry the selected record, so their clicks know the classification they
        // act on.
        for (const char* name : {"btnPoseQuestionInQuestionPage", "btnPreviousPageInQuestionPage",
                                 "btnNextPageInQuestionPage", "btnSearchQuestionInQuestionPage"}) {
            SetRowRecord(pm.FindControl(name), record);
        }
        for (const char* name : {"btnPreviousPageInQuestionPage", "btnNextPageInQuestionPage"}) {
            // Seeded only when empty, so a page that is already stored survives refills of the
            // bar.
            if (CControlUI* paging = pm.FindControl(name);
                paging && paging->GetUserData().empty()) {
                paging->SetUserData("1");
            }
        }
        if (CControlUI* search = pm.FindControl("btnSearchQuestionInQuestionPage")) {
            // The stored keyword is reset on each fill. For a search, CurrentPage runs after this
            // and stores the edit's text again.
            search->SetUserData("");
        }
        if (named) {
            chosen = *record;
        }
    }
    if (chosen.twoLevelId.empty()) {
        chosen.twoLevelId = twoLevelId;  // fetched all the same, under no name
    }
    return chosen;
}

std::int32_t QuestionSection::CurrentPage(Paging paging, std::int32_t pages) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    CControlUI* edit = pm.FindControl("edtSearchQuestionInQuestionPage");
    CControlUI* previous = pm.FindControl("btnPreviousPageInQuestionPage");
    CControlUI* next = pm.FindControl("btnNextPageInQuestionPage");
    CControlUI* info = pm.FindControl("lblPageInfoInQuestionPage");
    CControlUI* search = pm.FindControl("btnSearchQuestionInQuestionPage");
    if (!edit || !previous || !next || !info || !search) {
        return 1;
    }
    // The current page lives in the previous button's user data; both paging buttons are given the
    // same value below.
    const std::int32_t stored = qa::StoredPage(previous->GetUserData());
    std::int32_t page = 1;
    // A first fill and a new search both start at page 1. For example, a stored "3" with 5 pages
    // gives 4 for Next, and a stored "5" gives 5.
    switch (paging) {
        case Paging::Previous:
            page = qa::PreviousPage(stored);
            break;
        case Paging::Next:
            page = qa::NextPage(stored, pages);
            break;
        case Paging::Search:
            search->SetUserData(edit->GetText());
            break;
        case Paging::First:
            break;
    }
    previous->SetUserData(std::to_string(page));
    next->SetUserData(std::to_string(page));
    info->SetText(qa::PageText(page, pages));
    return page;
}

void QuestionSection::FillListPage(const SectionOperation& op, Paging paging) {
    const std::string& oneLevelId = op.strArg1;
    if (oneLevelId.empty()) {
        return;
    }
    bool listed = false;
    const TwoLevelClassifyQuestionPageItemInfo chosen =
        FillTwoLevelBar(oneLevelId, op.strArg2, listed);
    if (!listed) {
        return;
    }
    CPaintManagerUI& pm = m_host.GetPaintManager();
    if (CControlUI* label = pm.FindControl("lblQuestionTypeNameAndNumInQuestionPage")) {
        const std::string count = std::to_string(chosen.questionCount);
        label->SetText(chosen.name + "【{c #F12C1D}" + count + "{/c}】");
        FitWidthToText(label, 16, chosen.name + "【" + count + "】");
    }
    const std::int32_t pages = qa::PageCount(chosen.questionCount);
    CControlUI* edit = pm.FindControl("edtSearchQuestionInQuestionPage");
    // The keyword is the search edit's current text whatever the paging mode.
    const std::string keyword = edit ? edit->GetText() : std::string();
    const std::int32_t page = CurrentPage(paging, pages);

    ProblemListReply reply;
    // The wire counts pages from 0, so page 1 on screen is requested as 0.
    HomePageDataMgr::Instance().getNetProblemList(chosen.twoLevelId, page - 1, qa::kPageSize,
                                                  GetSignedInMemberId(), keyword, 1, reply);
    CheckReplyStatus(m_host, reply.status);
    if (reply.isExceedViewPageNum) {
        m_host.ShowWarning("您好，您已达到问题查看页数上限，请联系客服，开通更多问题页面查看权限");
        // The rows already on screen are left as they are.
        return;
    }
    auto* rows = FindControlAs<QuestionInfoInMainContentUI>(pm, "cdcQuestionInfoInMainContent",
                                                            "QuestionInfoInMainContent");
    if (rows == nullptr) {
        return;
    }
    // Rows are replaced as a whole, and the empty-list label follows whether the reply listed
    // anything.
    rows->RemoveAll();
    for (const ProblemItem& problem : reply.netProblemList) {
        rows->AddItem(
            QuestionInfoInMainContentItemInfo::Of(problem, oneLevelId, chosen.twoLevelId));
    }
    SetControlVisible(pm, "lblEmptyQuestionListInQuestionPage", reply.netProblemList.empty());
}

// ShowInit and ShowContent are the same: they show the banner and go to page 1. The paging and
// search entry points below skip the banner.
void QuestionSection::ShowInit(SectionOperation& op) {
    EnterSection(op, 0, true);
    FillListPage(op, Paging::First);
}

void QuestionSection::ShowContent(SectionOperation& op) {
    EnterSection(op, 0, true);
    FillListPage(op, Paging::First);
}

void QuestionSection::ShowPreviousPage(SectionOperation& op) {
    EnterSection(op, 0, false);
    FillListPage(op, Paging::Previous);
}

void QuestionSection::ShowNextPage(SectionOperation& op) {
    EnterSection(op, 0, false);
    FillListPage(op, Paging::Next);
}

void QuestionSection::Search(SectionOperation& op) {
    EnterSection(op, 0, false);
    FillListPage(op, Paging::Search);
}

// ---------------------------------------------------------------- one question

void QuestionSection::ShowAnswerPage(SectionOperation& op) {
    // The question record comes from the clicked row. Without it, or without an id, only the tabs
    // change.
    const auto question = RecordArg<QuestionInfoInMainContentItemInfo>(op.anyArg1);
    EnterSection(op, 1, false);
    if (question && !question->id.empty()) {
        FillAnswerPage(question->id);
    }
}

void QuestionSection::FillAnswerPage(const std::string& questionId) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    ProblemInfoReply info;
    HomePageDataMgr::Instance().getNetProblemInfo(questionId, info);
    CheckReplyStatus(m_host, info.status);
    if (CControlUI* submit = pm.FindControl("btnSubmitAnswerInQuestionPage")) {
        // The submit button carries the question id for the answer that is sent later.
        submit->SetUserData(questionId);
    }
    if (CControlUI* kind = pm.FindControl("lblQuestionTypeNameForAnswerInQuestionPage")) {
        FitWidthToText(kind, 16, info.courseClassName);
        kind->SetText(info.courseClassName);
    }
    SetTextAndTip(pm.FindControl("lblQuestionTitleForAnswerInQuestionPage"), info.problemTitle);
    SetControlText(pm, "lblQuestionUserForAnswerInQuestionPage", info.createName);
    SetControlText(pm, "lblQuestionTimeForAnswerInQuestionPage", "发表于：" + info.createDate);
    if (auto* html =
            FindControlAs<CHtmlUI>(pm, "htmlQuestionInfoForAnswerInQuestionPage", "Html")) {
        // True treats the question's "MP4" attachments as videos as well. The text's height then
        // sizes its block and the card: content 200 gives a block of 224 and a card of 314.
        FillAnswerHtml(*html, info.problemContent, info.adjuncts, true);
        html->SetFixedHeight(html->GetTotalHeight());
        const int blockHeight = html->GetTotalHeight() + kQuestionBlockExtra;
        if (CControlUI* block = pm.FindControl("hlyQuestionInfoForAnswerInQuestionPage")) {
            block->SetFixedHeight(blockHeight);
        }
        if (CControlUI* card = pm.FindControl("vlyQuestionCardForAnswerInQuestionPage")) {
            card->SetFixedHeight(blockHeight + kQuestionCardExtra);
        }
    }

    AnswerListReply answers;
    HomePageDataMgr::Instance().getNetAnswerList(questionId, answers);
    CheckReplyStatus(m_host, answers.status);
    if (auto* list =
            FindControlAs<HistoryAnswerListUI>(pm, "cdcHistoryAnswerList", "HistoryAnswerList")) {
        list->RemoveAll();
        for (const AnswerItem& answer : answers.netAnswerList) {
            HistoryAnswerItemInfo item;
            item.questionId = questionId;
            item.answerContent = answer.answerContent;
            item.userType = answer.userType;
            item.createName = answer.createName;
            item.createDate = answer.createDate;
            item.adjuncts = answer.adjuncts;
            list->AddItem(item);
        }
        // The list and the layout around it are fixed to the height of the rows just added.
        list->SetFixedHeight(list->GetRunningHeight());
        if (CControlUI* around = pm.FindControl("vlyHistoryAnswerForAnswerInQuestionPage")) {
            around->SetFixedHeight(list->GetRunningHeight() + kAnswerListExtra);
        }
    }
    SetControlText(pm, "lblAnswerCountForAnswerInQuestionPage",
                   "全部回答（" + std::to_string(answers.netAnswerList.size()) + "）");
    // Each question opens with an empty answer form. After a successful answer, this refill is
    // also what clears the form.
    ClearForm(kAnswerPageEdits, std::size(kAnswerPageEdits), kAnswerList);
}

void QuestionSection::SubmitAnswer(SectionOperation& op) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    // The answer page is shown before any check, so each warning appears over it.
    SelectTabPage(pm, "tabMainContent", kQuestionSection);
    SelectTabPage(pm, "tabQuestionPage", 1);
    if (!IsLoggedIn()) {
        m_host.ShowWarning("未登录账号");
        return;
    }
    // The question id is taken from the operation's argument, not from the submit button's user
    // data.
    const std::string questionId = op.strArg1;
    CControlUI* edit = pm.FindControl("edtAnswerInfoInQuestionPage");
    if (edit == nullptr) {
        m_host.ShowWarning("获取回复内容失败，请刷新界面重新提交");
        return;
    }
    const std::string text = edit->GetText();
    if (text.empty()) {
        m_host.ShowWarning("回复内容不可为空");
        return;
    }
    // The text must not be empty and must stay within the local-code-page byte limit. The offline
    // check comes after these.
    if (qa::IsPostTooLong(text)) {
        m_host.ShowWarning("回复内容过长，超过600字");
        return;
    }
    // The typed text and the chosen files stay for when the service answers.
    if (const std::string offline = OfflineRefusal("回复"); !offline.empty()) {
        m_host.ShowNotice(offline);
        return;
    }
    ActionReply reply;
    HomePageDataMgr::Instance().doNetAnswer(GetMemberId(), questionId, text,
                                            ListedAttachments(kAnswerList), reply);
    CheckReplyStatus(m_host, reply.status);
    if (!reply.result) {
        // The typed text and the chosen files stay, so the answer can be sent again.
        m_host.ShowNotice(reply.msg.empty() ? "提交回复失败" : reply.msg);
        return;
    }
    m_host.ShowNotice("提交回复成功");
    FillAnswerPage(questionId);  // the new answer in the list, the form empty again
}

// ---------------------------------------------------------------- a new question

void QuestionSection::ShowPosePage(SectionOperation& op) {
    // Read before EnterSection, which rewrites only strArg1.
    const std::string twoLevelId = op.strArg2;
    EnterSection(op, 2, false);
    if (!IsLoggedIn()) {
        m_host.ShowWarning("未登录账号");
        return;
    }
    ActionReply power;
    HomePageDataMgr::Instance().getNetProblemPower(GetMemberId(), power);
    CheckReplyStatus(m_host, power.status);
    // Without the right to ask, the form is left as it was.
    if (!power.result) {
        m_host.ShowWarning(power.msg.empty() ? "无权限提交" : power.msg);
        return;
    }
    if (!op.strArg1.empty()) {
        FillPosePage(op.strArg1, twoLevelId);
    }
}

void QuestionSection::FillPosePage(const std::string& oneLevelId, const std::string& twoLevelId) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    if (auto* kinds = FindControlAs<CComboUI>(pm, "cboQuestionTypeInQuestionPage", "Combo")) {
        kinds->RemoveAll();
        std::vector<qa::QuestionKind> children;
        std::string oneLevelName;
        for (const CourseClassItem& item : m_host.GetAllCourseClass().courseClassList) {
            // The combo lists the classes whose parent is the one-level id, and the one-level
            // class's own name is kept for their labels.
            if (item.pId == oneLevelId) {
                children.push_back({item.courseClassName, item.id});
            }
            if (item.id == oneLevelId) {
                oneLevelName = item.courseClassName;
            }
        }
        // If the one-level class is not found, the combo stays empty, and the submit check then
        // asks for a classification.
        if (!oneLevelName.empty()) {
            int selected = 0;
            for (const qa::QuestionKind& kind : qa::OrderQuestionKinds(children)) {
                auto* row = new CListLabelElementUI;
                row->SetText(oneLevelName + "." + kind.name);
                row->SetUserData(kind.id);
                if (kind.id == twoLevelId) {
                    // The count before Add is the index of the row being added. If the wanted id
                    // is not listed, the first row is selected.
                    selected = kinds->GetCount();
                }
                kinds->Add(row);
            }
            if (kinds->GetCount() > 0) {
                kinds->SelectItem(selected, false, false);
            }
        }
    }
    ClearForm(kPosePageEdits, std::size(kPosePageEdits), kQuestionList);
}

void QuestionSection::SubmitQuestion(SectionOperation&) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabMainContent", kQuestionSection);
    SelectTabPage(pm, "tabQuestionPage", 2);
    auto* kinds = FindControlAs<CComboUI>(pm, "cboQuestionTypeInQuestionPage", "Combo");
    CControlUI* title = pm.FindControl("edtQuestionTitleInQuestionPage");
    CControlUI* content = pm.FindControl("edtQuestionInfoInQuestionPage");
    if (kinds == nullptr || title == nullptr || content == nullptr) {
        m_host.ShowWarning("提交问题失败");
        return;
    }
    const int selected = kinds->GetCurSel();
    if (selected < 0 || selected >= kinds->GetCount()) {
        m_host.ShowWarning("请选择问题分类");
        return;
    }
    // The two-level id is the chosen combo row's user data.
    const std::string twoLevelId = kinds->GetItemAt(selected)->GetUserData();
    if (title->GetText().empty()) {
        m_host.ShowWarning("问题标题不可为空");
        return;
    }
    if (content->GetText().empty()) {
        m_host.ShowWarning("问题内容不可为空");
        return;
    }
    // The title is only checked for being empty; only the content is held to the byte limit.
    if (qa::IsPostTooLong(content->GetText())) {
        m_host.ShowWarning("问题内容过长，超过600字");
        return;
    }
    if (const std::string offline = OfflineRefusal("提问"); !offline.empty()) {
        m_host.ShowNotice(offline);
        return;
    }
    ActionReply reply;
    HomePageDataMgr::Instance().doNetProblem(GetMemberId(), twoLevelId, title->GetText(),
                                             content->GetText(), ListedAttachments(kQuestionList),
                                             reply);
    CheckReplyStatus(m_host, reply.status);
    if (!reply.result) {
        m_host.ShowNotice(reply.msg.empty() ? "提交问题失败" : reply.msg);
        return;
    }
    m_host.ShowNotice("提交问题成功");
    // The edits and attachments are emptied, but the combo keeps its choice.
    ClearForm(kPosePageEdits, std::size(kPosePageEdits), kQuestionList);
}

// ---------------------------------------------------------------- attachments

std::vector<std::string> QuestionSection::ListedAttachments(const std::string& listName) {
    std::vector<std::string> paths;
    // Paths are returned in list order. A missing list gives no paths.
    if (auto* list = FindControlAs<CListUI>(m_host.GetPaintManager(), listName, "List")) {
        for (int i = 0; i < list->GetCount(); ++i) {
            paths.push_back(list->GetItemAt(i)->GetUserData());
        }
    }
    return paths;
}

void QuestionSection::ClearForm(const char* const* edits, std::size_t count,
                                const std::string& listName) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    for (std::size_t i = 0; i < count; ++i) {
        SetControlText(pm, edits[i], "");
    }
    if (auto* list = FindControlAs<CListUI>(pm, listName, "List")) {
        list->RemoveAll();
    }
}

// Limits are read from the store on each click. If several files are chosen, only the first is
// checked and listed.
void QuestionSection::AddAttachment(qa::AttachmentKind kind, bool forAnswer) {
    const qa::UploadLimits limits = StoredUploadLimits();
    const qa::FileFilter filter = qa::FilterFor(kind, limits);
    std::vector<std::string> paths;
    if (!ChooseFilesToOpen(m_host.GetHostWindow(), {filter.description, filter.patterns}, paths) ||
        paths.empty()) {
        return;
    }
    auto* list = FindControlAs<CListUI>(m_host.GetPaintManager(),
                                        forAnswer ? kAnswerList : kQuestionList, "List");
    if (list == nullptr) {
        return;
    }
    const std::string& path = paths.front();
    const qa::AttachmentCheck check =
        qa::CheckAttachment(kind, limits, path, FileBytes(path), list->GetCount());
    if (check != qa::AttachmentCheck::Ok) {
        m_host.ShowWarning(qa::AttachmentMessage(check, kind, limits));
        return;
    }
    auto* row = new CListLabelElementUI;
    // The row's name tells RemoveAttachment which list the row belongs to.
    row->SetName(forAnswer ? kAnswerRow : kQuestionRow);
    // Numbered from 1, the new row's position is the count before Add plus one.
    row->SetText(qa::AttachmentRowText(kind, list->GetCount() + 1, path));
    row->SetToolTip(path + "\n单击可移除");
    row->SetUserData(path);
    list->Add(row);
}

void QuestionSection::RemoveAttachment(CControlUI* row) {
    const std::string name = row != nullptr ? row->GetName() : "";
    if (name != kAnswerRow && name != kQuestionRow) {
        return;
    }
    auto* list = FindControlAs<CListUI>(m_host.GetPaintManager(),
                                        name == kAnswerRow ? kAnswerList : kQuestionList, "List");
    // Checking the index makes sure the row really sits in the list its name points to.
    if (list == nullptr || list->GetItemIndex(row) < 0) {
        return;
    }
    // The row is removed only when the dialog returns IDOK.
    if (m_host.ShowWarning("移除附件" + qa::FileNameOf(row->GetUserData()) + "？") != IDOK) {
        return;
    }
    list->Remove(row);
    // The remaining rows are numbered 1 to n again.
    RenumberAttachments(*list);
}

// ---------------------------------------------------------------- popups

void QuestionSection::OpenMoreForQuestion(CControlUI* button) {
    // The popup is offered the host's one-level classes, anchored to the clicked button.
    OpenOneLevelPopup(new COpenMoreQuestionWnd, m_host, m_host.GetOneLevelClassify(), button);
}

void QuestionSection::OpenMoreForQuestionInMainContent() {
    auto* bar = FindControlAs<ClassifyBarUI>(m_host.GetPaintManager(),
                                             "cdcTwoLevelClassifyQuestionPage", "ClassifyBar");
    auto* popup = new COpenMoreQuestionInMainContentWnd;
    if (bar != nullptr) {
        // The popup lists the two-level buttons as they are now on the bar. Without the bar, the
        // popup gets no rows and is passed on with a null bar.
        for (const auto& button : bar->GetButtonRecords<TwoLevelClassifyQuestionPageItemInfo>()) {
            PopupRowInfo row;
            row.text = button->name;
            row.oneLevelId = button->oneLevelId;
            row.twoLevelId = button->twoLevelId;
            popup->AddRow(row);
        }
    }
    OpenBelowBar(popup, m_host, bar);
}

}  // namespace ts
