// The Q&A forum: paging with its page limit, search, and posts with uploaded attachments.
#include <gtest/gtest.h>

#include <set>

#include "servicetestkit.h"

namespace demo::test {
namespace {

class ProblemTest : public ::testing::Test {
  protected:
    void SetUp() override { kit.Clean(); }

    // The default flag "1" lists a class's questions. Flag "0" with an empty class lists the
    // member's own questions, as the search test shows.
    Json::Value Page(int page, const std::string& member, const std::string& keyword = "",
                     const std::string& flag = "1", const std::string& classId = "10101") {
        return kit.Api("getNetProblemList", {{"courseClassId", classId},
                                             {"pageNum", std::to_string(page)},
                                             {"pageSize", "10"},
                                             {"memberId", member},
                                             {"proContent", keyword},
                                             {"flag", flag}});
    }

    // A multipart post the way libcurl sends it: all files in one part named "file"
    // (nested multipart/mixed), then the fields.
    httplib::Result PostNested(const std::string& name, const Params& fields,
                               const std::vector<std::pair<std::string, std::string>>& files) {
        // The body is written by hand. An outer boundary OUTER is used, and when there are files,
        // one part named file holds its own multipart/mixed body with boundary INNER, one
        // attachment per file.
        std::string body = "--OUTER\r\n";
        if (!files.empty()) {
            body +=
                "Content-Disposition: form-data; name=\"file\"\r\n"
                "Content-Type: multipart/mixed; boundary=INNER\r\n\r\n";
            for (const auto& [fileName, content] : files)
                body += "--INNER\r\nContent-Disposition: attachment; filename=\"" + fileName +
                        "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n";
            // Closes the inner body, then opens the outer part for the first field.
            body += "--INNER--\r\n--OUTER\r\n";
        }
        // Each field ends with the outer delimiter, and the last one closes the form with "--".
        for (size_t i = 0; i < fields.size(); ++i)
            body += "Content-Disposition: form-data; name=\"" + fields[i].first + "\"\r\n\r\n" +
                    fields[i].second + "\r\n--OUTER" + (i + 1 == fields.size() ? "--\r\n" : "\r\n");
        auto client = kit.Client();
        // The interface name goes into the query as a bare key, next to channel and deviceId.
        return client.Post(std::string("/tessaly/api?") + name + "&channel=PC&deviceId=" + kDesktop,
                           body, "multipart/form-data; boundary=OUTER");
    }

