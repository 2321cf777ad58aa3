// The sample data the course pages, the download page and the download centre are tried
// with: a long course, an empty one, per-video download rights, handouts, and resources of
// every kind with and without the right.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "servicetestkit.h"

namespace demo::test {
namespace {

std::string NameOf(const std::string& url) {
    return url.substr(url.rfind('/') + 1);
}

// The extension as the download centre reads it: after the last dot of the file name.
std::string ExtensionOf(const std::string& url) {
    const std::string name = NameOf(url);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

class SampleDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit.Clean();
        demo = kit.SignIn("demo", "demo123");
        vip = kit.SignIn("vip", "vip123");
        ASSERT_FALSE(demo.empty());
        ASSERT_FALSE(vip.empty());
    }

    // Status and first bytes of a served file, by its absolute address.
    std::pair<int, std::string> Fetch(const std::string& url) const {
        EXPECT_EQ(url.rfind(kit.Base() + "/files/", 0), 0u) << url;
        auto got = kit.Client().Get(url.substr(kit.Base().size()));
        if (!got) return {0, ""};
        return {got->status, got->body.substr(0, 8)};
    }

    ServiceTestKit& kit = ServiceTestKit::Get();
    std::string demo, vip;
};

TEST_F(SampleDataTest, LongCourseIsOrderedWithVideosOfTheirOwnAndMixedRights) {
    const Json::Value forDemo =
        kit.Api("getNetCourse", {{"netCourseListId", "2023"}, {"memberId", demo}})["netCourseList"];
    const Json::Value forVip =
        kit.Api("getNetCourse", {{"netCourseListId", "2023"}, {"memberId", vip}})["netCourseList"];
    ASSERT_GE(forDemo.size(), 200u);
    ASSERT_EQ(forVip.size(), forDemo.size());
    std::set<int> states;
    std::set<std::string> videoNames;
    int demoMay = 0, bracketedShare = 0;
    for (Json::ArrayIndex i = 0; i < forDemo.size(); ++i) {
        const Json::Value& v = forDemo[i];
        EXPECT_EQ(v["netCourseOrder"].asInt(), static_cast<int>(i) + 1);
        states.insert(v["state"].asInt());
        videoNames.insert(NameOf(v["playUrl"].asString()));
        demoMay += v["download"].asBool();
        EXPECT_TRUE(forVip[i]["download"].asBool()) << v["id"].asString();
        const std::string name = v["netCourseName"].asString();
        if (name.size() > 2 && name.compare(name.size() - 2, 2, "%)") == 0) ++bracketedShare;
    }
    EXPECT_EQ(states, (std::set<int>{0, 1, 2}));
    // The client names a downloaded video after its address: no two may share one.
    EXPECT_EQ(videoNames.size(), forDemo.size());
    EXPECT_GT(demoMay, 0);
    EXPECT_LT(demoMay, static_cast<int>(forDemo.size()));
    EXPECT_EQ(bracketedShare, 12);  // one per chapter
    EXPECT_EQ(forDemo[0]["netCourseName"].asString(), "第一章 总论(35%)");
    EXPECT_EQ(kit.Api("getNetCourseList",
                      {{"courseClassifyId", "10101"}})["list"][0]["netCourseList"][1]["netCourseId"]
                  .asString(),
              "2023");
}

TEST_F(SampleDataTest, EmptyCourseListsNoVideos) {
    const Json::Value reply =
        kit.Api("getNetCourse", {{"netCourseListId", "2024"}, {"memberId", demo}});
    EXPECT_EQ(reply["status"].asString(), "0");
    ASSERT_TRUE(reply["netCourseList"].isArray());
    EXPECT_EQ(reply["netCourseList"].size(), 0u);
    // It is listed among the courses of its classification all the same.
    bool listed = false;
    const Json::Value courses = kit.Api("getNetCourseList", {{"courseClassifyId", "10102"}});
    for (const Json::Value& group : courses["list"])
        for (const Json::Value& course : group["netCourseList"])
            listed = listed || course["netCourseId"].asString() == "2024";
    EXPECT_TRUE(listed);
}

TEST_F(SampleDataTest, VideoDownloadRightsArePerCourseWareAndMember) {
    struct Case {
        const char* courseware;
        bool demo;  // vip may download every one of them
    } cases[] = {
        {"2023001", true},   // free, open to all
        {"2023002", false},  // paying members and buyers
        {"2023010", false},  // paying members only
        {"2023021", true},   // needs a sign-in, open to all
        {"2023161", false},  // demo may not even watch it
        {"200103", true},    // bought course: sign-in lessons too
        {"200112", false},   // bought course, but paying members only
        {"200303", false},   // course not bought
    };
    for (const std::string& member : {demo, vip}) {
        std::map<std::string, bool> listed;
        for (const char* course : {"2001", "2003", "2023"}) {
            const Json::Value videos =
                kit.Api("getNetCourse", {{"netCourseListId", course}, {"memberId", member}});
            for (const Json::Value& v : videos["netCourseList"])
                listed[v["id"].asString()] = v["download"].asBool();
        }
        for (const Case& c : cases) {
            const bool may = member == vip || c.demo;
            const Json::Value power = kit.Api(
                "downloadVideoPower", {{"memberId", member}, {"netCourseId", c.courseware}});
            EXPECT_EQ(power["result"].asBool(), may) << c.courseware << " " << member;
            EXPECT_EQ(power["msg"].asString().empty(), may) << c.courseware;
            EXPECT_EQ(listed.at(c.courseware), may) << c.courseware << " " << member;
        }
    }
    EXPECT_FALSE(kit.Api("downloadVideoPower", {{"netCourseId", "2023001"}})["result"].asBool());
}

TEST_F(SampleDataTest, HandoutsAreServedPdfsOrRefusedWithAReason) {
    struct Case {
        const char* courseware;
        bool demo, vip;
    } cases[] = {
        {"2023001", true, true},    // a chapter's handout
        {"200101", true, true},     // a course's handout
        {"2023020", false, false},  // exercise lesson: no handout
        {"200112", false, false},   // last lesson of a course: no handout
        {"2023161", false, true},   // needs a right demo lacks
    };
    for (const Case& c : cases)
        for (const auto& [member, may] :
             std::vector<std::pair<std::string, bool>>{{demo, c.demo}, {vip, c.vip}}) {
            const Json::Value reply = kit.Api(
                "downloadHandoutUrl", {{"memberId", member}, {"netCourseId", c.courseware}});
            ASSERT_EQ(reply["result"].asBool(), may) << c.courseware << " " << member;
            if (!may) {
                EXPECT_FALSE(reply["msg"].asString().empty()) << c.courseware;
                EXPECT_EQ(reply["url"].asString(), "") << c.courseware;
                continue;
            }
            EXPECT_EQ(ExtensionOf(reply["url"].asString()), "pdf");
            const auto [status, head] = Fetch(reply["url"].asString());
            EXPECT_EQ(status, 200) << c.courseware;
            EXPECT_EQ(head.substr(0, 5), "%PDF-") << c.courseware;
        }
    EXPECT_FALSE(kit.Api("downloadHandoutUrl", {{"netCourseId", "2023001"}})["result"].asBool());
}

TEST_F(SampleDataTest, DownloadCentreOffersEveryKindWithAndWithoutTheRight) {
    // Magic numbers of the generated files by the kind of file the address names.
    const std::map<std::string, std::string> magic = {{"pdf", "%PDF-"},   {"PDF", "%PDF-"},
                                                      {"", "%PDF-"},      {"zip", "PK\x03\x04"},
                                                      {"png", "\x89PNG"}, {"jpg", "\xFF\xD8\xFF"}};
    std::set<std::string> names, extensions;
    int classesWithGroups = 0;
    const Json::Value classes = kit.Api("getAllCourseClass");
    for (const Json::Value& c : classes["courseClassList"]) {
        if (c["courseClassLevel"].asString() != "2") continue;
        const Json::Value groups =
            kit.Api("querySubTitle", {{"courseClassifyId", c["id"].asString()}})["downlaodList"];
        if (groups.empty()) continue;
        ++classesWithGroups;
        std::set<std::string> kinds;
        int open = 0, closed = 0;
        for (const Json::Value& group : groups) {
            const Json::Value items =
                kit.Api("queryAttr", {{"id", group["id"].asString()}})["attrList"];
            EXPECT_GE(items.size(), 3u) << group["id"].asString();
            for (const Json::Value& item : items) {
                const std::string id = item["id"].asString();
                const std::string url = item["attrAddress"].asString();
                const std::string ext = ExtensionOf(url);
                names.insert(item["attrName"].asString());
                extensions.insert(ext);
                kinds.insert(ext == "png" ? "jpg" : ext == "PDF" ? "pdf" : ext);
                ASSERT_EQ(magic.count(ext), 1u) << url;
                const auto [status, head] = Fetch(url);
                EXPECT_EQ(status, 200) << url;
                EXPECT_EQ(head.rfind(magic.at(ext), 0), 0u) << url;
                const Params ask = {
                    {"id", id}, {"type", "1"}, {"extend", item["extend"].asString()}};
                Params asDemo = ask, asVip = ask;
                asDemo.insert(asDemo.begin() + 1, {"memberId", demo});
                asVip.insert(asVip.begin() + 1, {"memberId", vip});
                const Json::Value demoReply = kit.Api("isPriviDownloadAttr", asDemo);
                if (demoReply["result"].asBool()) {
                    ++open;
                } else {
                    ++closed;
                    EXPECT_FALSE(demoReply["msg"].asString().empty()) << id;
                }
                EXPECT_TRUE(kit.Api("isPriviDownloadAttr", asVip)["result"].asBool()) << id;
            }
        }
        EXPECT_EQ(kinds, (std::set<std::string>{"pdf", "zip", "jpg", ""})) << c["id"].asString();
        EXPECT_GT(open, 0) << c["id"].asString();
        EXPECT_GT(closed, 0) << c["id"].asString();
    }
    EXPECT_GE(classesWithGroups, 6);
    EXPECT_EQ(extensions, (std::set<std::string>{"pdf", "PDF", "zip", "png", "jpg", ""}));
    EXPECT_EQ(names.count("2024/2025 真题..汇总"), 1u);
}

}  // namespace
}  // namespace demo::test
