/*
 * Drives the exam section's pages through the host window. It switches the tab layouts to the exam
 * pages, fills the one- and two-level classification bars, lists the exam entries of the chosen
 * classification and the catalogs of one entry, and opens the popups. Data comes from
 * HomePageDataMgr calls that fill a reply struct; each reply's status goes to CheckReplyStatus
 * before rows are built. ShowClassification passes its chosen one-level id to FillExamEntries,
 * which picks the two-level id. Every row record carries these ids forward, so ShowPaperList and
 * OpenPaperOperation read them from records and not from shared state.
 */
#include "pages/exam/examsection.h"

#include "core/globalmgr.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/classifybars.h"
#include "pages/classifybarui.h"
#include "pages/classifypopups.h"
#include "pages/exam/examinfoinmaincontentui.h"
#include "pages/exam/openmoreexaminmaincontentwnd.h"
#include "pages/exam/openmoreexamwnd.h"
#include "pages/exam/paperlistui.h"
#include "pages/exam/paperoperwnd.h"
#include "pages/pagecontrols.h"
#include "pages/sectionhost.h"

namespace ts {

namespace {

constexpr int kExamInitType = 50;  // the section's banner

// "name(x)" shows "name"; a name without "(" shows nothing of itself.
std::string PaperTypeCaption(const ExamInfoInMainContentItemInfo& entry) {
    // Only the part before the first "(" counts: paperListName "Math(2)" with paperTypeName
    // "Algebra" gives "Math.Algebra", and "Math" gives ".Algebra", because the dot is always
    // added.
    const std::size_t bracket = entry.paperListName.find('(');
    const std::string head =
        bracket == std::string::npos ? std::string() : entry.paperListName.substr(0, bracket);
    return head + "." + entry.paperTypeName;
}

}  // namespace

ExamSection::ExamSection(SectionHost& host) : m_host(host) {}

std::string ExamSection::ShowClassification(const std::string& oneLevelId,
                                            const std::string& twoLevelId) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabSubCaption", ExamSection::kTabPage);
    SelectTabPage(pm, "tabMainContent", ExamSection::kTabPage);
    // Page 0 of the exam tab holds the entries; ShowPaperList selects page 1 for the catalogs.
    SelectTabPage(pm, "tabExamPage", 0);
    MarkOptionSelected(pm, "optExamInCaption");
    auto* bar = FindControlAs<ClassifyBarUI>(pm, "cbcOneLevelClassifyExamPage", "ClassifyBar");
    // FillOneLevelBar returns the id it actually selected, which may differ from the requested one
    // (empty on the first show). That chosen id drives the banner, the entries and the return
    // value.
    const std::string chosen = FillOneLevelBar(bar, m_host.GetOneLevelClassify(), oneLevelId);
    m_host.ShowSectionBanner(kExamInitType, chosen);
    FillExamEntries(chosen, twoLevelId);
    return chosen;
}

void ExamSection::FillExamEntries(const std::string& oneLevelId, const std::string& wantedId) {
    CPaintManagerUI& pm = m_host.GetPaintManager();
    auto* entries = FindControlAs<ExamInfoInMainContentUI>(pm, "cbcExamInfoInMainContent",
                                                           "ExamInfoInMainContent");
    if (entries != nullptr) {
        // The old entries are cleared first, so an empty one-level id, no two-level selection or a
        // failed reply leaves the list empty rather than stale.
        entries->RemoveAll();
    }
    if (oneLevelId.empty()) {
        return;
    }
    auto* bar = FindControlAs<ClassifyBarUI>(pm, "cbcTwoLevelClassifyExamPage", "ClassifyBar");
    const std::string twoLevelId =
        FillTwoLevelBar(bar, m_host.GetAllCourseClass(), oneLevelId, wantedId);
    // The two-level bar is still filled when the entry list is missing; only the paper request is
    // skipped.
    if (twoLevelId.empty() || entries == nullptr) {
        return;
    }
    PaperListReply reply;
    HomePageDataMgr::Instance().getPaperList(twoLevelId, reply);
    CheckReplyStatus(m_host, reply.status);
    // Flattens the reply's three levels (class, paper type, paper) into one row per paper, each
    // tagged with both classification ids and its class id.
    for (const PaperClassItem& courseClass : reply.courseClasslist) {
        for (const PaperTypeItem& type : courseClass.paperTypeList) {
            for (const PaperItem& paper : type.paperList) {
                entries->AddItem(ExamInfoInMainContentItemInfo::Of(
                    oneLevelId, twoLevelId, courseClass.courseClassId, type, paper));
            }
        }
    }
}

