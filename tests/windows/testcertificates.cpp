/*
 * Builds the files behind TestCertificates by running the openssl command-line tool through the
 * shell. Two self-signed CAs are made first, then three leaf certificates: two signed by the test
 * CA and one signed by the second, untrusted CA. Make stops at the first command that fails and
 * leaves that command in *error. The accessors are filled only after all five files exist, so
 * after a failure they keep their previous values.
 */
#include "windows/testcertificates.h"

#include <cstdlib>

namespace ts::test {

namespace {

bool Run(const std::string& command, std::string* error) {
    // The tool's output is discarded and only the exit status counts; any non-zero status, such as
    // from a missing tool, is a failure.
    if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return true;
    *error = "failed: " + command;
    return false;
}

// A CA of its own (certificate and key in `stem`.pem and `stem`.key).
bool MakeCa(const std::string& stem, const std::string& name, std::string* error) {
    // Each CA has a P-256 EC key without a passphrase (-nodes) and is valid for two days. Paths
    // are wrapped in single quotes so folders with spaces still work.
    return Run(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2"
        " -keyout '" +
            stem + ".key' -out '" + stem + ".pem' -subj '/CN=" + name +
            "'"
            " -addext basicConstraints=critical,CA:TRUE"
            " -addext keyUsage=critical,keyCertSign,cRLSign",
        error);
}

// A server certificate for `subjectAltName` signed by the CA at `caStem`.
bool MakeSigned(const std::string& stem, const std::string& caStem, const std::string& host,
                const std::string& subjectAltName, std::string* error) {
    // With -CA and -CAkey, req -x509 signs the new certificate with the CA's key instead of
    // self-signing it.
    return Run(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2"
        " -keyout '" +
            stem + ".key' -out '" + stem + ".pem' -subj '/CN=" + host +
            "'"
            " -addext subjectAltName=" +
            subjectAltName +
            " -addext basicConstraints=CA:FALSE"
            " -CA '" +
            caStem + ".pem' -CAkey '" + caStem + ".key'",
        error);
}

TestCertificates::Pair PairAt(const std::string& stem) {
    return {stem + ".pem", stem + ".key"};
}

}  // namespace

bool TestCertificates::Make(const std::string& folder, std::string* error) {
    const std::string ca = folder + "/test-ca";
    const std::string stranger = folder + "/unknown-ca";
    // The CAs must exist before the signed certificates, whose commands read the CA key files.
    // "stranger" has the same host and IP as "loopback", so only its issuer differs.
    if (!MakeCa(ca, "Tessaly Test CA", error) || !MakeCa(stranger, "Unknown Test CA", error) ||
        !MakeSigned(folder + "/loopback", ca, "127.0.0.1", "IP:127.0.0.1", error) ||
        !MakeSigned(folder + "/other-host", ca, "other.example", "DNS:other.example", error) ||
        !MakeSigned(folder + "/stranger", stranger, "127.0.0.1", "IP:127.0.0.1", error)) {
        return false;
    }
    // The fields are set only once all five commands have succeeded.
    m_caFile = ca + ".pem";
    m_loopback = PairAt(folder + "/loopback");
    m_otherHost = PairAt(folder + "/other-host");
    m_unknownCa = PairAt(folder + "/stranger");
    return true;
}

}  // namespace ts::test