    ServiceTestKit& kit = ServiceTestKit::Get();
};

TEST_F(ProblemTest, PagesCountFromZeroAndNonPayingReadersStopAtTheLimit) {
    const std::string demo = kit.SignIn("demo", "demo123");
    // Ids from demo's two pages are kept, so the vip's later pages are counted against them for
    // duplicates.
    std::set<std::string> ids;
    for (int page = 0; page < 2; ++page) {
        const Json::Value reply = Page(page, demo);
        EXPECT_FALSE(reply["isExceedViewPageNum"].asBool());
        ASSERT_EQ(reply["netProblemList"].size(), 10u);
        for (const Json::Value& p : reply["netProblemList"]) ids.insert(p["id"].asString());
    }
    // Page 2 is the first page past the limit of two, so it comes back empty and flagged.
    const Json::Value third = Page(2, demo);
    EXPECT_TRUE(third["isExceedViewPageNum"].asBool());
    EXPECT_TRUE(third["netProblemList"].empty());

    // A paying reader goes on to the end: at least 35 questions, none twice.
    const std::string vip = kit.SignIn("vip", "vip123");
    // listed counts every item, duplicates included, so equality with ids.size() shows that no id
    // came twice.
    size_t listed = ids.size();
    for (int page = 2;; ++page) {
        // Bounds the loop in case the list never returns a short page.
        ASSERT_LT(page, 10);
        const Json::Value paying = Page(page, vip);
        EXPECT_FALSE(paying["isExceedViewPageNum"].asBool());
        for (const Json::Value& p : paying["netProblemList"]) ids.insert(p["id"].asString());
        listed += paying["netProblemList"].size();
        // A short page ends the list. When the total is a multiple of 10, the next page is empty,
        // and that ends it too.
        if (paying["netProblemList"].size() < 10) break;
    }
    EXPECT_GE(ids.size(), 35u);
    EXPECT_EQ(ids.size(), listed);

    // A limit of 0 lifts it even for a guest. It is then set back to 2, the limit the first half
    // of this test relies on.
    kit.ControlPost("/control/settings", {{"qaPageLimit", "0"}});
    EXPECT_FALSE(Page(2, "")["isExceedViewPageNum"].asBool());
    kit.ControlPost("/control/settings", {{"qaPageLimit", "2"}});
}

TEST_F(ProblemTest, SearchMatchesTextLiterallyAndOwnListsAreTheMembers) {
    const std::pair<const char*, std::set<std::string>> searches[] = {
        {"坏账", {"9001"}},
        {"折旧", {"9002", "9029", "9031", "9033"}},  // the hit word of server/README.md
        {"区块链", {}},                              // and its miss word
    };
    for (const auto& [word, expected] : searches) {
        const Json::Value hits = Page(0, "", word)["netProblemList"];
        std::set<std::string> found;
        for (const Json::Value& p : hits) found.insert(p["id"].asString());
        EXPECT_EQ(found, expected) << word;
    }
    // "%" and "a&b" are matched as plain text, so they find nothing.
    EXPECT_TRUE(Page(0, "", "%")["netProblemList"].empty());  // no wildcard from the user
    EXPECT_TRUE(Page(0, "", "a&b")["netProblemList"].empty());
    const std::string demo = kit.SignIn("demo", "demo123");
    const Json::Value own = Page(0, demo, "", "0", "")["netProblemList"];
    ASSERT_FALSE(own.empty());
    for (const Json::Value& p : own) EXPECT_EQ(p["createName"].asString(), "张三");
    // With an empty member id, the own list is empty.
    EXPECT_TRUE(Page(0, "", "", "0", "")["netProblemList"].empty());  // a guest owns nothing
}

// The file name loses its directory part and its space, and it gets a numbered prefix. The title
// content is stored with HTML escaped.
TEST_F(ProblemTest, AQuestionWithAttachmentsIsStoredUnderSafeNamesAndServed) {
    const std::string vip = kit.SignIn("vip", "vip123");
    const std::string picture = "\x89PNG picture bytes";
    const std::string clip = std::string(5000, 'v');
    auto result = PostNested("doNetProblem",
                             {{"courseClassId", "10303"},
                              {"memberId", vip},
                              {"problemContent", "请看附件 <img src=x>"},
                              {"problemTitle", "附件测试"}},
                             {{"../../evil name.png", picture}, {"clip.MP4", clip}});
    ASSERT_TRUE(result);
    const Json::Value reply = ServiceTestKit::ParseJson(result->body);
    ASSERT_TRUE(reply["result"].asBool()) << result->body;

    const Json::Value mine = Page(0, vip, "", "0", "10303")["netProblemList"];
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine[0]["problemTitle"].asString(), "附件测试");
    const Json::Value info =
        kit.Api("getNetProblemInfo", {{"netProblemId", mine[0]["id"].asString()}});
    EXPECT_NE(info["problemContent"].asString().find("&lt;img src=x&gt;"), std::string::npos);
    const Json::Value adjuncts = info["netAnswerAdjunctList"];
    ASSERT_EQ(adjuncts.size(), 2u);
    // The type comes from the extension in lower case, so clip.MP4 gives mp4.
    EXPECT_EQ(adjuncts[0]["adjunctType"].asString(), "png");
    EXPECT_EQ(adjuncts[1]["adjunctType"].asString(), "mp4");
    const std::string url = adjuncts[0]["adjunctUrl"].asString();
    // For example, question 9050 would hold its first file at
    // /files/uploads/p9050/1-evil_name.png.
    EXPECT_EQ(url, kit.Base() + "/files/uploads/p" + mine[0]["id"].asString() + "/1-evil_name.png");
    auto client = kit.Client();
    auto file = client.Get(url.substr(kit.Base().size()));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, picture);
    EXPECT_EQ(client.Get(adjuncts[1]["adjunctUrl"].asString().substr(kit.Base().size()))->body,
              clip);
}

