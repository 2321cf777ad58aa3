// The exam section and the exam engine against the demo service: the catalogue and papers with
// their states, the paper operations, answering every type with the answers logged as sent,
// the result with the service's score, continuing, the countdown, the analysis and wrong-
// question views, lost answer logs kept until the service takes them, and practising the
// wrong questions.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <functional>
#include <map>

#include "pages/exam/examiteminfo.h"
#include "pages/exam/optionlistui.h"
#include "pages/exam/questionlistui.h"
#include "pages/pagecontrols.h"
#include "sqlite3/localdbmgr.h"
#include "toolkit/buttonui.h"
#include "toolkit/editui.h"
#include "toolkit/progressui.h"
#include "toolkit/tablayoutui.h"
#include "toolkit/uiwait.h"
#include "toolkit/windowimplbase.h"
#include "toolkit/windowregistry.h"
#include "tsuimgr/sectionfixture.h"

namespace ts::test {

namespace {

using Query = std::map<std::string, std::string>;

// Undoes URL query encoding: "%41" becomes 'A' and '+' becomes a space, so "x%41+y" gives "xA y".
// A '%' followed by non-hex characters makes std::stoi throw std::invalid_argument.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// Splits on '&' and then at the first '=' in each pair, so "a=1&b=x%2By" gives {a: "1", b: "x+y"}.
// Pairs without '=' are dropped, a later duplicate key overwrites an earlier one, and an empty
// query gives an empty map.
Query ParseQuery(const std::string& query) {
    Query values;
    std::size_t start = 0;
    // The last segment ends at query.size(), which sets start to size() + 1 and ends the loop.
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos) values[pair.substr(0, eq)] = Decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return values;
}

}  // namespace

// Adds readers for the exam pages' controls, helpers that send clicks, keys and timer ticks as the
// toolkit would, and access to the demo service's request log and the local database's owed
// answers.
class ExamTest : public SectionTest {
  protected:
    void SetUp() override {
        SectionTest::SetUp();
        // Clears the service's request log, so AnswerLogs and RequestCount see only this test's
        // requests.
        Service().Post("/control/clear?what=requests");
    }

    // The tests expect these indices: 0 is the catalogue, 1 the paper list, 2 the answer sheet, 3
    // a question, 4 the analysis and 5 the result. Returns -1 when the tab is missing.
    int ExamPage() {
        auto* tab =
            FindControlAs<CTabLayoutUI>(m_frame->GetPaintManager(), "tabExamPage", "TabLayout");
        return tab ? tab->GetCurSel() : -1;
    }
    // Returns a "<missing name>" text for an absent control, so the failing expectation names it
    // instead of crashing.
    std::string Text(const std::string& name) {
        CControlUI* control = Find(*m_frame, name);
        return control ? control->GetText() : "<missing " + name + ">";
    }
    // The question the question page (or the analysis page) shows, from its buttons' tag.
    std::shared_ptr<exam::SubjectListItemInfo> Shown(bool analysis = false) {
        return GetRowRecordAs<exam::SubjectListItemInfo>(
            Find(*m_frame,
                 analysis ? "btnNextQuestionForAnalysisInExamPage" : "btnNextQuestionInExamPage"));
    }
    // Indexed by the question's type code. Only types 0, 1 and 3 have an option list name; index
    // 2, the written answer, has none.
    OptionListUI* Options(std::int32_t type) {
        const char* names[] = {"cdcRadioQuestion", "cdcCheckQuestion", "", "cdcJudgeQuestion"};
        return FindControlAs<OptionListUI>(m_frame->GetPaintManager(), names[type], "OptionList");
    }
    // A click on the option row with that letter, as the toolkit sends it.
    void ClickOption(std::int32_t type, const std::string& letter) {
        // The itemclick goes to the row, not to the option control, because the letter is matched
        // on the option's user data but the page reacts to the row.
        OptionListUI* options = Options(type);
        ASSERT_NE(options, nullptr);
        for (int i = 0; i < options->GetCount(); ++i) {
            CControlUI* row = options->GetItemAt(i);
            CControlUI* option = FindInRow(row, type == 1   ? "optCheckQuestionItemInExamPage"
                                                : type == 3 ? "optJudgeQuestionItemInExamPage"
                                                            : "optRadioQuestionItemInExamPage");
            if (option && option->GetUserData() == letter) {
                SendNotify(*m_frame, "itemclick", row);
                return;
            }
        }
        // FAIL returns from this void helper, so the rest of the test runs without the click.
        FAIL() << "no option " << letter;
    }
    void ClickButton(const std::string& name) {
        CControlUI* button = Find(*m_frame, name);
        ASSERT_NE(button, nullptr) << name;
        SendNotify(*m_frame, "click", button);
    }
    void Key(unsigned key) { m_frame->ResponseDefaultKeyEvent(key); }
    // One Tick moves the countdown on by one second, as the countdown test shows: 00:01:00 becomes
    // 00:00:59.
    void Tick() { m_frame->HandleMessage(WM_TIMER, 13, 0); }
    // The answer logs the service received, oldest first.
    std::vector<Query> AnswerLogs() {
        // If the reply does not parse, log stays null, the loop finds no requests, and an empty
        // vector is returned.
        Json::Value log;
        Json::Reader().parse(Service().Get("/control/requests?interface=doQuestionLog"), log);
        std::vector<Query> logs;
        for (const Json::Value& request : log["requests"]) {
            logs.push_back(ParseQuery(request["query"].asString()));
        }
        return logs;
    }
    QuestionListUI* SheetList(const std::string& name) {
        return FindControlAs<QuestionListUI>(m_frame->GetPaintManager(), name, "SubjectList");
    }
    // The answer logs the demo member still owes, as the local database holds them.
    std::vector<OwedRecord> OwedInDatabase() {
        std::vector<OwedRecord> owed;
        // EXPECT rather than ASSERT, so a failed read marks the test failed but still returns
        // whatever was read.
        EXPECT_TRUE(LocalDBMgr::Instance().ReadOwedRecords("10001", "examlog", owed));
        return owed;
    }
    // Whether a box with that text was shown.
    bool BoxShown(const std::string& text) {
        return std::find(m_boxTexts.begin(), m_boxTexts.end(), text) != m_boxTexts.end();
    }
};

