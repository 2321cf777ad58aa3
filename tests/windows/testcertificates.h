// Certificates for https tests, made at run time with the openssl tool and never kept in the
// repository: a test CA, a certificate it signs for 127.0.0.1, one it signs for another host,
// and one for 127.0.0.1 signed by a CA nobody trusts.
#pragma once

#include <string>

namespace ts::test {

class TestCertificates {
  public:
    struct Pair {
        std::string certificate;  // PEM
        std::string key;          // PEM
    };

    // Makes everything in `folder` (which exists); false with the reason on failure.
    bool Make(const std::string& folder, std::string* error);

    const std::string& CaFile() const { return m_caFile; }
    const Pair& ForLoopback() const { return m_loopback; }
    const Pair& ForOtherHost() const { return m_otherHost; }
    const Pair& FromUnknownCa() const { return m_unknownCa; }

  private:
    std::string m_caFile;
    Pair m_loopback;
    Pair m_otherHost;
    Pair m_unknownCa;
};

}  // namespace ts::test
