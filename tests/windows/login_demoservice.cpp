/*
 * Runs the demo service as a child process and talks to it over loopback HTTP or HTTPS with
 * libcurl. Start reserves a port by binding a socket in this process, forks and execs the service
 * with that port and a temporary data folder, reads the child's stdout until its listening line
 * appears, then leaves a thread draining the rest. Halt kills and reaps the child but keeps port
 * and folder so Start can run it again; Stop also releases both. The control calls build a URL
 * from BaseUrl, send it through Transfer and read the reply with jsoncpp.
 */
#include "windows/login_demoservice.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <json/json.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ts::test {

namespace {

// libcurl write callback: appends each chunk to the std::string given as WRITEDATA and returns the
// full byte count, which tells libcurl the chunk was taken.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

std::string Transfer(const std::string& url, bool post) {
    // The handle is released by curl_easy_cleanup on every return path.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return {};
    std::string body;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its time-outs, since the process runs other threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Caps the whole transfer at 30 seconds, so a stuck service fails one call instead of hanging
    // the test.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
    // The test talks to its own child on loopback, whatever certificate it was given to show.
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    // An empty POSTFIELDS makes the request a POST with an empty body; without it the request is a
    // GET.
    if (post) curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, "");
    // A transport failure gives an empty string, the same as an empty reply; the HTTP status is
    // not checked.
    if (curl_easy_perform(curl.get()) != CURLE_OK) return {};
    return body;
}

Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Parse errors are not checked: a failed parse leaves a null value, on which the callers'
    // get() and [] give their defaults.
    reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    return value;
}

// Reads one line from fd, waiting at most until `deadline`; false at end or time-out.
bool ReadLine(int fd, std::string& line, std::chrono::steady_clock::time_point deadline) {
    line.clear();
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The remaining time is recomputed before each byte, so the deadline bounds the whole line
        // rather than each wait.
        if (left.count() <= 0) return false;
        pollfd pfd{fd, POLLIN, 0};
        // Zero from poll is the time-out and a negative value an error; both end the read.
        if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) return false;
        char c = 0;
        // Reading one byte at a time leaves everything after the newline in the pipe for the next
        // call or the drain thread.
        if (read(fd, &c, 1) != 1) return false;
        if (c == '\n') return true;
        line += c;
    }
}

}  // namespace

DemoServiceProcess::~DemoServiceProcess() {
    Stop();
}

// The port is chosen here, once, by binding a socket that never listens. The kernel gives no
// other program a bound port for its own ephemeral ones; the service still binds it because
// both sockets allow address reuse and this one does not listen.
bool DemoServiceProcess::HoldPort(std::string* error) {
    // Once a port is held, a Start after Halt reuses it unchanged.
    if (m_portHold >= 0) return true;
    m_portHold = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // sin_port stays zero from the value-initialisation, so bind lets the kernel pick a free port,
    // which getsockname then reads back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_portHold < 0 || setsockopt(m_portHold, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        bind(m_portHold, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(m_portHold, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        *error = "cannot reserve a port for the demo service";
        if (m_portHold >= 0) close(m_portHold);
        m_portHold = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    return true;
}

bool DemoServiceProcess::Start(std::string* error) {
    const char* exe = std::getenv("TESSALY_DEMO_SERVICE");
    if (exe == nullptr || *exe == '\0') {
        *error = "TESSALY_DEMO_SERVICE is not set";
        return false;
    }
    // The folder is made only on the first Start; after Halt it is kept so the service restarts on
    // the same data.
    if (m_dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessaly-demo-XXXXXX").string();
        m_dataDir = mkdtemp(pattern.data());
    }
    if (!HoldPort(error)) return false;

    int pipeFds[2];
    // O_CLOEXEC keeps both ends out of the exec'd service, except the write end duplicated onto
    // its stdout.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        *error = "pipe failed";
        return false;
    }
    // Videos cost an ffmpeg run each: only the tests that download them ask for them.
    const char* videoSeconds = std::getenv("TESSALY_DEMO_VIDEO_SECONDS");
    std::vector<std::string> args = {exe,
                                     "--port",
                                     std::to_string(m_port),
                                     "--data-dir",
                                     m_dataDir,
                                     "--video-seconds",
                                     videoSeconds != nullptr && *videoSeconds ? videoSeconds : "0"};
    if (!m_tlsCertificate.empty()) {
        // TLS arguments are passed only after ServeHttps has given a certificate.
        args.insert(args.end(), {"--tls-cert", m_tlsCertificate, "--tls-key", m_tlsKey});
    }
    // argv points into the strings of args and is built before fork, so the child needs no
    // allocation before exec.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Taken before fork so the child can tell whether the parent died before PR_SET_PDEATHSIG took
    // effect; then no signal would ever come, so it exits with 127.
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        // Only async-signal-safe calls until exec. The service dies with the test binary,
        // even when that crashes, instead of lingering on its port.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        dup2(pipeFds[1], STDOUT_FILENO);  // the duplicate loses O_CLOEXEC
        execv(exe, argv.data());
        _exit(127);
    }
    // The parent closes its write end so the pipe reaches end of file once the child's stdout
    // closes; otherwise ReadLine and DrainOutput would wait forever.
    close(pipeFds[1]);
    m_stdout = pipeFds[0];
    // On fork failure the read end stays in m_stdout until Halt or Stop closes it.
    if (m_pid < 0) {
        m_pid = -1;
        *error = std::string("cannot start ") + exe;
        return false;
    }

    // The trailing space keeps port 1234 from matching a line announcing 12345.
    const std::string marker = "listening on 127.0.0.1:" + std::to_string(m_port) + " ";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::string line;
    bool listening = false;
    // Ends on the marker, on end of file (for example when exec failed and the child exited with
    // 127), or at the 120-second deadline.
    while (!listening && ReadLine(m_stdout, line, deadline)) {
        listening = line.find(marker) != std::string::npos;
    }
    if (!listening) {
        *error = "the demo service did not listen on its port";
        // Stop also kills and reaps a child that is still running and releases the port and
        // folder.
        Stop();
        return false;
    }
    // Keep reading: a full pipe would block the service's console output.
    m_reader = std::thread([this] { DrainOutput(); });
    return true;
}

