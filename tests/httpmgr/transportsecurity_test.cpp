// The service over https: its certificate is verified against the system's store and the
// configured CA file. A certificate that does not verify is a failure of its own kind, told to
// the connection state with its own reason and never tried again as a lost connection, and the
// request itself (a password in it) never leaves the client. With https configured nothing
// travels over plain http.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "httpmgr/connectionstate.h"
#include "httpmgr/curlhandle.h"
#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/netfixture.h"
#include "httpmgr/transferfailure.h"
#include "windows/login_demoservice.h"
#include "windows/testcertificates.h"

namespace ts {
namespace {

class TransportSecurityTest : public test::NetTest {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_certificates.Make(m_home.Root(), &error)) << error;
        ConnectionState::SetInstance(&m_state);
    }
    void TearDown() override {
        ConnectionState::SetInstance(nullptr);
        UrlMgr::SetInstance(&m_urls);
        SetTransportSecurity({});
    }

    // A demo service of its own showing `pair`, with the request layer pointed at it.
    std::unique_ptr<test::DemoServiceProcess> StartService(
        const test::TestCertificates::Pair& pair) {
        auto service = std::make_unique<test::DemoServiceProcess>();
        service->ServeHttps(pair.certificate, pair.key);
        std::string error;
        if (!service->Start(&error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        m_secureUrls =
            std::make_unique<UrlMgr>(Endpoint{"https", "127.0.0.1", std::to_string(service->Port()),
                                              test::DemoServiceProcess::ServicePath()});
        UrlMgr::SetInstance(m_secureUrls.get());
        return service;
    }

    // Signs in as the demo member; the reply's member id ("" when it failed).
    std::string SignIn() {
        LoginReply reply;
        HomePageDataMgr::Instance().doPwdLogin("demo", "demo123", "machine", "model", reply);
        return reply.memberId;
    }

    test::TestCertificates m_certificates;
    ConnectionState m_state;
    std::unique_ptr<UrlMgr> m_secureUrls;
};

TEST_F(TransportSecurityTest, AServiceSignedByTheConfiguredCaIsTrustedAndOnlyThen) {
    const auto service = StartService(m_certificates.ForLoopback());
    ASSERT_TRUE(service);
    SetTransportSecurity({true, m_certificates.CaFile()});
    EXPECT_FALSE(SignIn().empty());
    EXPECT_TRUE(m_state.IsReachable());

    // The system's store alone does not know the test CA.
    SetTransportSecurity({true, ""});
    const int asked = service->RequestCount("doPwdLogin");
    EXPECT_EQ(SignIn(), "");
    EXPECT_EQ(m_state.GetReason(), kUntrustedServerText);
    EXPECT_EQ(service->RequestCount("doPwdLogin"), asked);
}

TEST_F(TransportSecurityTest,
       ACertificateOfAnotherHostOrFromAnUnknownCaIsRefusedBeforeAnythingIsSent) {
    const struct {
        const char* what;
        const test::TestCertificates::Pair& pair;
    } cases[] = {{"another host", m_certificates.ForOtherHost()},
                 {"an unknown CA", m_certificates.FromUnknownCa()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto service = StartService(c.pair);
        ASSERT_TRUE(service);
        SetTransportSecurity({true, m_certificates.CaFile()});
        m_state.ReportSucceeded();
        EXPECT_EQ(SignIn(), "");
        EXPECT_FALSE(m_state.IsReachable());
        EXPECT_EQ(m_state.GetReason(), kUntrustedServerText);
        std::string reason;
        const std::atomic<bool> cancel{false};
        EXPECT_FALSE(HTTPMgr::Probe(m_secureUrls->GetServiceUrl(), reason, cancel));
        EXPECT_EQ(reason, kUntrustedServerText);
        EXPECT_EQ(service->RequestCount("doPwdLogin"), 0) << "the password reached the service";
    }
    // A transfer refused this way is not tried again as if the network were down.
    EXPECT_EQ(ClassifyTransferFailure(CURLE_PEER_FAILED_VERIFICATION, false, false),
              TransferFailure::Untrusted);
    EXPECT_FALSE(ShouldRetryTransfer(TransferFailure::Untrusted, 1));
}

TEST_F(TransportSecurityTest, WithHttpsConfiguredNothingTravelsOverPlainHttp) {
    m_server.SetReply(R"({"status":"0"})");
    const std::string plain = m_urls.GetServiceUrl() + "?name=getHomePageData";
    SetTransportSecurity({true, m_certificates.CaFile()});
    EXPECT_EQ(HTTPMgr::Get(plain), "");
    EXPECT_EQ(m_server.Requests().size(), 0u);
    SetTransportSecurity({false, m_certificates.CaFile()});
    EXPECT_NE(HTTPMgr::Get(plain), "");
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

}  // namespace
}  // namespace ts
