// The reply cache of the request layer: which interfaces it keeps, the key it keeps them under,
// and the way a request that finds no service is answered from the signed-in member's replies.
#include "httpmgr/replycache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <map>

#include "httpmgr/accountrecords.h"
#include "httpmgr/connectionmark.h"
#include "httpmgr/connectionstate.h"
#include "httpmgr/examrecords.h"
#include "httpmgr/interfacecatalogue.h"
#include "httpmgr/netfixture.h"
#include "httpmgr/requestfailurecount.h"

namespace ts {
namespace {

using test::NetTest;

// Replies of one member in a map (the bound is the database's business, tested there).
class MapStore : public ReplyStore {
  public:
    // Writes go into a map owned by the fixture, so the test can inspect afterwards what the cache
    // kept for each member.
    explicit MapStore(std::map<std::string, StoredReply>& replies) : m_replies(replies) {}
    bool Put(const std::string& key, const std::string& text, std::int64_t receivedMs) override {
        m_replies[key] = {text, receivedMs};
        return true;
    }
    // The time argument is ignored, so stored entries never expire here and age limits are not
    // exercised.
    std::optional<StoredReply> Get(const std::string& key, std::int64_t) override {
        const auto found = m_replies.find(key);
        if (found == m_replies.end()) return std::nullopt;
        return found->second;
    }
    // Counts entries, not bytes.
    std::int64_t Size() override { return static_cast<std::int64_t>(m_replies.size()); }
    bool Clear() override {
        m_replies.clear();
        return true;
    }

  private:
    std::map<std::string, StoredReply>& m_replies;
};

// Start value of the fake clock in milliseconds. A reply kept while online carries this
// receivedMs.
constexpr std::int64_t kOnlineMs = 1'765'000'000'000;

class ReplyCacheTest : public NetTest {
  protected:
    // The cache gets a factory that opens a MapStore over m_members[member], which operator[]
    // creates on first use. It also gets a clock that reads m_nowMs, which the test can move
    // forward.
    ReplyCacheTest()
        : m_cache(
              [this](const std::string& member) {
                  return std::make_unique<MapStore>(m_members[member]);
              },
              [this] { return m_nowMs.load(); }) {
        // Both become the instances the request layer consults. The destructor clears them in
        // reverse order before the members they point to are destroyed.
        ReplyCache::SetInstance(&m_cache);
        ConnectionState::SetInstance(&m_state);
    }
    ~ReplyCacheTest() override {
        ConnectionState::SetInstance(nullptr);
        ReplyCache::SetInstance(nullptr);
    }
    // An empty member means signed out: loginsuccess becomes false and memberid empty.
    void SignIn(const std::string& member) {
        m_store.SetBool("loginsuccess", !member.empty());
        m_store.Set("memberid", member);
    }
    // The query always names member "m1", whoever is signed in. Flush runs so that whatever the
    // cache keeps has reached m_members before the test looks.
    PaperCatalogReply AskCatalog(const std::string& paperListId) {
        PaperCatalogReply reply;
        m_urls.ExecAccess({paperListId, std::string("m1")}, reply, "getPaperCatalog");
        m_cache.Flush();
        return reply;
    }