TEST_F(ExamTest, CatalogueListsEntriesAndPapersWithTheirStates) {
    PutOp(uimgr::UT_EXAM_INIT);
    EXPECT_EQ(ExamPage(), 0);
    EXPECT_GT(RowCount("cbcOneLevelClassifyExamPage"), 0);
    EXPECT_GT(RowCount("cbcTwoLevelClassifyExamPage"), 0);
    ASSERT_EQ(RowCount("cbcExamInfoInMainContent"), 2);  // 10101: 501 and 502
    CControlUI* name = RowControl("cbcExamInfoInMainContent", 0, "btnPaperListNameInExamPage");
    EXPECT_EQ(name->GetText(), "章节练习------【初级会计实务(2024版)章节练习】");
    EXPECT_EQ(RowControl("cbcExamInfoInMainContent", 0, "lblPaperSizeInExamPage")->GetText(),
              "6套题");

    // Opens the paper list for classification 101/10101 with the record of the first catalogue
    // entry, taken from its name button.
    PutOp(uimgr::UT_EXAM_PAPERLIST, "101", "10101", GetRowRecord(name));
    EXPECT_EQ(ExamPage(), 1);
    EXPECT_EQ(Text("lblPaperTypeNameInExamPage"), "初级会计实务.章节练习");
    struct Row {
        const char* catalogId;
        const char* finish;
        int progress;
        const char* state;
    };
    // The progress is the completed share as a whole percent, truncated. For 601, 3/8 = 37.5 gives
    // 37; 626 with 0/0 expects 0.
    const Row expected[] = {
        {"601", "完成: 3/8", 37, "已激活"},
        {"602", "完成: 0/7", 0, "未激活"},
        {"603", "完成: 5/5", 100, "已激活"},
        {"626", "完成: 0/0", 0, "未激活"},
    };
    for (const Row& row : expected) {
        int index = -1;
        // Rows are found by catalog id, so their order on the page does not matter.
        for (int i = 0; i < RowCount("cbcPaperListInExamPage"); ++i) {
            auto paper = GetRowRecordAs<PaperListItemInfo>(
                RowControl("cbcPaperListInExamPage", i, "btnPaperListItemNameInExamPage"));
            if (paper && paper->catalogId == row.catalogId) index = i;
        }
        ASSERT_GE(index, 0) << row.catalogId;
        EXPECT_EQ(RowControl("cbcPaperListInExamPage", index, "lblPaperListItemFinishInExamPage")
                      ->GetText(),
                  row.finish);
        auto* bar = static_cast<CProgressUI*>(
            RowControl("cbcPaperListInExamPage", index, "prgPaperListItemFinishInExamPage")
                ->GetInterface("Progress"));
        EXPECT_EQ(bar->GetValue(), row.progress) << row.catalogId;
        EXPECT_EQ(
            RowControl("cbcPaperListInExamPage", index, "lblPaperListItemActiveStatusInExamPage")
                ->GetText(),
            row.state);
    }
    // 601 has three stars of five.
    EXPECT_NE(RowControl("cbcPaperListInExamPage", 0, "lblPaperListItemStarThrInExamPage")
                  ->GetBkImage()
                  .find("star_yes"),
              std::string::npos);
    EXPECT_NE(RowControl("cbcPaperListInExamPage", 0, "lblPaperListItemStarForInExamPage")
                  ->GetBkImage()
                  .find("star_no"),
              std::string::npos);
    KeepPicture(*m_frame, "exam-paperlist.png");
}

