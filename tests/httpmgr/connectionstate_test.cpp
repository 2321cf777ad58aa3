// Reachability of the service and the probe schedule while it does not answer, on a fake clock.
#include "httpmgr/connectionstate.h"

#include <gtest/gtest.h>
#include <linux/rtnetlink.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "httpmgr/connectionmark.h"
#include "httpmgr/connectionprobe.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/netfixture.h"
#include "httpmgr/networkwatch.h"
#include "httpmgr/requestfailurecount.h"
#include "httpmgr/transferfailure.h"

namespace ts {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct FakeClock {
    ConnectionState::Clock::time_point now{};
    double random = 0.5;  // no jitter: 1 + 0.2 * (2 * 0.5 - 1) = 1
};

ConnectionState MakeState(FakeClock& clock) {
    return ConnectionState([&clock] { return clock.now; }, [&clock] { return clock.random; });
}

TEST(ConnectionStateTest, DelaysDoubleFromTwoSecondsToAMinute) {
    const ConnectionState::Backoff backoff;
    // 2, 4, 8, 16, 32, then capped at 60 seconds.
    const std::vector<std::pair<int, seconds>> cases = {
        {1, seconds(2)},  {2, seconds(4)},  {3, seconds(8)},  {4, seconds(16)},
        {5, seconds(32)}, {6, seconds(60)}, {7, seconds(60)}, {1000, seconds(60)}};
    for (const auto& [failures, delay] : cases) {
        EXPECT_EQ(ConnectionState::DelayAfter(failures, backoff), delay) << failures;
    }
}

// The schedule as a script of reports and probes on a fake clock: requests still under way
// when the service went away push nothing out, every probe that fails doubles the delay, and
// only a request that succeeds starts it over. A service whose root answers the probe while
// its interfaces fail is therefore asked ever less often.
TEST(ConnectionStateTest, ProbesBackOffUntilAnInterfaceSucceeds) {
    FakeClock clock;
    ConnectionState state = MakeState(clock);
    enum Event { Fail, Answer, Succeed, ProbeFails, ProbeAnswers };
    struct Step {
        const char* what;
        seconds wait;  // the clock moves on first
        Event event;
        bool reachable;
        int failures;
        std::optional<seconds> nextProbeIn;
    };
    const std::vector<Step> script = {
        {"the first request finds no service", seconds(0), Fail, false, 1, seconds(2)},
        {"another request of that page fails", seconds(1), Fail, false, 1, seconds(1)},
        {"the probe fails", seconds(1), ProbeFails, false, 2, seconds(4)},
        {"the probe fails again", seconds(4), ProbeFails, false, 3, seconds(8)},
        {"the probe finds the root answering", seconds(8), ProbeAnswers, true, 3, std::nullopt},
        {"the page's request fails again", seconds(0), Fail, false, 4, seconds(16)},
        {"the probe answers", seconds(16), ProbeAnswers, true, 4, std::nullopt},
        {"an interface answers with an error page", seconds(0), Answer, true, 4, std::nullopt},
        {"and fails for want of a connection", seconds(0), Fail, false, 5, seconds(32)},
        {"the probe answers", seconds(32), ProbeAnswers, true, 5, std::nullopt},
        {"an interface succeeds", seconds(0), Succeed, true, 0, std::nullopt},
        {"the next failure starts at the first delay", seconds(0), Fail, false, 1, seconds(2)},
    };
    for (const Step& step : script) {
        SCOPED_TRACE(step.what);
        clock.now += step.wait;
        switch (step.event) {
            case Fail:
                state.ReportUnreachable("连接服务器超时");
                break;
            case Answer:
                state.ReportAnswered();
                break;
            case Succeed:
                state.ReportSucceeded();
                break;
            case ProbeFails:
            case ProbeAnswers:
                // Due now, so the wait returns at once with the probe out.
                ASSERT_TRUE(state.WaitForProbe());
                EXPECT_TRUE(state.Read().probing);
                state.EndProbe(step.event == ProbeAnswers, "连接服务器超时");
                break;
        }
        EXPECT_EQ(state.IsReachable(), step.reachable);
        EXPECT_EQ(state.GetFailures(), step.failures);
        const auto next = state.NextProbeAt();
        ASSERT_EQ(next.has_value(), step.nextProbeIn.has_value());
        if (next) {
            EXPECT_EQ(*next - clock.now, *step.nextProbeIn);
        }
    }
}

TEST(ConnectionStateTest, ARetryDuringAProbeIsNotLost) {
    FakeClock clock;
    ConnectionState state = MakeState(clock);
    state.ReportUnreachable("服务器拒绝连接或网络不可用");
    EXPECT_EQ(state.GetReason(), "服务器拒绝连接或网络不可用");
    clock.now += seconds(2);
    ASSERT_TRUE(state.WaitForProbe());
    state.ProbeNow();  // "重试" while the probe is out
    state.EndProbe(false, "连接服务器超时");
    EXPECT_EQ(state.GetReason(), "连接服务器超时");
    EXPECT_EQ(state.GetFailures(), 2);
    // The asked probe goes at once, not after the 4 seconds the failure scheduled.
    EXPECT_EQ(state.NextProbeAt(), clock.now);
    ASSERT_TRUE(state.WaitForProbe());
    // A probe that learnt nothing (broken off) still ends: the next one waits its turn.
    state.EndProbe(false, "");
    EXPECT_EQ(state.GetReason(), "连接服务器超时");
    EXPECT_EQ(state.NextProbeAt(), clock.now + seconds(8));
}

// The listener is only told that something changed; whoever hears it reads the state. Told
// late and out of order (as posted events may arrive), the reader still shows the state as
// it is and refills once per return of the service.
TEST(ConnectionStateTest, ListenersReadTheStateSoLateCallsShowNothingStale) {
    FakeClock clock;
    ConnectionState state = MakeState(clock);
    std::vector<std::function<void()>> posted;
    std::uint64_t seen = state.Read().recoveries;
    int refills = 0;
    std::string mark = "<none>";
    const auto handle = [&] {
        const ConnectionState::Reading reading = state.Read();
        mark = ConnectionMarkText(reading, clock.now);
        if (reading.reachable && reading.recoveries != seen) {
            seen = reading.recoveries;
            ++refills;
        }
    };
    state.SetListener([&] { posted.push_back(handle); });
    state.ReportUnreachable("x");
    clock.now += seconds(2);
    ASSERT_TRUE(state.WaitForProbe());
    state.EndProbe(true, "");
    state.ReportSucceeded();
    ASSERT_GE(posted.size(), 3u);
    for (auto it = posted.rbegin(); it != posted.rend(); ++it) (*it)();
    EXPECT_EQ(mark, "");
    EXPECT_EQ(refills, 1);
}

TEST(NetworkWatchTest, AppearingRoutesAndAWakeUpAskForAProbe) {
    struct Case {
        std::uint16_t type;
        bool back;
    };
    for (const Case& c :
         {Case{RTM_NEWLINK, true}, Case{RTM_NEWADDR, true}, Case{RTM_NEWROUTE, true},
          Case{RTM_DELLINK, false}, Case{RTM_DELADDR, false}, Case{RTM_DELROUTE, false}}) {
        EXPECT_EQ(NetworkWatch::MayBringNetworkBack(c.type), c.back) << c.type;
    }
    // Five seconds passed for both clocks: awake. The boot clock a minute ahead: asleep.
    EXPECT_FALSE(NetworkWatch::SleptBetween(seconds(5), seconds(5)));
    EXPECT_FALSE(NetworkWatch::SleptBetween(seconds(5), milliseconds(5500)));
    EXPECT_TRUE(NetworkWatch::SleptBetween(seconds(5), seconds(65)));
    // The watch's thread ends promptly with it.
    const auto started = std::chrono::steady_clock::now();
    {
        NetworkWatch watch([] {});
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, seconds(2));

    // A probe asked for while the service answers finds out nothing: none goes.
    FakeClock clock;
    ConnectionState state = MakeState(clock);
    state.ProbeNow();
    state.ReportUnreachable("x");
    EXPECT_EQ(state.NextProbeAt(), clock.now + seconds(2));
}

TEST(ConnectionStateTest, TheMarkSaysWhenTheNextProbeGoes) {
    const ConnectionState::Clock::time_point now{};
    ConnectionState::Reading reading;
    EXPECT_EQ(ConnectionMarkText(reading, now), "");  // reachable: no mark
    reading.reachable = false;
    const std::vector<std::pair<milliseconds, std::string>> cases = {
        {milliseconds(12000), "离线（12秒后重试）"},
        {milliseconds(11001), "离线（12秒后重试）"},
        {milliseconds(1), "离线（1秒后重试）"},
        {milliseconds(0), "正在连接…"},
    };
    for (const auto& [left, text] : cases) {
        reading.nextProbe = now + left;
        EXPECT_EQ(ConnectionMarkText(reading, now), text) << left.count();
    }
    reading.nextProbe.reset();
    reading.probing = true;
    EXPECT_EQ(ConnectionMarkText(reading, now), "正在连接…");
}

TEST(ConnectionStateTest, JitterStaysWithinAFifthOfTheDelay) {
    FakeClock clock;
    const std::vector<std::pair<double, milliseconds>> cases = {
        {0.0, milliseconds(1600)}, {0.25, milliseconds(1800)}, {0.999999, milliseconds(2400)}};
    for (const auto& [random, delay] : cases) {
        clock.random = random;
        ConnectionState state = MakeState(clock);
        state.ReportUnreachable("x");
        EXPECT_EQ(*state.NextProbeAt() - clock.now, delay) << random;
    }
}

TEST(TransferFailureTest, OnlyLostConnectionsAreRetried) {
    struct Case {
        int curlCode;
        bool diskFull;
        bool stopped;
        TransferFailure expected;
    };
    // libcurl's codes: 0 OK, 6 host unknown, 7 no connection, 18 cut short, 22 HTTP error,
    // 23 write error, 28 time-out, 42 aborted by callback, 52 nothing, 56 receive error.
    const std::vector<Case> cases = {
        {0, false, false, TransferFailure::None},     {6, false, false, TransferFailure::Network},
        {7, false, false, TransferFailure::Network},  {18, false, false, TransferFailure::Network},
        {28, false, false, TransferFailure::Network}, {52, false, false, TransferFailure::Network},
        {56, false, false, TransferFailure::Network}, {22, false, false, TransferFailure::Refused},
        {23, true, false, TransferFailure::DiskFull}, {42, false, true, TransferFailure::Stopped},
        {7, false, true, TransferFailure::Stopped},   {56, true, false, TransferFailure::DiskFull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyTransferFailure(c.curlCode, c.diskFull, c.stopped), c.expected)
            << c.curlCode;
    }
    for (int attempt = 1; attempt < kMaxTransferAttempts; ++attempt) {
        EXPECT_TRUE(ShouldRetryTransfer(TransferFailure::Network, attempt)) << attempt;
    }
    EXPECT_FALSE(ShouldRetryTransfer(TransferFailure::Network, kMaxTransferAttempts));
    EXPECT_FALSE(ShouldRetryTransfer(TransferFailure::Refused, 1));
    EXPECT_FALSE(ShouldRetryTransfer(TransferFailure::DiskFull, 1));
    EXPECT_FALSE(ShouldRetryTransfer(TransferFailure::Stopped, 1));
    // The waiting row names the coming try and the whole seconds until it, rounded up.
    EXPECT_EQ(AwaitingNetworkText(2, std::chrono::milliseconds(12000)),
              "等待网络（第2次，12秒后重试）");
    EXPECT_EQ(AwaitingNetworkText(3, std::chrono::milliseconds(4001)),
              "等待网络（第3次，5秒后重试）");
    EXPECT_EQ(AwaitingServiceText(2), "等待网络（第2次，服务器恢复后重试）");
}

// Requests tell the installed state what they learnt; the probe brings it back.
class ConnectionReportTest : public test::NetTest {
  protected:
    ConnectionReportTest() { ConnectionState::SetInstance(&m_state); }
    ~ConnectionReportTest() override { ConnectionState::SetInstance(nullptr); }

