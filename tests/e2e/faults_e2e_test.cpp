// The client against a misbehaving service: every kind of fault the demo service can make, on
// every interface a user's way through a section calls (and on the files a download fetches).
// Under the fault the client neither crashes nor hangs (boxes it shows are answered); once the
// fault is cleared the same way works again.
#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e/clientfixture.h"

namespace ts::e2e {

namespace {

struct Step {
    const char* window;
    const char* control;
    int index = 0;
};

// A user's way through a section and what shows that it worked.
struct Way {
    const char* name;
    std::vector<Step> steps;
    const char* filledList;  // a list of the last page that has rows when it worked
};

const std::vector<Way>& Ways() {
    static const std::vector<Way> ways = {
        {"course",
         {{kMain, "optCourseInCaption"}, {kMain, "btnSubjectNameInMainContent"}},
         "cbcCourseVideo"},
        {"exam",
         {{kMain, "optExamInCaption"},
          {kMain, "btnPaperListNameInExamPage"},
          {kMain, "btnPaperListItemNameInExamPage"},
          {"MenuWnd", "btnViewAnalysizeInExamPage"}},
         "cdcRadioQuestionOptionsForAnalysis"},
        {"question",
         {{kMain, "optQuestionInCaption"}, {kMain, "btnQuestionTitleInQuestionPage"}},
         "cdcHistoryAnswerList"},
        {"mine",
         {{kMain, "btnMineInSubCaption"}, {kMain, "btnMyCourseInMinePage"}},
         "cbcMyCourseInfoInMainContent"},
        {"history", {{kMain, "btnHistoryInSubCaption"}}, "cdcCourseListForHistory"},
        {"downloadcentre",
         {{kMain, "optDownloadInCaption"}, {kMain, "btnDowntypeName"}},
         "cdcDownitemListInDownitemList"},
    };
    return ways;
}

const char* const kKinds[] = {"reset",   "truncate", "html500", "notfound",
                              "nonjson", "mistyped", "status6", "delay"};

}  // namespace

class FaultE2E : public SignedInE2E {
  protected:
    bool Raw(const char* window, const char* control, int index = 0) {
        Json::Value command;
        command["cmd"] = "click";
        command["window"] = window;
        command["name"] = control;
        command["index"] = index;
        return Ui().Call(command)["ok"].asBool();
    }
    // Answers what the client asks (boxes, a sign-in window, a popup left open) until it is
    // idle; false when it is still busy after `timeoutMs`.
    bool Settle(int timeoutMs) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            if (Ui().WindowVisible(kBox)) {
                Raw(kBox, "btnOkInAppWarning");
            } else if (Ui().WindowVisible(kLogin)) {
                Raw(kLogin, "closebtn");
            } else if (Ui().Idle(500)) {
                return !Ui().WindowVisible(kBox) && !Ui().WindowVisible(kLogin);
            }
        }
        return false;
    }
    // The client still runs and its UI thread answers.
    bool Alive() {
        Json::Value command;
        command["cmd"] = "windows";
        return m_client.Process().Running() && Ui().Call(command, 3000)["ok"].asBool();
    }
    void Walk(const Way& way, int settleMs) {
        for (const Step& step : way.steps) {
            Raw(step.window, step.control, step.index);
            Settle(settleMs);
        }
    }
    // The service's log of file requests after `since` (its sequence numbers).
    Json::Value FileRequests(std::int64_t since) {
        return ParseJson(m_service.Get("/control/requests?path=/files/&since=" +
                                       std::to_string(since)))["requests"];
    }
    std::int64_t LastSequence() {
        const Json::Value all = FileRequests(0);
        return all.empty() ? 0 : all[all.size() - 1]["seq"].asInt64();
    }
    // How many GETs of each file after `since` the fault `kind` changed.
    std::map<std::string, int> FaultedGets(std::int64_t since, const std::string& kind) {
        std::map<std::string, int> gets;
        for (const Json::Value& request : FileRequests(since)) {
            if (request["method"].asString() == "GET" &&
                request["faults"].asString().find(kind) != std::string::npos) {
                ++gets[request["path"].asString()];
            }
        }
        return gets;
    }
    bool AnyDownloadShows(const std::string& status) {
        for (int i = 0; i < Count("cdcDownloadingListInDownloadPage"); ++i) {
            if (Ui().Control(kMain, "lblItemStatusInDownloadPage", i)["text"].asString() == status)
                return true;
        }
        return false;
    }
    // Back to a signed-in home page without faults.
    void Recover() {
        m_service.Post("/control/clear?what=faults");
        ASSERT_TRUE(Settle(20000));
        // A dropped connection leaves the client holding the service for away until its next
        // probe (its requests fail at once meanwhile): as a learner would, press 重试 and
        // wait until it has found the service.
        const auto offline = [&] {
            return Ui().Control(kMain, "lblOfflineInCaption")["visible"].asBool();
        };
        if (offline()) {
            ASSERT_TRUE(Ui().Notify(kMain, "btnRetryInMainContent", "click"));
            ASSERT_TRUE(Ui().WaitUntil([&] { return !offline(); }, 15000));
        }
        if (Ui().WindowVisible("MenuWnd")) Raw("MenuWnd", "closebtn");
        if (Ui().Control(kMain, "btnLoginInCaption")["text"].asString() == "登录") SignInAsDemo();
        Raw(kMain, "optHomepageInCaption");
        ASSERT_TRUE(Settle(20000));
    }
};

