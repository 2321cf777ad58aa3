// The sample data the course pages, the download page and the download centre are tried
// with: a long course, an empty one, per-video download rights, handouts, resources of
// every kind with and without the right, the rich texts of exams and Q&A, a long Q&A
// discussion, and members with full and with empty personal lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "servicetestkit.h"

namespace demo::test {
namespace {

// Returns everything after the last slash, or the whole string when there is no slash, because
// npos + 1 wraps to 0.
std::string NameOf(const std::string& url) {
    return url.substr(url.rfind('/') + 1);
}

// The extension as the download centre reads it: after the last dot of the file name.
std::string ExtensionOf(const std::string& url) {
    const std::string name = NameOf(url);
    // For example, ".../notes.tar.zip" gives "zip" and ".../notes" gives "". The empty extension
    // is a kind of its own in the download centre test.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot + 1);
}

// The entities the client's rich-content control decodes; any other would be shown raw.
const std::set<std::string> kEntities = {"&nbsp;",   "&and;",    "&lt;",     "&gt;",    "&quot;",
                                         "&minus;",  "&plusmn;", "&ge;",     "&ne;",    "&times;",
                                         "&divide;", "&amp;",    "&middot;", "&ldquo;", "&rdquo;"};

struct Link {
    std::string tag;  // img, video, embed, a, ...
    std::string url;  // the src or href value
};

// The src and href values of the tags of an HTML text, in document order.
std::vector<Link> Links(const std::string& html) {
    std::vector<Link> links;
    // Each '<' starts a tag that runs to the next '>'; a '<' with no '>' after it ends the scan. A
    // closing tag such as "</p>" gets the name "/p" and carries no attributes.
    for (size_t open = html.find('<'); open != std::string::npos; open = html.find('<', open + 1)) {
        const size_t close = html.find('>', open);
        if (close == std::string::npos) break;
        const std::string tag = html.substr(open + 1, close - open - 1);
        const std::string name = tag.substr(0, tag.find(' '));
        // Only double-quoted attributes with a space before them are found, and only the first src
        // and the first href of each tag; a tag with both yields two links.
        for (const std::string attribute : {" src=\"", " href=\""}) {
            const size_t at = tag.find(attribute);
            if (at == std::string::npos) continue;
            const size_t from = at + attribute.size();
            links.push_back({name, tag.substr(from, tag.find('"', from) - from)});
        }
    }
    return links;
}

// Width and height from the header of a PNG or baseline JPEG file; {0, 0} for others.
std::pair<int, int> PictureSize(const std::string& bytes) {
    // byteAt reads each byte as unsigned, so 0xFF compares as 255; be16 joins two bytes
    // big-endian, the byte order both formats use for their sizes.
    auto byteAt = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    auto be16 = [&](size_t i) { return byteAt(i) << 8 | byteAt(i + 1); };
    // A PNG file has "PNG" at bytes 1 to 3, and its IHDR chunk holds the width at bytes 16 to 19
    // and the height at bytes 20 to 23, each read here as two 16-bit halves.
    if (bytes.size() >= 24 && bytes.compare(1, 3, "PNG") == 0)
        return {be16(16) << 16 | be16(18), be16(20) << 16 | be16(22)};
    // JPEG segments follow the two-byte start marker, so the walk begins at offset 2. Each segment
    // holds 0xFF, a marker byte and a length that counts its own two bytes, so the next one starts
    // at i + 2 + length. The walk stops at any byte other than 0xFF or when fewer than ten bytes
    // remain.
    for (size_t i = 2; bytes.size() > 9 && i + 9 < bytes.size() && byteAt(i) == 0xFF;
         i += 2 + static_cast<size_t>(be16(i + 2))) {
        // Markers 0xC0 to 0xC2 open a frame header: after the length and one precision byte comes
        // the height at i + 5 and the width at i + 7, so the pair is built in swapped order.
        if (byteAt(i + 1) >= 0xC0 && byteAt(i + 1) <= 0xC2) return {be16(i + 7), be16(i + 5)};
    }
    return {0, 0};
}

class SampleDataTest : public ::testing::Test {
  protected:
    // Each test starts after kit.Clean() and signs in the two password members, whose ids are kept
    // as strings; an empty id fails the setup.
    void SetUp() override {
        kit.Clean();
        demo = kit.SignIn("demo", "demo123");
        vip = kit.SignIn("vip", "vip123");
        ASSERT_FALSE(demo.empty());
        ASSERT_FALSE(vip.empty());
    }

