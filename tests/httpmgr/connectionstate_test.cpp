// Reachability of the service and the probe schedule while it does not answer, on a fake clock.
#include "httpmgr/connectionstate.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "httpmgr/connectionprobe.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/netfixture.h"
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

TEST(ConnectionStateTest, FailuresScheduleProbesAndAReplyEndsThem) {
    FakeClock clock;
    ConnectionState state = MakeState(clock);
    std::vector<bool> heard;
    state.SetListener([&](bool reachable) { heard.push_back(reachable); });

    EXPECT_TRUE(state.IsReachable());
    EXPECT_FALSE(state.NextProbeAt().has_value());

    state.ReportUnreachable("连接服务器超时");
    EXPECT_FALSE(state.IsReachable());
    EXPECT_EQ(state.GetReason(), "连接服务器超时");
    EXPECT_EQ(state.NextProbeAt(), clock.now + seconds(2));
    // The other requests of a page failing meanwhile do not push the probe out.
    clock.now += seconds(1);
    state.ReportUnreachable("找不到服务器地址");
    state.ReportUnreachable("找不到服务器地址");
    EXPECT_EQ(state.NextProbeAt(), clock.now + seconds(1));
    EXPECT_EQ(state.GetReason(), "找不到服务器地址");

    clock.now += seconds(2);
    state.ReportUnreachable("连接服务器超时");  // the probe failed too
    EXPECT_EQ(state.NextProbeAt(), clock.now + seconds(4));
    EXPECT_EQ(state.GetFailures(), 2);

    state.ProbeNow();
    EXPECT_EQ(state.NextProbeAt(), clock.now);

    state.ReportReachable();
    EXPECT_TRUE(state.IsReachable());
    EXPECT_FALSE(state.NextProbeAt().has_value());
    EXPECT_EQ(state.GetFailures(), 0);
    EXPECT_EQ(state.GetUnreachableReports(), 4u);  // a running count of every report
    state.ReportReachable();
    // Only the changes are told, not every report.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // After recovering, the schedule starts again from the first delay.
    state.ReportUnreachable("x");
    EXPECT_EQ(state.NextProbeAt(), clock.now + seconds(2));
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

    // An error page is a reply: the service answers, even though it refuses.
    HTTPMgr::Get("http://127.0.0.1:" + std::to_string(m_server.Port()) + "/no-such-thing");
    EXPECT_TRUE(m_state.IsReachable());
}

TEST_F(ConnectionReportTest, TheProbeFindsTheServiceAgain) {
    std::string probed = ClosedPortUrl();
    std::mutex lock;
    int probes = 0;
    m_state.ReportUnreachable("x");
    {
        ConnectionProbe probe(m_state, [&] {
            std::string url;
            {
                std::lock_guard<std::mutex> guard(lock);
                url = probed;
                ++probes;
            }
            HTTPMgr::Probe(url);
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