TEST_F(ExamTest, PaperOperationsFollowThePaperState) {
    // Returns the first registered window that holds a control of that name, or null when there is
    // none.
    auto popupWith = [](const char* name) -> WindowImplBase* {
        for (WindowImplBase* window : CWindowRegistry::GetWindows()) {
            if (window->GetPaintManager().FindControl(name)) return window;
        }
        return nullptr;
    };
    // Imitates a click on a paper-list row with a detached button carrying the same name and
    // record. Pump lets the popup open before the button is destroyed.
    auto open = [&](std::shared_ptr<PaperListItemInfo> paper) {
        auto sender = std::make_unique<CButtonUI>();
        sender->SetName("btnPaperListItemNameInExamPage");
        SetRowRecord(sender.get(), paper);
        SendNotify(*m_frame, "click", sender.get());
        Pump();
    };
    open(Paper("601", true));
    // An activated paper opens the popup with a continue button. Each of its four buttons must
    // carry the clicked paper's record, and it has no start button.
    WindowImplBase* five = popupWith("btnContinueDoPaperInExamPage");
    ASSERT_NE(five, nullptr);
    for (const char* button : {"btnViewAnalysizeInExamPage", "btnMyCollectPaperInExamPage",
                               "btnMyErrorPaperInExamPage", "btnRestartDoPaperInExamPage"}) {
        auto paper = GetRowRecordAs<PaperListItemInfo>(five->GetPaintManager().FindControl(button));
        ASSERT_TRUE(paper) << button;
        EXPECT_EQ(paper->catalogId, "601");
    }
    EXPECT_EQ(five->GetPaintManager().FindControl("btnStartDoPaperInExamPage"), nullptr);
    KeepPicture(*five, "exam-paperoper-five.png");
    // Opening the popup also hands the paper to the result page's restart button.
    auto result = GetRowRecordAs<PaperListItemInfo>(Find(*m_frame, "btnPaperRestartInExamPage"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->catalogId, "601");
    five->Close();
    Pump();

    open(Paper("602", false));
    // A paper not yet activated gets the popup with a start button and no continue button.
    WindowImplBase* three = popupWith("btnStartDoPaperInExamPage");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetPaintManager().FindControl("btnContinueDoPaperInExamPage"), nullptr);
    three->Close();
    Pump();

    // The paid list is closed to the demo member: the service's reason, no popup.
    auto paid = Paper("604");
    // List 502 holds the paid paper, so the click must end in the service's refusal box.
    paid->paperListId = "502";
    m_boxTexts.clear();
    open(paid);
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"该试卷为会员专享，请开通会员后答题"});
    EXPECT_EQ(popupWith("lblPaperNameInPaperOper"), nullptr);
}