    // Atomic because the clock callback may read it from the cache's thread while the test writes
    // it.
    std::atomic<std::int64_t> m_nowMs{kOnlineMs};
    std::map<std::string, std::map<std::string, StoredReply>> m_members;  // the cache's thread
    ConnectionState m_state;
    // Declared after the clock, the member maps and the connection state, so those exist before
    // the cache starts and are destroyed after it.
    ReplyCache m_cache;
};

TEST(ReplyCacheRules, KeepsOnlyWhatPagesReadNeverSignInSecretsOrSending) {
    const struct {
        const char* name;
        bool kept;
    } cases[] = {
        // Pages.
        {"getHomePageData", true},
        {"getNetCourse", true},
        {"getNetCourseInfo", true},
        {"getPaperCatalog", true},
        {"getPaperQuestion", true},
        {"getQuestionInfo", true},
        {"getNetProblemList", true},
        {"getNetProblemInfo", true},
        {"getNetAnswerList", true},
        // Asking whether a paper may be opened changes nothing.
        {"doQuestionPower", true},
        // Signing in, codes and the session.
        {"doPwdLogin", false},
        {"doPhoLogin", false},
        {"getCode", false},
        {"doVerifyCode", false},
        {"doResetPwd", false},
        {"getQRCodeFlag", false},
        {"getUuidApp", false},
        {"scanQRCode", false},
        {"getLoginState", false},
        {"loginOut", false},
        {"doRegist", false},
        {"doAlterMemberInfo", false},
        // Sending.
        {"doQuestionLog", false},
        {"doCollect", false},
        {"doCancelCollect", false},
        {"doNetProblem", false},
        {"doNetAnswer", false},
        {"doSaveOpinion", false},
        // Rights and addresses of downloads, checks that must be fresh.
        {"downloadVideoPower", false},
        {"downloadHandoutUrl", false},
        {"isPriviDownloadAttr", false},
        {"getNetCoursePower", false},
        {"getNewVersion", false},
        {"noSuchInterface", false},
    };
    // IsKept decides by interface name alone; a name not in its list, such as noSuchInterface, is
    // not kept.
    for (const auto& c : cases) EXPECT_EQ(ReplyCache::IsKept(c.name), c.kept) << c.name;
    // Whatever the list says, nothing kept is posted or carries a secret or the device.
    for (const auto* group :
         {&AccountInterfaces(), &CourseInterfaces(), &ExamInterfaces(), &QaInterfaces()}) {
        for (const InterfaceSpec& spec : *group) {
            if (!ReplyCache::IsKept(spec.name)) continue;
            EXPECT_EQ(spec.method, HttpMethod::Get) << spec.name;
            for (const ParamSpec& param : spec.params) {
                for (const char* secret :
                     {"password", "newPwd", "loginPassword", "code", "deviceId", "deviceModel"}) {
                    EXPECT_NE(param.name, secret) << spec.name;
                }
            }
        }
    }
}

TEST_F(ReplyCacheTest, KeyNamesTheInterfaceAndQueryButNeitherDeviceNorChannel) {
    // The key is the interface name, "?", and the named parameters in argument order. With no
    // parameters it still ends in "?".
    EXPECT_EQ(m_urls.MakeCacheKey("getPaperList", {std::string("12")}),
              "getPaperList?courseClassId=12");
    EXPECT_EQ(m_urls.MakeCacheKey("getAllCourseClass", {}), "getAllCourseClass?");
    // The URL sent carries both; the key does not.
    const std::string url = m_urls.MakeGetUrl("getPaperList", {std::string("12")});
    // Device and channel stay out of the key even though the URL sent carries them, so what is
    // kept does not depend on them.
    EXPECT_NE(url.find("deviceId="), std::string::npos);
    EXPECT_NE(url.find("channel=PC"), std::string::npos);
}

TEST_F(ReplyCacheTest, AReplyKeptOnlineAnswersTheSameRequestOfflineForThatMemberOnly) {
    SignIn("m1");
    m_server.SetReply(R"({"status":"1","paperCatalogList":[{"id":"c1","catalogName":"第一章"}]})");
    ASSERT_EQ(AskCatalog("p1").paperCatalogList.size(), 1u);
    // The key holds the query parameters exactly as sent, including memberId.
    ASSERT_EQ(m_members["m1"].count("getPaperCatalog?paperListId=p1&memberId=m1"), 1u);
    EXPECT_EQ(m_members["m1"]["getPaperCatalog?paperListId=p1&memberId=m1"].receivedMs, kOnlineMs);
    // The server's count is remembered to prove that the offline requests below send nothing.
    const std::size_t asked = m_server.CountRequests("GET", "/svc");

    // Once the connection is reported unreachable, requests are answered from the cache instead of
    // going out.
    m_state.ReportUnreachable("连接被拒绝");
    // The clock moves forward a minute, yet the oldest cached time stays the receivedMs stamped
    // when the reply was kept.
    m_nowMs = kOnlineMs + 60'000;
    {
        // A fresh counter in each block, so its counts cover only the requests made inside that
        // block.
        const RequestFailureCount requests;
        const PaperCatalogReply offline = AskCatalog("p1");
        ASSERT_EQ(offline.paperCatalogList.size(), 1u);
        EXPECT_EQ(offline.paperCatalogList[0].catalogName, "第一章");
        EXPECT_EQ(requests.GetUnreachable(), 0);
        EXPECT_EQ(requests.GetAnsweredFromCache(), 1);
        EXPECT_EQ(requests.GetOldestCachedMs(), kOnlineMs);
    }
    {
        // Another paper was never seen: no reply, the request counts as unanswered.
        const RequestFailureCount requests;
        EXPECT_TRUE(AskCatalog("p2").paperCatalogList.empty());
        EXPECT_EQ(requests.GetUnreachable(), 1);
        EXPECT_EQ(requests.GetAnsweredFromCache(), 0);
    }
    EXPECT_EQ(m_server.CountRequests("GET", "/svc"), asked);  // offline nothing went out

    // Another member on the same machine reads none of it; signed out nobody does.
    for (const char* other : {"m2", ""}) {
        // AskCatalog sends memberId m1 for every member, so the key for m2 matches m1's. Only the
        // per-member store keeps m1's reply from m2, and signed out there is no store to read.
        SignIn(other);
        const RequestFailureCount requests;
        EXPECT_TRUE(AskCatalog("p1").paperCatalogList.empty()) << other;
        EXPECT_EQ(requests.GetAnsweredFromCache(), 0) << other;
    }
    // Nothing was kept for m2, since nothing goes out or comes back while offline.
    EXPECT_TRUE(m_members["m2"].empty());
}

TEST_F(ReplyCacheTest, KeepsNeitherSendingInterfacesNorRepliesThatSayNothing) {
    SignIn("m1");
    m_server.SetReply(R"({"result":true,"status":"1"})");
    ActionReply action;
    // Both sending interfaces get a successful reply but are never stored.
    m_urls.ExecAccess({std::string("m1"), std::string("p"), std::string("c"), std::string("q"),
                       std::string("A"), std::string("1"), std::string("2"), std::string("0")},
                      action, "doQuestionLog");
    m_urls.ExecAccess({std::string("m1"), std::string("c9"), std::string("0")}, action,
                      "doCollect");
    // An error page (also one in JSON), a refused sign-in, an empty body.
    const struct {
        const char* body;
        int status;
    } replies[] = {{"<html>502</html>", 502},
                   {R"({"status":"1","paperCatalogList":[{"id":"x"}]})", 500},
                   {R"({"status":"6","paperCatalogList":[]})", 200},
                   {"", 200}};
    for (const auto& reply : replies) {
        // The second argument is the HTTP status the server answers with.
        m_server.SetReply(reply.body, reply.status);
        AskCatalog("p1");
    }
    // One Flush after all the requests is enough to see that nothing reached m1's store.
    m_cache.Flush();
    EXPECT_TRUE(m_members["m1"].empty());
}

TEST(OfflineTexts, BarNamesWhenTheReplyCameAndActionsSayWhatWaits) {
    // 2026-03-07 09:05 in the local time zone, whatever it is.
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, which the expected 3月7日 reflects. tm_isdst -1
    // lets mktime decide daylight saving for the local zone.
    local.tm_year = 126;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_isdst = -1;
    // The extra 999 ms stays below the next second, so the text shows the same minute with no
    // seconds.
    const std::int64_t ms = static_cast<std::int64_t>(std::mktime(&local)) * 1000 + 999;
    EXPECT_EQ(OfflineBrowsingText(ms), "离线浏览 · 显示的是 3月7日 09:05 的内容");

    // A local state is installed so the refusal can be seen both before and after an unreachable
    // report. It is empty while the connection is fine.
    ConnectionState state;
    ConnectionState::SetInstance(&state);
    EXPECT_EQ(OfflineRefusal("收藏"), "");
    state.ReportUnreachable("连接被拒绝");
    EXPECT_EQ(OfflineRefusal("收藏"), "离线时无法收藏，联网后再试");
    // Cleared before `state` goes out of scope, so the singleton never points at a destroyed
    // local.
    ConnectionState::SetInstance(nullptr);
}

}  // namespace
}  // namespace ts
