// The demo service as a child process of a test binary: started once on a free port with
// its own data folder, reset to its sample data between tests, stopped at the end.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ts::test {

class DemoServiceProcess {
  public:
    DemoServiceProcess() = default;
    ~DemoServiceProcess();
    DemoServiceProcess(const DemoServiceProcess&) = delete;
    DemoServiceProcess& operator=(const DemoServiceProcess&) = delete;

    // Runs $TESSALY_DEMO_SERVICE and waits for its "listening on" line. The service ends
    // when the thread that started it does, so start it from one that outlives it. After
    // Halt() it starts again on the same port and data: the port stays bound here (never
    // listening, so a connection while halted is refused) and no other program is given it.
    bool Start(std::string* error);
    // Serves https with this certificate and key (PEM files) from the next Start on.
    void ServeHttps(const std::string& certificate, const std::string& key);
    void Stop();
    // Ends the process as an outage would, keeping its port and data for the next Start.
    void Halt();

    int Port() const { return m_port; }
    std::string BaseUrl() const;  // http://127.0.0.1:port, or https://
    static const char* ServicePath() { return "/tessaly/api"; }

    // The scripting interface: GET and POST on /control/... and /phone; "" on failure.
    std::string Get(const std::string& pathAndQuery) const;
    std::string Post(const std::string& pathAndQuery) const;
    // Restores the sample data and forgets codes, QR codes and faults.
    bool Reset() const;
    // The newest texted code issued to `phone` for `purpose` ("" when none).
    std::string LatestCode(const std::string& phone, const std::string& purpose) const;
    // How many requests of the named interface the service has received since the reset.
    int RequestCount(const std::string& interfaceName) const;
    // Confirms a QR code on the "phone" as the member with that account.
    bool ConfirmQr(const std::string& uuid, const std::string& account) const;

  private:
    void DrainOutput();
    bool HoldPort(std::string* error);

    pid_t m_pid = -1;
    int m_port = 0;
    int m_portHold = -1;  // a socket bound to m_port from the first Start to Stop
    int m_stdout = -1;
    std::string m_dataDir;
    std::string m_tlsCertificate;
    std::string m_tlsKey;
    std::thread m_reader;
};

// The process shared by every test of a binary (started on first use).
DemoServiceProcess& SharedDemoService();

}  // namespace ts::test