TEST_F(ExamTest, AnsweringEveryTypeLogsTheAnswersAndTheResultShowsTheServiceScore) {
    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));
    ASSERT_EQ(ExamPage(), 3);
    // Paper 624 has a one-minute limit and four questions, one of each type.
    EXPECT_EQ(Text("lblRemainTimeInExamPage"), "00:01:00");
    std::vector<std::shared_ptr<exam::SubjectListItemInfo>> questions;
    // Only answers known to be right add to this: the single choice and, when its answer is "A",
    // the true/false question.
    int expectedScore = 0;

    // 1: single choice, the right option by mouse.
    auto q = Shown();
    ASSERT_TRUE(q);
    ASSERT_EQ(q->typeCode, exam::kSingleChoice);
    EXPECT_EQ(Text("lblQuestionSeqNoInExam"), "{c #F12C1D}1{/c}/4");
    KeepPicture(*m_frame, "exam-question.png");
    ClickOption(0, q->answer);
    expectedScore += q->fullScore;
    questions.push_back(q);
    ClickButton("btnNextQuestionInExamPage");

    // 2: multiple choice, every option by keyboard (more than the answer: wrong).
    q = Shown();
    ASSERT_TRUE(q && q->seqNo == 2);
    ASSERT_EQ(q->typeCode, exam::kMultipleChoice);
    std::string all;
    // One key per option, for example "ABCD" for four options. The next assertion makes sure this
    // differs from the correct answer, so the question counts as wrong.
    for (int i = 0; i < Options(1)->GetOptionCount(); ++i) {
        Key('A' + i);
        all += static_cast<char>('A' + i);
    }
    ASSERT_NE(all, q->answer);
    questions.push_back(q);
    // Enter moves to the next question, just as the next button does.
    Key(VK_RETURN);

    // 3: written answer.
    q = Shown();
    ASSERT_TRUE(q && q->seqNo == 3);
    ASSERT_EQ(q->typeCode, exam::kWrittenAnswer);
    Find(*m_frame, "edtAnswerQuestion")->SetText("资产是企业拥有或控制的资源");
    questions.push_back(q);
    ClickButton("btnNextQuestionInExamPage");

    // 4: true/false by keyboard: T is the first option.
    q = Shown();
    ASSERT_TRUE(q && q->seqNo == 4);
    ASSERT_EQ(q->typeCode, exam::kTrueFalse);
    Key('T');
    if (q->answer == "A") expectedScore += q->fullScore;
    questions.push_back(q);
    m_boxTexts.clear();
    ClickButton("btnSubmitQuestionInExamPage");
    // The confirmation box is the only box shown; the test then goes on to the result page.
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"确定交卷吗？"});

    const std::vector<Query> logs = AnswerLogs();
    ASSERT_EQ(logs.size(), 4u);
    // Each row holds the expected result, isCorrect and queScore. As encoded here, "0" means
    // correct and "1" wrong, and a written answer is sent as not wrong with no score.
    const std::vector<std::array<std::string, 3>> sent = {
        {questions[0]->answer, "0", std::to_string(questions[0]->fullScore)},
        {all, "1", "0"},
        {"资产是企业拥有或控制的资源", "0", "0"},
        {"A", questions[3]->answer == "A" ? "0" : "1",
         questions[3]->answer == "A" ? std::to_string(questions[3]->fullScore) : "0"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(logs[i].at("questionId"), questions[i]->id);
        EXPECT_EQ(logs[i].at("paperId"), "501");
        EXPECT_EQ(logs[i].at("paperCatalogId"), "624");
        EXPECT_EQ(logs[i].at("memberId"), "10001");
        EXPECT_EQ(logs[i].at("result"), sent[i][0]) << i;
        EXPECT_EQ(logs[i].at("isCorrect"), sent[i][1]) << i;
        EXPECT_EQ(logs[i].at("queScore"), sent[i][2]) << i;
        EXPECT_EQ(logs[i].at("queTypeId"), std::to_string(questions[i]->typeCode));
    }

    EXPECT_EQ(ExamPage(), 5);
    EXPECT_EQ(Text("lblPaperScoreForResultInExamPage"), std::to_string(expectedScore));
    EXPECT_NE(Text("lblUsedTimeForResultInExamPage"), "--:--:--");
    // The result sheet lists the multiple choice question once, marked wrong.
    QuestionListUI* check = SheetList("cdcCheckSubjectListForResultInExamPage");
    ASSERT_EQ(check->GetRowCount(), 1);
    EXPECT_EQ(check->GetRowRecordAt<exam::SubjectListItemInfo>(0)->state, exam::kWrong);
    KeepPicture(*m_frame, "exam-result.png");
    // The countdown stopped with the submission.
    const std::string used = Text("lblRemainTimeInExamPage");
    Tick();
    EXPECT_EQ(Text("lblRemainTimeInExamPage"), used);

    // Practising the wrong one logs nothing with the service.
    ClickButton("btnPracticeWrongInExamPage");
    // Practice shows only the wrong question, with none of the earlier choices, and its submission
    // sends no answer log. It scores the full mark for the right letters.
    ASSERT_EQ(ExamPage(), 3);
    q = Shown();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->id, questions[1]->id);
    EXPECT_EQ(q->questionCount, 1);
    EXPECT_TRUE(Options(1)->ChosenLetters().empty());
    for (char letter : q->answer) ClickOption(1, std::string(1, letter));
    ClickButton("btnSubmitQuestionInExamPage");
    EXPECT_EQ(AnswerLogs().size(), 4u);
    EXPECT_EQ(Text("lblPaperScoreForResultInExamPage"), std::to_string(q->fullScore));
}