TEST_F(ProblemTest, AnAnswerWithSeparateFileParts) {
    const std::string demo = kit.SignIn("demo", "demo123");
    // Unlike PostNested, httplib sends each file as its own part named file.
    httplib::MultipartFormDataItems form = {{"file", "first", "a.jpg", "image/jpeg"},
                                            {"file", "second", "b.gif", "image/gif"},
                                            {"answerContent", "补充两张图片", "", ""},
                                            {"memberId", demo, "", ""},
                                            {"netProblemId", "9104", "", ""}};
    auto client = kit.Client();
    auto result =
        client.Post(std::string("/tessaly/api?doNetAnswer&channel=PC&deviceId=") + kDesktop, form);
    ASSERT_TRUE(result);
    // 9104 does not exist: the answer is refused and nothing is stored.
    EXPECT_FALSE(ServiceTestKit::ParseJson(result->body)["result"].asBool());

    // back() is the netProblemId item, the last in the form.
    form.back().content = "9102";
    result =
        client.Post(std::string("/tessaly/api?doNetAnswer&channel=PC&deviceId=") + kDesktop, form);
    ASSERT_TRUE(result);
    ASSERT_TRUE(ServiceTestKit::ParseJson(result->body)["result"].asBool()) << result->body;
    const Json::Value answers =
        kit.Api("getNetAnswerList", {{"netProblemId", "9102"}})["netAnswerList"];
    ASSERT_FALSE(answers.empty());
    const Json::Value last = answers[answers.size() - 1];
    EXPECT_EQ(last["createName"].asString(), "张三");
    EXPECT_EQ(last["userType"].asInt(), 0);
    ASSERT_EQ(last["netAnswerAdjunctList"].size(), 2u);
    EXPECT_EQ(last["netAnswerAdjunctList"][1]["adjunctType"].asString(), "gif");

    // The request log shows the fields and the files of the post.
    const Json::Value log = kit.ControlGet("/control/requests?interface=doNetAnswer")["requests"];
    ASSERT_FALSE(log.empty());
    // The log keeps the form fields and the two file parts of the accepted post.
    EXPECT_EQ(log[log.size() - 1]["fields"]["netProblemId"].asString(), "9102");
    EXPECT_EQ(log[log.size() - 1]["files"].size(), 2u);
}

TEST_F(ProblemTest, PostsOutsideTheRulesAreRefused) {
    // Demo may attach up to 3 files.
    const std::string demo = kit.SignIn("demo", "demo123");     // up to 3 attachments
    const std::string guard = kit.SignInByCode("13800000003");  // signed in, may not ask
    ASSERT_EQ(guard, "10003");
    const Params fields = {{"courseClassId", "10101"},
                           {"memberId", demo},
                           {"problemContent", "内容"},
                           {"problemTitle", "标题"}};
    // Each row breaks one rule and must be refused with a message. Four files exceed demo's limit,
    // and 2000001 bytes is just over 2 M.
    struct Case {
        const char* what;
        Params fields;
        std::vector<std::pair<std::string, std::string>> files;
    } cases[] = {
        {"four files", fields, {{"1.png", "x"}, {"2.png", "x"}, {"3.png", "x"}, {"4.png", "x"}}},
        {"program", fields, {{"setup.exe", "MZ"}}},
        {"picture over 2 M", fields, {{"big.png", std::string(2000001, 'x')}}},
        {"empty title",
         {{"courseClassId", "10101"},
          {"memberId", demo},
          {"problemContent", "内容"},
          {"problemTitle", ""}},
         {}},
        {"one-level class",
         {{"courseClassId", "101"},
          {"memberId", demo},
          {"problemContent", "内容"},
          {"problemTitle", "t"}},
         {}},
        {"no sign-in",
         {{"courseClassId", "10101"},
          {"memberId", ""},
          {"problemContent", "内容"},
          {"problemTitle", "t"}},
         {}},
        {"no right to ask",
         {{"courseClassId", "10101"},
          {"memberId", guard},
          {"problemContent", "内容"},
          {"problemTitle", "t"}},
         {}},
    };
    for (const Case& c : cases) {
        auto result = PostNested("doNetProblem", c.fields, c.files);
        ASSERT_TRUE(result) << c.what;
        const Json::Value reply = ServiceTestKit::ParseJson(result->body);
        EXPECT_FALSE(reply["result"].asBool()) << c.what;
        EXPECT_FALSE(reply["msg"].asString().empty()) << c.what;
    }
    // For a member with no right, the reply is a valid status "0" that carries result false,
    // rather than an error.
    const Json::Value power = kit.Api("getNetProblemPower", {{"memberId", guard}});
    EXPECT_FALSE(power["result"].asBool());
    EXPECT_EQ(power["status"].asString(), "0");
    // The posting interfaces only take posts.
    auto client = kit.Client();
    // A GET on a posting interface gets 405, still with a JSON body that reports failure.
    auto get = client.Get(ServiceTestKit::ApiTarget("doNetProblem", fields));
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);
    EXPECT_FALSE(ServiceTestKit::ParseJson(get->body)["result"].asBool());
}

}  // namespace
}  // namespace demo::test