void ExamSection::ShowInit(SectionOperation& op) {
    op.strArg1 = ShowClassification("", "");
}

void ExamSection::ShowContent(SectionOperation& op) {
    if (op.strArg1.empty() && op.strArg2.empty()) {
        return;
    }
    op.strArg1 = ShowClassification(op.strArg1, op.strArg2);
}

void ExamSection::ShowPaperList(SectionOperation& op) {
    const auto entry = RecordArg<ExamInfoInMainContentItemInfo>(op.anyArg1);
    if (!entry) {
        return;
    }
    CPaintManagerUI& pm = m_host.GetPaintManager();
    SelectTabPage(pm, "tabSubCaption", ExamSection::kTabPage);
    SelectTabPage(pm, "tabMainContent", ExamSection::kTabPage);
    SelectTabPage(pm, "tabExamPage", 1);
    MarkOptionSelected(pm, "optExamInCaption");
    const std::string caption = PaperTypeCaption(*entry);
    SetControlText(pm, "lblPaperTypeNameInExamPage", caption);
    auto* papers = FindControlAs<PaperListUI>(pm, "cbcPaperListInExamPage", "PaperList");
    if (papers == nullptr) {
        return;
    }
    papers->RemoveAll();
    // Named by its heading, the entry's caption.
    papers->SetAccessibleName(caption.empty() ? "试卷列表" : caption);
    PaperCatalogReply reply;
    // Catalogs are requested for the signed-in member, so their done counts and results are that
    // member's.
    HomePageDataMgr::Instance().getPaperCatalog(entry->paperListId, GetSignedInMemberId(), reply);
    CheckReplyStatus(m_host, reply.status);
    for (const PaperCatalogItem& catalog : reply.paperCatalogList) {
        // Each catalog row copies the entry's four ids, so OpenPaperOperation can make its calls
        // from the row record alone.
        PaperListItemInfo paper;
        paper.oneLevelId = entry->oneLevelId;
        paper.twoLevelId = entry->twoLevelId;
        paper.paperTypeId = entry->paperTypeId;
        paper.paperListId = entry->paperListId;
        paper.catalogId = catalog.id;
        paper.catalogName = catalog.catalogName;
        paper.pId = catalog.pId;
        paper.count = catalog.count;
        paper.didCount = catalog.didCount;
        paper.starLevel = catalog.starLevel;
        paper.memberNum = catalog.memberNum;
        paper.result = catalog.result;
        papers->AddItem(paper);
    }
}

void ExamSection::OpenPaperOperation(CControlUI* sender) {
    const auto paper = GetRowRecordAs<PaperListItemInfo>(sender);
    // The record check runs first, so a click on a row without a record never asks the user to
    // sign in.
    if (!paper || !RequireSignIn(m_host)) {
        return;
    }
    ActionReply reply;
    HomePageDataMgr::Instance().doQuestionPower(GetMemberId(), paper->paperListId, paper->catalogId,
                                                reply);
    CheckReplyStatus(m_host, reply.status);
    // A refusal shows the service's message, or a fixed one when it sent none, and opens no popup.
    if (!reply.result) {
        m_host.ShowNotice(reply.msg.empty() ? "无权限答题" : reply.msg);
        return;
    }
    CPaintManagerUI& pm = m_host.GetPaintManager();
    // All three buttons get the same clone, so each carries this paper's ids.
    const ListItemRecordPtr tag = paper->Clone();
    for (const char* name : {"btnPaperAnalysisAllInExamPage", "btnPaperAnalysisErrorInExamPage",
                             "btnPaperRestartInExamPage"}) {
        SetRowRecord(pm.FindControl(name), tag);
    }
    auto* popup = new CPaperOperWnd(*paper);
    popup->OpenCentered(m_host.GetHostWindow(), &pm);
}

void ExamSection::OpenMoreForExam(CControlUI* button) {
    OpenOneLevelPopup(new COpenMoreExamWnd, m_host, m_host.GetOneLevelClassify(), button);
}

void ExamSection::OpenMoreForExamInMainContent() {
    auto* bar = FindControlAs<ClassifyBarUI>(m_host.GetPaintManager(),
                                             "cbcTwoLevelClassifyExamPage", "ClassifyBar");
    OpenTwoLevelPopup(new COpenMoreExamInMainContentWnd, m_host, bar);
}

}  // namespace ts
