// A paper as a learner works through it: signed in, 题库 → a classification → a paper →
// start; a question of each type answered with the mouse or the keyboard, handed in from the
// answer sheet, the score as the service counts it, and the analysis.
#include <gtest/gtest.h>
#include <json/json.h>

#include "e2e/clientfixture.h"

namespace ts::e2e {

class ExamE2E : public SignedInE2E {
  protected:
    Json::Value Api(const std::string& query) {
        return ParseJson(m_service.Get("/tessaly/api?" + query));
    }
};

TEST_F(ExamE2E, AnswerEveryTypeHandInAndReadTheAnalysis) {
    // The 1-minute quiz of chapter practice 501 holds one question of each type, in order.
    Json::Value question[4];
    int expected = 0;
    for (int i = 0; i < 4; ++i) {
        question[i] = Api("getQuestionInfo&id=6240" + std::to_string(i + 1));
        ASSERT_EQ(question[i]["queTypeId"].asInt(), i);
        if (i != 2) expected += question[i]["questionScore"].asInt();
    }

    ASSERT_TRUE(Ui().Click(kMain, "optExamInCaption"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcExamInfoInMainContent") > 0; }));
    ASSERT_TRUE(Ui().Click(kMain, "btnPaperListNameInExamPage", 0));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cbcPaperListInExamPage") == 6; }));
    int quiz = -1;
    for (int i = 0; i < 6 && quiz < 0; ++i) {
        if (Ui().Control(kMain, "btnPaperListItemNameInExamPage", i)["text"].asString() ==
            "限时小测（1分钟）")
            quiz = i;
    }
    ASSERT_GE(quiz, 0);
    ASSERT_TRUE(Ui().Click(kMain, "btnPaperListItemNameInExamPage", quiz));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible("MenuWnd"); }));
    ASSERT_TRUE(Ui().Click("MenuWnd", "btnStartDoPaperInExamPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return ShowsQuestion(1); }));
    EXPECT_EQ(Text("lblRemainTimeInExamPage").substr(0, 4), "00:0");  // a minute at most

    // Single choice with the mouse on the option's row.
    const std::string single = question[0]["questionAnswer"].asString();
    ASSERT_TRUE(Ui().Click(kMain, "lceRadioQuestionItemInExamPage", single[0] - 'A'));
    ASSERT_TRUE(Ui().WaitUntil([&] {
        return Ui()
            .Control(kMain, "optRadioQuestionItemInExamPage", single[0] - 'A')["selected"]
            .asBool();
    }));
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/exam-question-e2e.png"));
    ASSERT_TRUE(Ui().Click(kMain, "btnNextQuestionInExamPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return ShowsQuestion(2); }));

    // Multiple choice with the keyboard, then → for the next one.
    for (char letter : question[1]["questionAnswer"].asString()) Key(std::string(1, letter));
    Key("right");
    ASSERT_TRUE(Ui().WaitUntil([&] { return ShowsQuestion(3); }));

    // A written answer.
    Json::Value type;
    type["cmd"] = "settext";
    type["window"] = kMain;
    type["name"] = "edtAnswerQuestion";
    type["text"] = "资产是企业拥有或者控制的资源";
    ASSERT_TRUE(Ui().Call(type)["ok"].asBool());
    ASSERT_TRUE(Ui().Click(kMain, "btnNextQuestionInExamPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return ShowsQuestion(4); }));

    // True/false with T or F.
    Key(question[3]["questionAnswer"].asString() == "A" ? "T" : "F");

    // Hand in from the answer sheet.
    ASSERT_TRUE(Ui().Click(kMain, "btnSubjectListInExamPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcJudgeSubjectListInExamPage") == 1; }));
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/exam-answersheet-e2e.png"));
    ASSERT_TRUE(Ui().Click(kMain, "btnSubmitPaperInSubjectListPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }));
    ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
    ASSERT_TRUE(Ui().WaitUntil([&] {
        return Text("lblPaperScoreForResultInExamPage") == std::to_string(expected);
    })) << Text("lblPaperScoreForResultInExamPage");
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/exam-result-e2e.png"));

    const Json::Value logs =
        ParseJson(m_service.Get("/control/requests?interface=doQuestionLog"))["requests"];
    EXPECT_EQ(logs.size(), 4u);

    ASSERT_TRUE(Ui().Click(kMain, "btnPaperAnalysisAllInExamPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] {
        return Text("lblQuestionSeqNoForAnalysisInExam").find("}1{") != std::string::npos;
    }));
    EXPECT_EQ(Text("lblRadioQuestionForRightForAnalysis"), "正确答案：" + single);
    EXPECT_EQ(Text("lblRadioQuestionForYourForAnalysis"), "你的答案：" + single);
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/exam-analysis-e2e.png"));
}

}  // namespace ts::e2e