TEST_F(ExamTest, ContinueResumesTheEarlierAttemptFromTheAnswerSheet) {
    PutOp(uimgr::UT_EXAM_PAPERCONTINUE, "", "", Paper("601"));
    ASSERT_EQ(ExamPage(), 2);
    // Answered before: 60101 and 60102 (single choice), 60104 (multiple choice).
    QuestionListUI* radio = SheetList("cdcRadioSubjectListInExamPage");
    // The earlier attempt's progress appears on the sheet: the first two single choice questions
    // are done and the third is not.
    ASSERT_EQ(radio->GetRowCount(), 3);
    const std::int32_t states[] = {exam::kDone, exam::kDone, exam::kNotDone};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(radio->GetRowRecordAt<exam::SubjectListItemInfo>(i)->state, states[i]) << i;
    }
    EXPECT_TRUE(SheetList("cdcAnswerSubjectListInExamPage")->IsVisible());
    KeepPicture(*m_frame, "exam-answersheet.png");

    QuestionListUI* check = SheetList("cdcCheckSubjectListInExamPage");
    ASSERT_GT(check->GetRowCount(), 0);
    // Clicking a sheet row opens its question with the earlier choices restored.
    SendNotify(*m_frame, "click", check->GetItemAt(0));
    ASSERT_EQ(ExamPage(), 3);
    auto q = Shown();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->id, "60104");
    EXPECT_EQ(Options(1)->ChosenLetters(), (std::vector<std::string>{"A", "B", "C"}));
    // The countdown of the continued paper runs.
    const std::string before = Text("lblRemainTimeForSubjectListInExamPage");
    Tick();
    EXPECT_NE(Text("lblRemainTimeForSubjectListInExamPage"), before);
}

TEST_F(ExamTest, CountdownReachingZeroWarnsOnceAndLeavesThePaperOpen) {
    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));
    // The label's user data holds the remaining seconds as plain text.
    Tick();
    EXPECT_EQ(Text("lblRemainTimeInExamPage"), "00:00:59");
    EXPECT_EQ(Find(*m_frame, "lblRemainTimeInExamPage")->GetUserData(), "59");
    m_boxTexts.clear();
    // Ticks 2 to 59 leave one second, so no box has been shown yet.
    for (int i = 2; i <= 59; ++i) Tick();
    EXPECT_TRUE(m_boxTexts.empty());
    // The 60th tick reaches zero and shows the warning once. The sheet and the result labels show
    // the full minute used.
    Tick();
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"考试时间已到，请提交试卷"});
    EXPECT_EQ(Text("lblRemainTimeForSubjectListInExamPage"), "00:00:00");
    EXPECT_EQ(Text("lblUsedTimeForResultInExamPage"), "00:01:00");
    // Further ticks do not warn again, and the paper is not handed in.
    Tick();
    EXPECT_EQ(m_boxTexts.size(), 1u);
    EXPECT_EQ(ExamPage(), 3);  // not submitted by itself

    // A paper without a time limit shows no clock.
    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("625"));
    EXPECT_EQ(Text("lblRemainTimeInExamPage"), "--:--:--");
    Tick();
    EXPECT_EQ(Text("lblRemainTimeInExamPage"), "--:--:--");
    // A paper without questions shows nothing and stays where it was.
    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("626"));
    // Counted since SetUp cleared the log; paper 626 added no question request.
    EXPECT_EQ(Service().RequestCount("getQuestionInfo"), 2);  // the first of 624 and 625
}