    // Status and first bytes of a served file, by its absolute address.
    std::pair<int, std::string> Fetch(const std::string& url) const {
        // The address must lie under this server's /files/ path, and stripping the base gives the
        // request path. Eight bytes cover every magic number compared, and status 0 means no reply
        // came.
        EXPECT_EQ(url.rfind(kit.Base() + "/files/", 0), 0u) << url;
        auto got = kit.Client().Get(url.substr(kit.Base().size()));
        if (!got) return {0, ""};
        return {got->status, got->body.substr(0, 8)};
    }

    // The kit comes from ServiceTestKit::Get(), so every test uses the same client and base
    // address.
    ServiceTestKit& kit = ServiceTestKit::Get();
    std::string demo, vip;
};

TEST_F(SampleDataTest, LongCourseIsOrderedWithVideosOfTheirOwnAndMixedRights) {
    const Json::Value forDemo =
        kit.Api("getNetCourse", {{"netCourseListId", "2023"}, {"memberId", demo}})["netCourseList"];
    const Json::Value forVip =
        kit.Api("getNetCourse", {{"netCourseListId", "2023"}, {"memberId", vip}})["netCourseList"];
    // The course must hold at least 200 videos, and both members must see a list of the same
    // length.
    ASSERT_GE(forDemo.size(), 200u);
    ASSERT_EQ(forVip.size(), forDemo.size());
    std::set<int> states;
    std::set<std::string> videoNames;
    int demoMay = 0, bracketedShare = 0;
    for (Json::ArrayIndex i = 0; i < forDemo.size(); ++i) {
        const Json::Value& v = forDemo[i];
        // Orders count from 1 without gaps, in list order: the video at index 0 has order 1.
        EXPECT_EQ(v["netCourseOrder"].asInt(), static_cast<int>(i) + 1);
        states.insert(v["state"].asInt());
        videoNames.insert(NameOf(v["playUrl"].asString()));
        // demoMay counts the videos demo may download; vip must be allowed each one.
        demoMay += v["download"].asBool();
        EXPECT_TRUE(forVip[i]["download"].asBool()) << v["id"].asString();
        const std::string name = v["netCourseName"].asString();
        // Only chapter headings end in "%)", with their share in brackets, as the first name
        // shows.
        if (name.size() > 2 && name.compare(name.size() - 2, 2, "%)") == 0) ++bracketedShare;
    }
    EXPECT_EQ(states, (std::set<int>{0, 1, 2}));
    // The client names a downloaded video after its address: no two may share one.
    EXPECT_EQ(videoNames.size(), forDemo.size());
    EXPECT_GT(demoMay, 0);
    // demo may download some of the videos but not all of them.
    EXPECT_LT(demoMay, static_cast<int>(forDemo.size()));
    EXPECT_EQ(bracketedShare, 12);  // one per chapter
    EXPECT_EQ(forDemo[0]["netCourseName"].asString(), "第一章 总论(35%)");
    // In classification 10101 the long course is the second course of the first group.
    EXPECT_EQ(kit.Api("getNetCourseList",
                      {{"courseClassifyId", "10101"}})["list"][0]["netCourseList"][1]["netCourseId"]
                  .asString(),
              "2023");
}

TEST_F(SampleDataTest, EmptyCourseListsNoVideos) {
    const Json::Value reply =
        kit.Api("getNetCourse", {{"netCourseListId", "2024"}, {"memberId", demo}});
    // The reply succeeds with status "0" and an empty array rather than a missing list.
    EXPECT_EQ(reply["status"].asString(), "0");
    ASSERT_TRUE(reply["netCourseList"].isArray());
    EXPECT_EQ(reply["netCourseList"].size(), 0u);
    // It is listed among the courses of its classification all the same.
    bool listed = false;
    const Json::Value courses = kit.Api("getNetCourseList", {{"courseClassifyId", "10102"}});
    // Every course of every group of the classification is searched; once found, listed stays
    // true.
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
    // For this member, listed maps each course-ware id of courses 2001, 2003 and 2023 to the
    // download flag its course listing shows.
    for (const std::string& member : {demo, vip}) {
        std::map<std::string, bool> listed;
        for (const char* course : {"2001", "2003", "2023"}) {
            const Json::Value videos =
                kit.Api("getNetCourse", {{"netCourseListId", course}, {"memberId", member}});
            for (const Json::Value& v : videos["netCourseList"])
                listed[v["id"].asString()] = v["download"].asBool();
        }
        for (const Case& c : cases) {
            // vip may download every case; demo only those marked true.
            const bool may = member == vip || c.demo;
            const Json::Value power = kit.Api(
                "downloadVideoPower", {{"memberId", member}, {"netCourseId", c.courseware}});
            EXPECT_EQ(power["result"].asBool(), may) << c.courseware << " " << member;
            // A refusal carries a message and a grant has none, so the message is empty exactly
            // when the download is allowed.
            EXPECT_EQ(power["msg"].asString().empty(), may) << c.courseware;
            // listed.at throws when a case's course ware is missing from the three listings, which
            // fails the test.
            EXPECT_EQ(listed.at(c.courseware), may) << c.courseware << " " << member;
        }
    }
    // Without a memberId the request is refused.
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
    // Each case is checked for both members, each against that member's own expectation.
    for (const Case& c : cases)
        for (const auto& [member, may] :
             std::vector<std::pair<std::string, bool>>{{demo, c.demo}, {vip, c.vip}}) {
            const Json::Value reply = kit.Api(
                "downloadHandoutUrl", {{"memberId", member}, {"netCourseId", c.courseware}});
            // ASSERT ends the test at the first mismatch, since the checks after it depend on the
            // outcome.
            ASSERT_EQ(reply["result"].asBool(), may) << c.courseware << " " << member;
            if (!may) {
                EXPECT_FALSE(reply["msg"].asString().empty()) << c.courseware;
                // A refusal gives a reason and an empty url.
                EXPECT_EQ(reply["url"].asString(), "") << c.courseware;
                continue;
            }
            EXPECT_EQ(ExtensionOf(reply["url"].asString()), "pdf");
            // A granted handout's address ends in .pdf, and the file served there begins with
            // %PDF-.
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
        // Only level-2 classifications are examined; those without download groups are skipped and
        // not counted.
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
            // Every download group must hold at least three items.
            EXPECT_GE(items.size(), 3u) << group["id"].asString();
            for (const Json::Value& item : items) {
                const std::string id = item["id"].asString();
                const std::string url = item["attrAddress"].asString();
                const std::string ext = ExtensionOf(url);
                names.insert(item["attrName"].asString());
                extensions.insert(ext);
                // kinds folds png into jpg and PDF into pdf, so every class must offer a PDF, a
                // zip, a picture and an extensionless file.
                kinds.insert(ext == "png" ? "jpg" : ext == "PDF" ? "pdf" : ext);
                // This is checked before magic.at, which would throw for an unknown extension.
                ASSERT_EQ(magic.count(ext), 1u) << url;
                const auto [status, head] = Fetch(url);
                EXPECT_EQ(status, 200) << url;
                EXPECT_EQ(head.rfind(magic.at(ext), 0), 0u) << url;
                const Params ask = {
                    {"id", id}, {"type", "1"}, {"extend", item["extend"].asString()}};
                Params asDemo = ask, asVip = ask;
                // memberId goes second, after id, and the two requests differ only in the member
                // they name.
                asDemo.insert(asDemo.begin() + 1, {"memberId", demo});
                asVip.insert(asVip.begin() + 1, {"memberId", vip});
                const Json::Value demoReply = kit.Api("isPriviDownloadAttr", asDemo);
                // Each item is either open to demo or refused with a message, while vip is granted
                // every one.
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
        // Each class must hold at least one item demo may download and one demo may not.
        EXPECT_GT(open, 0) << c["id"].asString();
        EXPECT_GT(closed, 0) << c["id"].asString();
    }
    EXPECT_GE(classesWithGroups, 6);
    // Across all classes, each of the six raw extensions must appear.
    EXPECT_EQ(extensions, (std::set<std::string>{"pdf", "PDF", "zip", "png", "jpg", ""}));
    EXPECT_EQ(names.count("2024/2025 真题..汇总"), 1u);
}

TEST_F(SampleDataTest, RichTextsCarryPicturesVideosDocumentsAndEntities) {
    // Every rich text of the exams (question ids of every catalogue) and of the forum
    // (problem ids, their answers as "<id>/answer").
    std::vector<std::pair<std::string, std::string>> texts;
    // Catalogues 601 to 623 are each fetched for vip with flag 1 and must list some questions.
    for (int catalog = 601; catalog <= 623; ++catalog) {
        const std::string ids =
            kit.Api("getPaperQuestion", {{"paperCatalogId", std::to_string(catalog)},
                                         {"memberId", vip},
                                         {"flag", "1"}})["idString"]
                .asString();
        ASSERT_FALSE(ids.empty()) << catalog;
        for (size_t start = 0; start < ids.size();) {
            // end is the next comma or the end of the string, and the id is the part of each entry
            // before its '#'. For example, "60101#a,60102#b" gives 60101 and then 60102.
            const size_t end = std::min(ids.find(',', start), ids.size());
            const std::string id = ids.substr(start, ids.find('#', start) - start);
            start = end + 1;
            // Each question adds four texts: its title, problem, answer and analysis.
            const Json::Value q = kit.Api("getQuestionInfo",
                                          {{"id", id}, {"memberId", vip}, {"isContinue", "false"}});
            for (const char* field :
                 {"questionTitle", "questionProblem", "questionAnswer", "questionAnalysis"})
                texts.emplace_back(id, q[field].asString());
        }
    }
    // One page of 1000 entries, from page 0, takes in every problem, and at least 45 must exist.
    const Json::Value problems = kit.Api("getNetProblemList", {{"pageNum", "0"},
                                                               {"pageSize", "1000"},
                                                               {"memberId", vip},
                                                               {"flag", "1"}})["netProblemList"];
    ASSERT_GE(problems.size(), 45u);
    for (const Json::Value& p : problems) {
        const std::string id = p["id"].asString();
        texts.emplace_back(
            id, kit.Api("getNetProblemInfo", {{"netProblemId", id}})["problemContent"].asString());
        const Json::Value answers = kit.Api("getNetAnswerList", {{"netProblemId", id}});
        for (const Json::Value& a : answers["netAnswerList"])
            texts.emplace_back(id + "/answer", a["answerContent"].asString());
    }

    std::set<std::string> entities;
    // samples records, for each kind, the texts that hold such a sample. fetched caches each file
    // by its address, so a picture shared by many texts is requested once.
    std::map<std::string, std::set<std::string>> samples;  // kind of sample -> records
    std::map<std::string, std::pair<int, std::string>> fetched;
    for (const auto& [record, html] : texts) {
        // The client reads a text as HTML only with one of its markers, such as "<p>",
        // and ends a text block at a line break or tab.
        if (html.find('<') != std::string::npos) {
            EXPECT_NE(html.find("<p>"), std::string::npos) << record;
        }
        // No text may contain a tab, carriage return or line feed, since the client would end the
        // text block there.
        EXPECT_EQ(html.find_first_of("\t\r\n"), std::string::npos) << record;
        for (size_t at = html.find('&'); at != std::string::npos; at = html.find('&', at + 1)) {
            // An entity runs from '&' to the next ';'. An '&' with no ';' after it takes the rest
            // of the text, matches no entity and is reported.
            const std::string entity = html.substr(at, html.find(';', at) + 1 - at);
            if (kEntities.count(entity))
                entities.insert(entity);
            else
                ADD_FAILURE() << record << " has an entity the client does not decode: "
                              << html.substr(at, 10);
        }
        for (const Link& link : Links(html)) {
            // Every link must be absolute and lie under this server's /files/ path.
            ASSERT_EQ(link.url.rfind(kit.Base() + "/files/", 0), 0u) << record << " " << link.url;
            if (link.tag == "video" || link.tag == "embed") {
                // Videos are not generated here; the process tests fetch these.
                EXPECT_EQ(link.url.rfind(kit.Base() + "/files/video/", 0), 0u) << link.url;
                EXPECT_EQ(ExtensionOf(link.url), "mp4") << link.url;
                samples[link.tag].insert(record);
                continue;
            }
            if (!fetched.count(link.url)) {
                auto got = kit.Client().Get(link.url.substr(kit.Base().size()));
                // A missing reply is stored as status 0 with an empty body, so the ASSERT below
                // fails on it.
                fetched[link.url] =
                    got ? std::make_pair(got->status, got->body) : std::make_pair(0, std::string());
            }
            const auto& [status, body] = fetched[link.url];
            ASSERT_EQ(status, 200) << record << " " << link.url;
            if (link.tag == "img") {
                const auto [width, height] = PictureSize(body);
                // A width of 0 means PictureSize could not read a PNG or JPEG header. Large means
                // wider than 1600 and taller than 1000 pixels, and portrait means taller than
                // wide.
                ASSERT_GT(width, 0) << link.url;
                if (width > 1600 && height > 1000) samples["large picture"].insert(record);
                if (height > width) samples["portrait picture"].insert(record);
            } else if (link.tag == "a" && ExtensionOf(link.url) == "pdf") {
                EXPECT_EQ(body.rfind("%PDF-", 0), 0u) << link.url;
                samples["pdf"].insert(record);
            }
        }
    }
    // Each entity the client decodes must be used at least once somewhere in the texts.
    EXPECT_EQ(entities, kEntities);
    // Where server/README.md tells testers to look.
    const std::vector<std::pair<std::string, std::string>> documented = {
        {"large picture", "60104"},
        {"portrait picture", "60105"},
        {"video", "60101"},
        {"embed", "60102"},
        {"pdf", "60305"},
        {"large picture", "9002"},
        {"portrait picture", "9101"},
        {"pdf", "9001/answer"},
    };
    // Each documented record must hold a sample of its kind; on failure, the message lists the
    // records where that kind was found.
    for (const auto& [kind, record] : documented)
        EXPECT_EQ(samples[kind].count(record), 1u)
            << kind << " expected in " << record << " found in "
            << testing::PrintToString(samples[kind]);
}

TEST_F(SampleDataTest, OneQuestionHasAttachmentsAndALongDiscussion) {
    const Json::Value question = kit.Api("getNetProblemInfo", {{"netProblemId", "9001"}});
    std::set<std::string> questionKinds;
    std::vector<std::string> urls;
    for (const Json::Value& a : question["netAnswerAdjunctList"]) {
        questionKinds.insert(a["adjunctType"].asString());
        urls.push_back(a["adjunctUrl"].asString());
    }
    // Problem 9001 carries a picture and a video among its own attachments.
    EXPECT_EQ(questionKinds, (std::set<std::string>{"png", "mp4"}));

    const Json::Value answers =
        kit.Api("getNetAnswerList", {{"netProblemId", "9001"}})["netAnswerList"];
    // The discussion has at least 12 answers, from both user types, with at least three carrying
    // attachments.
    ASSERT_GE(answers.size(), 12u);
    std::set<int> userTypes;
    std::set<std::string> answerKinds;
    int withAttachments = 0;
    for (const Json::Value& a : answers) {
        userTypes.insert(a["userType"].asInt());
        withAttachments += !a["netAnswerAdjunctList"].empty();
        for (const Json::Value& file : a["netAnswerAdjunctList"]) {
            answerKinds.insert(file["adjunctType"].asString());
            urls.push_back(file["adjunctUrl"].asString());
        }
    }
    EXPECT_EQ(userTypes, (std::set<int>{0, 1}));  // teachers and members
    EXPECT_GE(withAttachments, 3);
    EXPECT_EQ(answerKinds, (std::set<std::string>{"png", "jpg", "mp4"}));
    // The attachments of the question and of its answers are fetched, videos excepted, and each
    // must be served with status 200.
    for (const std::string& url : urls) {
        if (ExtensionOf(url) == "mp4") continue;  // videos are not generated here
        const auto [status, head] = Fetch(url);
        EXPECT_EQ(status, 200) << url;
    }
}

// Every personal list of demo and vip holds something; the lists of guard are all empty.
TEST_F(SampleDataTest, PersonalListsAreFilledForDemoAndVipAndEmptyForGuard) {
    // guard signs in by texted code and must get member id 10003.
    const std::string guard = kit.SignInByCode("13800000003");
    ASSERT_EQ(guard, "10003");
    struct List {
        const char* name;
        Params params;
        const char* field;
    } lists[] = {
        {"videoPlayLogList", {}, "netCourseList"},
        {"getMyCollectList",
         {{"flag", "0"}, {"pageNum", "1"}, {"pageSize", "10"}},
         "netCourseList"},
        {"getMyCollectList", {{"flag", "1"}, {"pageNum", "1"}, {"pageSize", "10"}}, "questionList"},
        {"getMyCourseClassify", {{"courseClassifyId", ""}}, "courseClassList"},
        {"getMyCourseClassifyLv1", {{"pId", "100"}}, "courseClassList"},
        {"getMyPaper", {{"courseClassifyId", ""}}, "courseClasslist"},
        {"getErrorQuestionList", {{"pageNum", "1"}, {"pageSize", "10"}}, "paperCatalogList"},
        {"getMyNetProblemCourseClass", {{"courseClassifyId", ""}}, "courseClassList"},
    };
    for (const List& list : lists)
        for (const std::string& member : {demo, vip, guard}) {
            Params params = list.params;
            // memberId is appended after the list's own parameters.
            params.emplace_back("memberId", member);
            const Json::Value reply = kit.Api(list.name, params);
            ASSERT_EQ(reply["status"].asString(), "0") << list.name << " " << member;
            ASSERT_TRUE(reply[list.field].isArray()) << list.name;
            // Each list must be empty for guard and hold something for demo and vip.
            EXPECT_EQ(reply[list.field].empty(), member == guard)
                << list.name << " " << list.field << " " << member;
        }
}

}  // namespace
}  // namespace demo::test
