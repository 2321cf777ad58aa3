/*
 * Builds a throwaway sandbox for one run of the client and drives the client inside it.
 * PrepareHome makes a temporary root with home, data, cache and config folders. It links every
 * installation entry into home except TessalyConfig.xml, which it copies with debug mode, a
 * loopback address, the given port and any SetConfigValue overrides written in. Start prepares
 * that home and then calls Launch, which runs the client with every per-user location pointed into
 * the root and connects the automation socket; Relaunch repeats Launch on the same folders. Stop,
 * which the destructor also runs, closes automation, stops the process and deletes the root.
 */
#include "e2e/clientsession.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace ts::e2e {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string, which PrepareHome treats as a missing
// configuration.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ClientSession::~ClientSession() {
    Stop();
}

bool ClientSession::PrepareHome(const std::string& installFolder, int servicePort,
                                std::string* error) {
    // mkdtemp rewrites the trailing XXXXXX in place, so afterwards pattern holds the name of the
    // folder it created.
    std::string pattern = (fs::temp_directory_path() / "tessaly-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        *error = "no temporary folder";
        return false;
    }
    m_root = pattern;
    m_home = m_root + "/home";
    fs::create_directories(m_home);
    for (const char* folder : {"/data", "/cache", "/config"})
        fs::create_directories(m_root + folder);
    // Everything of the installation is shared read-only, except the configuration, which
    // names this test's service port.
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(installFolder, failed)) {
        const std::string name = entry.path().filename().string();
        if (name == "TessalyConfig.xml") continue;
        // One error_code serves both the directory iteration and every link, so the first failure
        // of either ends the loop and is reported below.
        fs::create_symlink(entry.path(), m_home + "/" + name, failed);
        if (failed) break;
    }
    if (failed) {
        *error = "cannot link the installation folder: " + failed.message();
        return false;
    }
    std::string config = ReadFile(fs::path(installFolder) / "TessalyConfig.xml");
    if (config.empty()) {
        *error = "no TessalyConfig.xml in " + installFolder;
        return false;
    }
    config =
        std::regex_replace(config, std::regex("VersionMode=\"[^\"]*\""), "VersionMode=\"debug\"");
    config = std::regex_replace(config, std::regex("DebugAddress=\"[^\"]*\""),
                                "DebugAddress=\"127.0.0.1\"");
    config = std::regex_replace(config, std::regex("DebugPort=\"[^\"]*\""),
                                "DebugPort=\"" + std::to_string(servicePort) + "\"");
    // Overrides run after the three fixed rewrites, so an override of VersionMode, DebugAddress or
    // DebugPort wins. Each one replaces every occurrence of its attribute.
    for (const auto& [attribute, value] : m_config) {
        config = std::regex_replace(config, std::regex(attribute + "=\"[^\"]*\""),
                                    attribute + "=\"" + value + "\"");
    }
    std::ofstream(m_home + "/TessalyConfig.xml", std::ios::binary) << config;
    return true;
}

bool ClientSession::Start(const std::string& installFolder, int servicePort,
                          const std::string& display, std::string* error) {
    if (!PrepareHome(installFolder, servicePort, error)) return false;
    m_installFolder = installFolder;
    m_display = display;
    return Launch(error);
}

std::string ClientSession::OpenFileAnswers() const {
    return m_root + "/open-file-answers.txt";
}

bool ClientSession::Relaunch(std::string* error) {
    m_automation.Close();
    m_process.Stop();
    return Launch(error);
}

bool ClientSession::Launch(std::string* error) {
    const std::string socket = m_root + "/automation.sock";
    std::map<std::string, std::string> env = {
        {"DISPLAY", m_display},
        {"QT_QPA_PLATFORM", "xcb"},
        {"TESSALY_HOME", m_home},
        {"TESSALY_AUTOMATION", socket},
        {"TESSALY_OPEN_FILE_ANSWERS", OpenFileAnswers()},
        {"XDG_DATA_HOME", m_root + "/data"},
        {"XDG_CACHE_HOME", m_root + "/cache"},
        {"XDG_CONFIG_HOME", m_root + "/config"},
        {"XDG_RUNTIME_DIR", m_root},
        {"WAYLAND_DISPLAY", ""},
    };
    // Extra variables replace any default of the same name.
    for (const auto& [name, value] : m_extraEnv) env[name] = value;
    std::error_code ignored;
    // Removing the previous run's socket file keeps Connect from finding the stale one.
    fs::remove(socket, ignored);
    // The first launch writes console.txt and leaves m_launches at 1; the second writes
    // console2.txt and the third console3.txt, so earlier output survives a relaunch.
    m_console = m_root + "/console" +
                (m_launches++ == 0 ? std::string() : std::to_string(m_launches)) + ".txt";
    if (!m_process.Start({m_installFolder + "/tessaly"}, env, m_console, error)) {
        return false;
    }
    // Start and Relaunch succeed only once the automation socket connects within this timeout.
    return m_automation.Connect(socket, 30000, error);
}

void ClientSession::Stop() {
    m_automation.Close();
    m_process.Stop();
    // An empty root means nothing was prepared or it was already removed, so the destructor's Stop
    // after an explicit Stop deletes nothing.
    if (!m_root.empty()) {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        m_root.clear();
    }
}

std::string ClientSession::LogText() const {
    std::string text;
    std::error_code failed;
    // A missing log folder sets failed and leaves the loop empty, so the result is "".
    for (const auto& entry :
         fs::directory_iterator(m_root + "/cache/TessalyEducation/tscaches/log", failed)) {
        text += ReadFile(entry.path());
    }
    return text;
}

std::string ClientSession::ConsoleText() const {
    return m_console.empty() ? std::string() : ReadFile(m_console);
}

}  // namespace ts::e2e