TEST_F(ExamTest, AnalysisAndWrongQuestionViewsShowTheirQuestions) {
    PutOp(uimgr::UT_EXAM_PAPERANALYSIS, "", "", Paper("603"));
    ASSERT_EQ(ExamPage(), 4);
    auto q = Shown(true);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->id, "60301");
    EXPECT_EQ(Text("lblQuestionSeqNoForAnalysisInExam"), "{c #F12C1D}1{/c}/5");
    // Chooses the label set by type, so the first question of 603 must be a single or a multiple
    // choice.
    const std::string word = q->typeCode == exam::kMultipleChoice ? "Check" : "Radio";
    EXPECT_EQ(Text("lbl" + word + "QuestionForRightForAnalysis"), "正确答案：" + q->answer);
    // rfind with position 0 checks only that the text starts with the prefix.
    EXPECT_EQ(Text("lbl" + word + "QuestionForYourForAnalysis").rfind("你的答案：", 0), 0u);
    KeepPicture(*m_frame, "exam-analysis.png");
    ClickButton("btnNextQuestionForAnalysisInExamPage");
    EXPECT_EQ(Shown(true)->id, "60302");
    ClickButton("btnPrevQuestionForAnalysisInExamPage");
    ClickButton("btnPrevQuestionForAnalysisInExamPage");  // nothing before the first
    EXPECT_EQ(Shown(true)->id, "60301");

    // The wrong-question view of 603 holds two questions, going from 60301 straight to 60303.
    PutOp(uimgr::UT_EXAM_PAPERERROR, "", "", Paper("603"));
    ASSERT_EQ(ExamPage(), 4);
    EXPECT_EQ(Shown(true)->id, "60301");
    // Shown without the earlier attempt: no answer of the user's, and the label says just that.
    EXPECT_EQ(Text("lbl" + word + "QuestionForYourForAnalysis"), "你的答案：");
    EXPECT_EQ(Text("lblQuestionSeqNoForAnalysisInExam"), "{c #F12C1D}1{/c}/2");
    ClickButton("btnNextQuestionForAnalysisInExamPage");
    EXPECT_EQ(Shown(true)->id, "60303");
}

TEST_F(ExamTest, AnAnswerLogWithoutReplyIsSentAgainAndNoAnswerIsLost) {
    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));
    auto first = Shown();
    ASSERT_TRUE(first);
    ClickOption(0, first->answer);
    // The reset fault with count 1 fails only the next answer log; later sends go through.
    ASSERT_FALSE(AddFault("doQuestionLog", "reset", "&count=1").empty());
    m_boxTexts.clear();
    ClickButton("btnNextQuestionInExamPage");
    // The failure shows a box, but the page still moves to the second question.
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{"提交考题记录失败"});
    ASSERT_EQ(Shown()->seqNo, 2);

    // The next move sends the lost one again before its own.
    ClickButton("btnNextQuestionInExamPage");  // nothing chosen: nothing of its own
    const std::vector<Query> logs = AnswerLogs();
    ASSERT_GE(logs.size(), 2u);
    // The last log is the resent first answer, sent with its original result.
    EXPECT_EQ(logs.back().at("questionId"), first->id);
    EXPECT_EQ(logs.back().at("result"), first->answer);
    PutOp(uimgr::UT_EXAM_PAPERSUBMIT);
    // The score counts the resent answer, so it reached the service before the submission.
    EXPECT_EQ(Text("lblPaperScoreForResultInExamPage"), std::to_string(first->fullScore));
}