    // A loopback port nobody listens on: the connection is refused at once.
    static std::string ClosedPortUrl() { return "http://127.0.0.1:1/service?getHomePageData"; }

    ConnectionState m_state{&ConnectionState::Clock::now, [] { return 0.5; },
                            ProbeBackoff{milliseconds(20), milliseconds(80), 0.0}};
};

TEST_F(ConnectionReportTest, ARefusedConnectionIsUnreachableAndAnyReplyReachable) {
    EXPECT_EQ(HTTPMgr::Get(ClosedPortUrl()), "");
    EXPECT_FALSE(m_state.IsReachable());
    EXPECT_EQ(m_state.GetReason(), "服务器拒绝连接或网络不可用");

    // While the service is known not to answer, requests fail at once without going out.
    const std::size_t before = m_server.CountRequests("GET", "/");
    EXPECT_EQ(HTTPMgr::Get(m_urls.GetServiceUrl()), "");
    EXPECT_EQ(m_server.CountRequests("GET", "/"), before);

    // The probe alone goes out; its answer makes the service reachable, but only a request
    // that succeeds starts the schedule over. An error page is a reply, not a success.
    std::string reason;
    const std::atomic<bool> cancel{false};
    ASSERT_TRUE(HTTPMgr::Probe(m_urls.GetServiceUrl(), reason, cancel));
    m_state.EndProbe(true, reason);
    EXPECT_TRUE(m_state.IsReachable());
    HTTPMgr::Get("http://127.0.0.1:" + std::to_string(m_server.Port()) + "/no-such-thing");
    EXPECT_TRUE(m_state.IsReachable());
    EXPECT_EQ(m_state.GetFailures(), 1);
    m_server.SetReply(R"({"result":true,"status":"1"})");
    EXPECT_FALSE(HTTPMgr::Get(m_urls.GetServiceUrl()).empty());
    EXPECT_EQ(m_state.GetFailures(), 0);
}

// Failures count for the operation whose requests they were: not for another thread's, and
// an inner operation's count for its outer one too.
TEST_F(ConnectionReportTest, FailuresCountForTheOperationThatMadeTheRequests) {
    RequestFailureCount page;
    std::thread worker([] {
        RequestFailureCount its;
        HTTPMgr::Get(ClosedPortUrl());
        EXPECT_EQ(its.GetUnreachable(), 1);
    });
    worker.join();
    EXPECT_EQ(page.GetUnreachable(), 0);  // the service is unreachable, but not for this page
    {
        RequestFailureCount inner;
        HTTPMgr::Get(m_urls.GetServiceUrl());  // fails at once: known unreachable
        EXPECT_EQ(inner.GetUnreachable(), 1);
    }
    EXPECT_EQ(page.GetUnreachable(), 1);
}

TEST_F(ConnectionReportTest, TheProbeFindsTheServiceAgain) {
    std::string probed = ClosedPortUrl();
    std::mutex lock;
    int probes = 0;
    m_state.ReportUnreachable("x");
    {
        ConnectionProbe probe(m_state, [&](std::string& reason, const std::atomic<bool>& cancel) {
            std::string url;
            {
                std::lock_guard<std::mutex> guard(lock);
                url = probed;
                ++probes;
            }
            return HTTPMgr::Probe(url, reason, cancel);
        });
        // Probes against the closed port keep failing and keep being scheduled.
        EXPECT_TRUE(test::WaitUntil([&] { return m_state.GetFailures() >= 3; }));
        EXPECT_FALSE(m_state.IsReachable());
        {
            std::lock_guard<std::mutex> guard(lock);
            probed = m_urls.GetServiceUrl();
        }
        EXPECT_TRUE(test::WaitUntil([&] { return m_state.IsReachable(); }));
        const int count = [&] {
            std::lock_guard<std::mutex> guard(lock);
            return probes;
        }();
        // Reachable again: no more probes until the next failure.
        std::this_thread::sleep_for(milliseconds(200));
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(probes, count);
    }  // the probe's thread ends with it
}

}  // namespace
}  // namespace ts
