// The Q&A forum as a member uses it: signed in, 问答 → a classification → page 2 → a question
// with its answers → an answer with a picture (the file dialog answered by the test) that then
// appears under the question.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>

#include "e2e/clientfixture.h"

namespace ts::e2e {

// Adds a reader for a main-window control's text.
class QuestionE2E : public SignedInE2E {
  protected:
    std::string Text(const std::string& name) {
        return Ui().Control(kMain, name)["text"].asString();
    }
};

TEST_F(QuestionE2E, BrowseToAQuestionAndAnswerItWithAPicture) {
    ASSERT_TRUE(Ui().Click(kMain, "optQuestionInCaption"));
    // The forum's first list shows 10 questions. The second classification shows fewer, and the
    // first one brings back 10, so each click is seen to reload the list.
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcQuestionInfoInMainContent") == 10; }));
    ASSERT_TRUE(Ui().Click(kMain, "optTwoLevelClassifyCourseForQuestion", 1));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcQuestionInfoInMainContent") < 10; }));
    ASSERT_TRUE(Ui().Click(kMain, "optTwoLevelClassifyCourseForQuestion", 0));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcQuestionInfoInMainContent") == 10; }));
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/qa-list-e2e.png"));
    ASSERT_TRUE(Ui().Click(kMain, "btnNextPageInQuestionPage"));
    // Page 2 is recognised by "}2{" in the page label's text.
    ASSERT_TRUE(Ui().WaitUntil(
        [&] { return Text("lblPageInfoInQuestionPage").find("}2{") != std::string::npos; }));

    // The title is kept so the answer panel can be checked to show the same question.
    const std::string title =
        Ui().Control(kMain, "btnQuestionTitleInQuestionPage", 0)["text"].asString();
    ASSERT_TRUE(Ui().Click(kMain, "btnQuestionTitleInQuestionPage", 0));
    ASSERT_TRUE(
        Ui().WaitUntil([&] { return Text("lblQuestionTitleForAnswerInQuestionPage") == title; }));
    // The count before posting lets the new answer be seen as exactly one more.
    const int answers = Count("cdcHistoryAnswerList");

    // The picture is 4096 bytes of 'p'. Its path is written to the client's open-file answers, so
    // the file dialog returns it without a person.
    const std::string picture = m_client.Root() + "/板书.png";
    std::ofstream(picture, std::ios::binary) << std::string(4096, 'p');
    std::ofstream(m_client.OpenFileAnswers()) << picture << "\n";
    ASSERT_TRUE(Ui().Click(kMain, "btnUploadImageForAnswerInQuestionPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("lstUploadFileForAnswerInQuestionPage") == 1; }));
    // The answer text is set through an automation call, not typed key by key.
    Json::Value type;
    type["cmd"] = "settext";
    type["window"] = kMain;
    type["name"] = "edtAnswerInfoInQuestionPage";
    type["text"] = "可以按账龄分析法估计坏账损失，附上我的板书。";
    ASSERT_TRUE(Ui().Call(type)["ok"].asBool());
    ASSERT_TRUE(Ui().Click(kMain, "btnSubmitAnswerInQuestionPage"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Ui().WindowVisible(kBox); }));
    EXPECT_EQ(Ui().Control(kBox, "edtMessageInAppWarning")["text"].asString(), "提交回复成功");
    ASSERT_TRUE(Ui().Click(kBox, "btnOkInAppWarning"));
    ASSERT_TRUE(Ui().WaitUntil([&] { return Count("cdcHistoryAnswerList") == answers + 1; }));
    // After a post, the upload list is emptied.
    EXPECT_EQ(Count("lstUploadFileForAnswerInQuestionPage"), 0);
    ASSERT_TRUE(Ui().Grab(kMain, ArtifactFolder() + "/qa-question-e2e.png"));

    // The service's record of answer posts shows exactly one request, carrying one file of the
    // 4096 bytes written above.
    const Json::Value sent =
        ParseJson(m_service.Get("/control/requests?interface=doNetAnswer"))["requests"];
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]["files"].size(), 1u);
    EXPECT_EQ(sent[0]["files"][0]["size"].asInt(), 4096);
}

}  // namespace ts::e2e