// An answer the service never acknowledged survives the result, another paper's start and
// quitting, the result says it is still owed, and the next start of its paper sends it.
TEST_F(ExamTest, AnUnacknowledgedAnswerIsKeptUntilTheServiceTakesIt) {
    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));
    auto first = Shown();
    ASSERT_TRUE(first);
    ClickOption(0, first->answer);
    // With no count, every answer log fails until ClearFaults.
    ASSERT_FALSE(AddFault("doQuestionLog", "reset").empty());  // until cleared
    m_boxTexts.clear();
    // Submits the current question directly with a copy of its record, and then the paper, so the
    // answer is owed at submission time.
    PutOp(uimgr::UI_EXAM_QUESTIONSUBMIT, "", "",
          std::make_shared<exam::SubjectListItemInfo>(*first));
    PutOp(uimgr::UT_EXAM_PAPERSUBMIT);
    EXPECT_EQ(m_boxTexts,
              (std::vector<std::string>{"提交考题记录失败",
                                        "有1道题的答案尚未送达服务器，成绩中暂未计入。答案已保存"
                                        "在本机，下次答题、进入该试卷或查看成绩时会自动补交。"}));
    // The undelivered answer is left out of the score, and the local database keeps one owed
    // record.
    EXPECT_EQ(Text("lblPaperScoreForResultInExamPage"), "0");
    ASSERT_EQ(OwedInDatabase().size(), 1u);

    PutOp(uimgr::UT_EXAM_PAPERANALYSIS, "", "", Paper("603"));  // another paper
    // Destroying and restarting the main window checks that the owed record lives in the database
    // rather than in the window.
    m_frame.reset();                                            // quitting
    m_frame = StartMainWindow();
    ASSERT_TRUE(m_frame);
    ASSERT_EQ(OwedInDatabase().size(), 1u);

    ClearFaults();
    // Clearing the request log first means the single log afterwards can only be the resent owed
    // answer.
    Service().Post("/control/clear?what=requests");
    PutOp(uimgr::UT_EXAM_PAPERCONTINUE, "", "", Paper("624"));
    const std::vector<Query> logs = AnswerLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].at("questionId"), first->id);
    EXPECT_EQ(logs[0].at("result"), first->answer);
    EXPECT_EQ(logs[0].at("memberId"), "10001");
    // Once the service takes it, the owed record is removed and the answer shows as done on the
    // sheet.
    EXPECT_TRUE(OwedInDatabase().empty());
    QuestionListUI* radio = SheetList("cdcRadioSubjectListInExamPage");
    ASSERT_GT(radio->GetRowCount(), 0);
    EXPECT_EQ(radio->GetRowRecordAt<exam::SubjectListItemInfo>(0)->state, exam::kDone);
}

// A new attempt at the service replaces the one an owed answer belonged to.
TEST_F(ExamTest, RestartingAPaperDropsTheOldAttemptsOwedAnswers) {
    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));
    auto first = Shown();
    ASSERT_TRUE(first);
    ClickOption(0, first->answer);
    ASSERT_FALSE(AddFault("doQuestionLog", "reset").empty());
    ClickButton("btnNextQuestionInExamPage");
    ASSERT_EQ(OwedInDatabase().size(), 1u);
    // Restarting the paper removes the owed record. With the fault gone, the next move sends no
    // log, so the dropped answer is never resent.
    PutOp(uimgr::UT_EXAM_PAPERRESTART, "", "", Paper("624"));
    EXPECT_TRUE(OwedInDatabase().empty());
    ClearFaults();
    Service().Post("/control/clear?what=requests");
    ClickButton("btnNextQuestionInExamPage");  // nothing chosen: nothing of its own
    EXPECT_TRUE(AnswerLogs().empty());
}

TEST_F(ExamTest, CountdownStopsWithItsPaperAndWithTheSignIn) {
    // Each entry ends the running one-minute countdown in a different way. 61 ticks afterwards
    // would pass the limit if the countdown were still running.
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"a start without questions",
         [&] { PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("626")); }},
        {"signing out",
         [&] {
             SignOutState();
             m_frame->UpdateLoginStatus();
         }},
    };
    for (const auto& [name, end] : ends) {
        // The sign-out case leaves the member signed out, so each round signs in again, and so
        // does the line after the loop.
        SignIn("10001", "demo");
        PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));  // one minute
        Tick();
        end();
        m_boxTexts.clear();
        for (int i = 0; i < 61; ++i) Tick();
        EXPECT_FALSE(BoxShown("考试时间已到，请提交试卷")) << name;
    }
    SignIn("10001", "demo");
}

TEST_F(ExamTest, OnlyAPaperBeingAnsweredCanBeHandedInFromTheAnswerSheet) {
    auto sheetOffersHandIn = [&] {
        CControlUI* button = Find(*m_frame, "btnSubmitPaperInSubjectListPage");
        return button != nullptr && button->IsVisible();
    };
    // Continuing a paper offers hand-in. Opening the sheet from the analysis view, or from a
    // collected question's analysis, does not.
    PutOp(uimgr::UT_EXAM_PAPERCONTINUE, "", "", Paper("601"));
    ASSERT_EQ(ExamPage(), 2);
    EXPECT_TRUE(sheetOffersHandIn());

    PutOp(uimgr::UT_EXAM_PAPERANALYSIS, "", "", Paper("603"));
    PutOp(uimgr::UT_EXAM_PAPERINIT_ANALYSIS, "", "", Shown(true));
    ASSERT_EQ(ExamPage(), 2);
    EXPECT_FALSE(sheetOffersHandIn());

    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));
    PutOp(uimgr::UT_EXAM_PAPERINIT, "", "", Shown());
    EXPECT_TRUE(sheetOffersHandIn());

    // A copy of the shown record, so the collect op cannot change the question page's own record.
    auto collected = std::make_shared<exam::SubjectListItemInfo>(*Shown());
    PutOp(uimgr::UT_EXAM_PAPERANALYSIS_COLLECT, "", "", collected);
    PutOp(uimgr::UT_EXAM_PAPERINIT_ANALYSIS, "", "", Shown(true));
    EXPECT_FALSE(sheetOffersHandIn());
}