void DemoServiceProcess::DrainOutput() {
    char buffer[4096];
    // Discards output until end of file or an error, which comes once the child exits and its
    // stdout closes.
    while (read(m_stdout, buffer, sizeof buffer) > 0) {
    }
}

void DemoServiceProcess::Stop() {
    // Stop is Halt plus releasing the held port and the data folder.
    Halt();
    if (m_portHold >= 0) {
        close(m_portHold);
        m_portHold = -1;
        m_port = 0;
    }
    if (!m_dataDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_dataDir, ignored);
        m_dataDir.clear();
    }
}

void DemoServiceProcess::Halt() {
    if (m_pid > 0) {
        // SIGTERM followed by a blocking waitpid reaps the child, whose exit closes its stdout so
        // the join below returns.
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }
    // Joining before close keeps the drain thread from reading a closed descriptor.
    if (m_reader.joinable()) m_reader.join();
    if (m_stdout >= 0) {
        close(m_stdout);
        m_stdout = -1;
    }
}

void DemoServiceProcess::ServeHttps(const std::string& certificate, const std::string& key) {
    m_tlsCertificate = certificate;
    m_tlsKey = key;
}

std::string DemoServiceProcess::BaseUrl() const {
    // The scheme depends only on whether ServeHttps set a certificate; the host is always
    // loopback.
    return (m_tlsCertificate.empty() ? "http://127.0.0.1:" : "https://127.0.0.1:") +
           std::to_string(m_port);
}

std::string DemoServiceProcess::Get(const std::string& pathAndQuery) const {
    return Transfer(BaseUrl() + pathAndQuery, false);
}

std::string DemoServiceProcess::Post(const std::string& pathAndQuery) const {
    return Transfer(BaseUrl() + pathAndQuery, true);
}

bool DemoServiceProcess::Reset() const {
    // False when the call failed, the reply did not parse, or it has no result member.
    return ParseJson(Post("/control/reset")).get("result", false).asBool();
}

std::string DemoServiceProcess::LatestCode(const std::string& phone,
                                           const std::string& purpose) const {
    const Json::Value codes = ParseJson(Get("/control/codes?phone=" + phone))["codes"];
    for (const Json::Value& code : codes) {  // newest first
        // The first code with the matching purpose is the newest one for that phone.
        if (code.get("purpose", "").asString() == purpose) return code.get("code", "").asString();
    }
    return {};
}

int DemoServiceProcess::RequestCount(const std::string& interfaceName) const {
    const Json::Value reply = ParseJson(Get("/control/requests?interface=" + interfaceName));
    // -1 separates a reply without a requests member, including a failed call, from zero requests.
    return reply.isMember("requests") ? static_cast<int>(reply["requests"].size()) : -1;
}

bool DemoServiceProcess::ConfirmQr(const std::string& uuid, const std::string& account) const {
    return ParseJson(Post("/control/qr/confirm?uuid=" + uuid + "&account=" + account))
        .get("result", false)
        .asBool();
}

DemoServiceProcess& SharedDemoService() {
    // Created on first call and destroyed at program exit, when its destructor runs Stop.
    static DemoServiceProcess service;
    return service;
}

}  // namespace ts::test