TEST_F(FaultE2E, EveryWayThroughTheSectionsSurvivesEveryFaultAndWorksAgain) {
    for (const Way& way : Ways()) {
        for (const char* kind : kKinds) {
            SCOPED_TRACE(std::string(way.name) + " under " + kind);
            std::string fault = "/control/fault?target=*&kind=";
            fault += kind;
            if (std::string(kind) == "delay") fault += "&ms=1500";
            ASSERT_FALSE(m_service.Post(fault).empty());
            Walk(way, 20000);
            ASSERT_TRUE(Alive());
            Recover();
            Walk(way, 20000);
            EXPECT_GT(Count(way.filledList), 0) << "not working again after the fault";
            Raw(kMain, "optHomepageInCaption");
            ASSERT_TRUE(Settle(20000));
        }
    }
}

TEST_F(FaultE2E, StartUpSurvivesEveryFault) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        std::string fault = "/control/fault?target=*&kind=";
        fault += kind;
        if (std::string(kind) == "delay") fault += "&ms=1500";
        ASSERT_FALSE(m_service.Post(fault).empty());
        std::string error;
        ASSERT_TRUE(m_client.Relaunch(&error)) << error;
        ASSERT_TRUE(Ui().WaitUntil(
            [&] { return Ui().WindowVisible(kMain) || Ui().WindowVisible(kBox); }, 30000));
        Settle(30000);
        ASSERT_TRUE(Alive());
        m_service.Post("/control/clear?what=faults");
    }
    // With the service well again a fresh start fills the home page.
    std::string error;
    ASSERT_TRUE(m_client.Relaunch(&error)) << error;
    ASSERT_TRUE(Settle(30000));
    EXPECT_TRUE(Ui().WaitUntil([&] { return Count("cbcHotCourseHomepage") > 0; }, 30000));
}

TEST_F(FaultE2E, AFailedResourceDownloadLeavesTheClientWorking) {
    // A lost connection (reset, a body cut short) is tried again by itself; a refusal by the
    // server (an error page, a missing file) is shown as a failed download.
    const struct {
        const char* kind;
        bool retried;
    } kinds[] = {{"reset", true}, {"truncate", true}, {"html500", false}, {"notfound", false}};
    int first = 0;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const std::int64_t since = LastSequence();
        ASSERT_FALSE(
            m_service.Post(std::string("/control/fault?target=/files/&kind=") + k.kind).empty());
        Raw(kMain, "optDownloadInCaption");
        Settle(20000);
        Raw(kMain, "btnDowntypeName");
        Settle(20000);
        // Resources no earlier kind has started.
        for (int i = first; i < first + 3; ++i) {
            Raw(kMain, "btnDownloadDownitemInDownitemList", i);
            Settle(20000);
        }
        first += 3;
        ASSERT_TRUE(Alive());
        ASSERT_FALSE(FaultedGets(since, k.kind).empty()) << "no download met the fault";
        if (k.retried) {
            EXPECT_TRUE(Ui().WaitUntil(
                [&] {
                    for (const auto& [path, gets] : FaultedGets(since, k.kind))
                        if (gets >= 2) return true;
                    return false;
                },
                60000))
                << "no download was tried again";
        } else {
            ASSERT_TRUE(Ui().Notify(kMain, "btnDownloadInSubCaption", "click"));
            Settle(20000);
            EXPECT_TRUE(Ui().WaitUntil([&] { return AnyDownloadShows("下载失败"); }, 30000))
                << "no failure shown";
        }
        Recover();
    }
    // Downloads cut by a lost connection try again by themselves; once none waits for the
    // network, the failed ones are started again from the download page and all complete.
    ASSERT_TRUE(Ui().Notify(kMain, "btnDownloadInSubCaption", "click"));
    ASSERT_TRUE(Settle(20000));
    const auto status = [&](int row) {
        return Ui().Control(kMain, "lblItemStatusInDownloadPage", row)["text"].asString();
    };
    const auto anyWaiting = [&] {
        for (int i = 0; i < Count("cdcDownloadingListInDownloadPage"); ++i) {
            if (status(i).rfind("等待网络", 0) == 0) return true;
        }
        return false;
    };
    ASSERT_TRUE(Ui().WaitUntil([&] { return !anyWaiting(); }, 120000));
    const int total =
        Count("cdcDownloadingListInDownloadPage") + Count("cdcDownloadedListInDownloadPage");
    ASSERT_GT(total, 0);
    for (int i = 0; i < Count("cdcDownloadingListInDownloadPage"); ++i) {
        const std::string shown = status(i);
        if (shown == "下载失败" || shown == "暂停" || shown == "磁盘空间不足") {
            Raw(kMain, "btnItemOperateInDownloadPage", i);
            Settle(20000);
        }
    }
    EXPECT_TRUE(
        Ui().WaitUntil([&] { return Count("cdcDownloadedListInDownloadPage") == total; }, 60000));
}

}  // namespace ts::e2e