// A collect the service did not take leaves the mark as the service holds it.
TEST_F(ExamTest, ARefusedCollectKeepsTheServicesMark) {
    PutOp(uimgr::UT_EXAM_PAPERSTART, "", "", Paper("624"));
    auto q = Shown();
    ASSERT_TRUE(q);
    auto* button = static_cast<CButtonUI*>(
        Find(*m_frame, "btnCollectQuestionInExamPage")->GetInterface("Button"));
    // The button's image and the question record must both match the service's mark after the
    // refused request.
    const std::string before = button->GetNormalImage();
    // The fault targets whichever request the click will send: cancel for a collected question,
    // collect otherwise.
    ASSERT_FALSE(AddFault(q->collected ? "doCancelCollect" : "doCollect", "reset").empty());
    m_boxTexts.clear();
    ClickButton("btnCollectQuestionInExamPage");
    EXPECT_EQ(m_boxTexts, std::vector<std::string>{q->collected ? "取消考题收藏" : "考题收藏"});
    EXPECT_EQ(button->GetNormalImage(), before);
    EXPECT_EQ(Shown()->collected, q->collected);
}

TEST_F(ExamTest, EveryNameTheExamPagesLookUpIsInTheSkins) {
    const char* names[] = {"cbcOneLevelClassifyExamPage",
                           "cbcTwoLevelClassifyExamPage",
                           "cbcExamInfoInMainContent",
                           "cbcPaperListInExamPage",
                           "lblPaperTypeNameInExamPage",
                           "lblPaperNameInExamPage",
                           "lblPaperNameForResultInExamPage",
                           "lblPaperScoreForResultInExamPage",
                           "lblUsedTimeForResultInExamPage",
                           "lblRemainTimeInExamPage",
                           "lblRemainTimeForSubjectListInExamPage",
                           "tabQuestionType",
                           "tabQuestionTypeForAnalysis",
                           "cdcRadioQuestion",
                           "cdcCheckQuestion",
                           "cdcAnswerQuestion",
                           "cdcJudgeQuestion",
                           "cdcRadioQuestionAnalysis",
                           "cdcCheckQuestionAnalysis",
                           "cdcAnswerQuestionAnalysis",
                           "cdcJudgeQuestionAnalysis",
                           "edtAnswerQuestion",
                           "btnPaperAnalysisAllInExamPage",
                           "btnPaperAnalysisErrorInExamPage",
                           "btnPaperRestartInExamPage",
                           "btnPracticeWrongInExamPage",
                           "btnSubmitPaperInSubjectListPage",
                           "lblOfflineHandInInSubjectListPage",
                           "btnMoreForExamInSubCaption",
                           "btnMoreForExamInMainContent"};
    for (const char* name : names) EXPECT_NE(Find(*m_frame, name), nullptr) << name;
    // Builds, for example, "cdcCheckSubjectListForResultInExamPage"; substr(3) drops "cdc" to give
    // the matching "lblCheckSubjectListForResultInExamPage" label.
    for (const char* word : {"Radio", "Check", "Answer", "Judge"}) {
        for (const char* infix : {"", "ForResult"}) {
            const std::string list =
                std::string("cdc") + word + "SubjectList" + infix + "InExamPage";
            EXPECT_NE(SheetList(list), nullptr) << list;
            EXPECT_NE(Find(*m_frame, "lbl" + list.substr(3)), nullptr) << list;
        }
        EXPECT_NE(Find(*m_frame, std::string("html") + word + "QuestionTitleInExamPage"), nullptr);
        EXPECT_NE(Find(*m_frame, std::string("html") + word + "QuestionTitleForAnalysisInExamPage"),
                  nullptr);
        EXPECT_NE(Find(*m_frame, std::string("html") + word + "QuestionAnalysisInExamPage"),
                  nullptr);
    }
}

}  // namespace ts::test
