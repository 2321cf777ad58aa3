// The client as a user installs it: `cmake --install` of this build into a temporary prefix
// and, where dpkg-deb and cpack exist, the .deb unpacked into a temporary root. Checks the
// layout (installation folder, launchers, desktop entry, icons) and starts the installed
// client against the installed demo service.
#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/automationclient.h"
#include "e2e/childprocess.h"
#include "e2e/clientfixture.h"

namespace ts::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "lib/tessaly";
const std::vector<std::string> kPrograms = {"tessaly", "tessaly-demo-service"};
const std::vector<int> kIconSizes = {16, 32, 48, 64, 128, 256};

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadHead(const fs::path& path, std::size_t bytes) {
    std::string head(bytes, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

// The service this build made (the client tests point the variable at installed ones).
const std::string kBuiltService = Env("TESSALY_DEMO_SERVICE");

// A folder below the system's temporary folder, removed with its contents.
class TempFolder {
  public:
    explicit TempFolder(const std::string& stem) {
        std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return m_path; }

  private:
    fs::path m_path;
};

std::string FindProgram(const std::string& name) {
    std::stringstream path(Env("PATH"));
    for (std::string dir; std::getline(path, dir, ':');) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

// Runs a program to its end; true when it exited with 0. What it printed (with the exit code
// when that was not 0) lands in `output`.
bool RunProgram(const std::vector<std::string>& args, std::string* output, int timeoutMs = 900000) {
    TempFolder scratch("tessaly-run");
    const std::string log = (scratch.Path() / "output.txt").string();
    ChildProcess child;
    std::string error;
    if (!child.Start(args, {}, log, &error)) {
        *output = error;
        return false;
    }
    const std::optional<int> code = child.Wait(timeoutMs);
    *output = ReadFile(log);
    if (!code) {
        child.Stop();
        *output += "\n(" + args[0] + " timed out)";
        return false;
    }
    if (*code != 0) *output += "\n(" + args[0] + " exited with " + std::to_string(*code) + ")";
    return *code == 0;
}

// Every file and link below `root` by relative path: a link maps to "-> target", a file to
// its size, or with `times` to its size and modification time.
std::map<std::string, std::string> Listing(const fs::path& root, bool times = false) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).string();
        if (entry.is_symlink()) {
            entries[relative] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            std::string value = std::to_string(entry.file_size());
            if (times) {
                value += " @" + std::to_string(entry.last_write_time().time_since_epoch().count());
            }
            entries[relative] = value;
        }
    }
    return entries;
}

std::set<std::string> Paths(const std::map<std::string, std::string>& listing) {
    std::set<std::string> paths;
    for (const auto& [path, value] : listing) paths.insert(path);
    return paths;
}

// Width and height of a PNG whose chunks run intact from IHDR through image data to IEND.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const fs::path& file) {
    const std::string data = ReadFile(file);
    if (data.compare(0, 8, std::string_view("\x89PNG\r\n\x1a\n", 8)) != 0) return std::nullopt;
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(data[at + i]);
        return value;
    };
    std::pair<std::uint32_t, std::uint32_t> size;
    bool imageData = false;
    for (std::size_t at = 8; at + 12 <= data.size();) {
        const std::uint32_t length = word(at);
        const std::string type = data.substr(at + 4, 4);
        if (at + 12 + length > data.size()) return std::nullopt;
        if (at == 8) {
            if (type != "IHDR" || length != 13) return std::nullopt;
            size = {word(at + 8), word(at + 12)};
        }
        if (type == "IDAT") imageData = true;
        if (type == "IEND") return imageData ? std::optional(size) : std::nullopt;
        at += 12 + length;
    }
    return std::nullopt;
}

// The key=value lines of the group "[Desktop Entry]".
std::map<std::string, std::string> DesktopEntry(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    bool inGroup = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
        } else if (inGroup && line.find('=') != std::string::npos) {
            keys[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
        }
    }
    return keys;
}

// The control fields as `dpkg-deb --info` prints them: one space before a field, more before
// a continuation line.
std::map<std::string, std::string> ControlFields(const std::string& info) {
    static const std::regex field(R"(^ ([A-Za-z][A-Za-z0-9-]*): ?(.*)$)");
    std::map<std::string, std::string> fields;
    std::istringstream lines(info);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, field)) fields[match[1]] = match[2];
    }
    return fields;
}

// The package names of a Depends field, alternatives and version constraints aside.
std::set<std::string> DependedOn(const std::string& depends) {
    static const std::regex name(R"((?:^|[,|])\s*([a-z0-9][a-z0-9+.-]*))");
    std::set<std::string> names;
    for (std::sregex_iterator it(depends.begin(), depends.end(), name), end; it != end; ++it) {
        names.insert((*it)[1]);
    }
    return names;
}

struct Package {
    bool unavailable = false;  // no dpkg-deb or cpack here
    std::string error;
    fs::path deb;
    fs::path root;  // dpkg-deb -x
};

// The installation and the package, each made once per test binary when a test first asks
// for it, and removed when the binary ends.
class Installs : public ::testing::Environment {
  public:
    // The prefix `cmake --install` filled; empty after a failure, told in `error`.
    const fs::path& Prefix(std::string* error) {
        if (!m_prefixFolder) {
            m_prefixFolder = std::make_unique<TempFolder>("tessaly-install");
            const fs::path prefix = m_prefixFolder->Path() / "prefix";
            if (RunProgram({Env("TESSALY_CMAKE"), "--install", Env("TESSALY_BINARY_DIR"),
                            "--prefix", prefix.string()},
                           &m_prefixError)) {
                m_prefix = prefix;
            } else {
                m_prefixError = "cmake --install failed:\n" + m_prefixError;
            }
        }
        *error = m_prefixError;
        return m_prefix;
    }

    // The .deb CPack makes, built in a temporary folder (nothing lands in the build) and
    // unpacked there.
    const Package& Deb() {
        if (m_packageFolder) return m_package;
        m_packageFolder = std::make_unique<TempFolder>("tessaly-deb");
        const std::string cpack = Env("TESSALY_CPACK");
        if (FindProgram("dpkg-deb").empty() || access(cpack.c_str(), X_OK) != 0) {
            m_package.unavailable = true;
            m_package.error = "dpkg-deb or cpack is not installed";
            return m_package;
        }
        const fs::path out = m_packageFolder->Path() / "out";
        std::string output;
        if (!RunProgram({cpack, "-G", "DEB", "--config",
                         Env("TESSALY_BINARY_DIR") + "/CPackConfig.cmake", "-B", out.string()},
                        &output)) {
            m_package.error = "cpack failed:\n" + output;
            return m_package;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
            if (entry.path().extension() == ".deb") m_package.deb = entry.path();
        }
        if (m_package.deb.empty()) {
            m_package.error = "cpack made no .deb:\n" + output;
            return m_package;
        }
        const fs::path root = m_packageFolder->Path() / "root";
        if (!RunProgram({"dpkg-deb", "-x", m_package.deb.string(), root.string()}, &output)) {
            m_package.error = "dpkg-deb -x failed:\n" + output;
            return m_package;
        }
        m_package.root = root;
        return m_package;
    }

    void TearDown() override {
        m_prefixFolder.reset();
        m_packageFolder.reset();
    }

  private:
    std::unique_ptr<TempFolder> m_prefixFolder;
    fs::path m_prefix;
    std::string m_prefixError;
    std::unique_ptr<TempFolder> m_packageFolder;
    Package m_package;
};

Installs* const g_installs =
    static_cast<Installs*>(::testing::AddGlobalTestEnvironment(new Installs));

#define ASSERT_INSTALLED(prefix)                               \
    std::string installError;                                  \
    const fs::path prefix = g_installs->Prefix(&installError); \
    ASSERT_FALSE(prefix.empty()) << installError

#define ASSERT_PACKAGED(package)                            \
    const Package& package = g_installs->Deb();             \
    if (package.unavailable) GTEST_SKIP() << package.error; \
    ASSERT_FALSE(package.root.empty()) << package.error

TEST(InstallLayout, TheInstallationFolderHoldsWhatTheBuildStagedAndTheService) {
    ASSERT_INSTALLED(prefix);
    const fs::path folder = prefix / kFolder;
    // The desktop icons are drawn into the staged folder too, but are installed to share/.
    const fs::path staged = Env("TESSALY_HOME");
    std::map<std::string, std::string> expected;
    for (const auto& [path, size] : Listing(staged)) {
        if (path.rfind("icons/", 0) != 0) expected[path] = size;
    }
    expected["tessaly-demo-service"] = std::to_string(fs::file_size(kBuiltService));
    const std::map<std::string, std::string> installed = Listing(folder);
    EXPECT_EQ(installed, expected);

    for (const char* path : {"tessaly", "tessaly-demo-service", "TessalyConfig.xml",
                             "skins/appicon.png", "tscaches/data/localdata.db"}) {
        EXPECT_EQ(installed.count(path), 1u) << path;
    }
    EXPECT_EQ(ReadHead(folder / "tscaches/data/localdata.db", 16),
              std::string("SQLite format 3\0", 16));
}

TEST(InstallLayout, OnlyTheTwoProgramsAreInstalledWithRelativeLaunchers) {
    ASSERT_INSTALLED(prefix);
    // Test binaries, benchmarks and build tools stay in the build.
    std::set<std::string> programs;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix)) {
        const fs::file_status status = entry.symlink_status();
        if (fs::is_regular_file(status) &&
            (status.permissions() & fs::perms::owner_exec) != fs::perms::none) {
            programs.insert(entry.path().lexically_relative(prefix).string());
        }
    }
    EXPECT_EQ(programs,
              (std::set<std::string>{"lib/tessaly/tessaly", "lib/tessaly/tessaly-demo-service"}));

    std::set<std::string> launchers;
    for (const fs::directory_entry& entry : fs::directory_iterator(prefix / "bin")) {
        launchers.insert(entry.path().filename().string());
    }
    EXPECT_EQ(launchers, std::set<std::string>(kPrograms.begin(), kPrograms.end()));
    for (const std::string& program : kPrograms) {
        const fs::path target = prefix / kFolder / program;
        EXPECT_EQ(ReadHead(target, 4),
                  "\x7f"
                  "ELF")
            << program;
        const fs::path launcher = prefix / "bin" / program;
        // Relative, so the tree can be unpacked or moved anywhere.
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(launcher))) << launcher;
        EXPECT_EQ(fs::read_symlink(launcher), fs::path("..") / kFolder / program);
        EXPECT_TRUE(fs::equivalent(launcher, target)) << launcher;
    }
}

TEST(InstallLayout, ShareHoldsTheDesktopEntryAndTheIconInSixSizes) {
    ASSERT_INSTALLED(prefix);
    std::set<std::string> expected = {"applications/tessaly.desktop"};
    for (int n : kIconSizes) {
        const std::string size = std::to_string(n) + "x" + std::to_string(n);
        expected.insert("icons/hicolor/" + size + "/apps/tessaly.png");
    }
    EXPECT_EQ(Paths(Listing(prefix / "share")), expected);

    for (int n : kIconSizes) {
        const std::string size = std::to_string(n) + "x" + std::to_string(n);
        const auto drawn = PngSize(prefix / "share/icons/hicolor" / size / "apps/tessaly.png");
        ASSERT_TRUE(drawn.has_value()) << size << " is no intact PNG";
        EXPECT_EQ(*drawn, std::make_pair(std::uint32_t(n), std::uint32_t(n))) << size;
    }

    const std::string text = ReadFile(prefix / "share/applications/tessaly.desktop");
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    std::map<std::string, std::string> entry = DesktopEntry(text);
    for (const auto& [key, value] : std::map<std::string, std::string>{{"Type", "Application"},
                                                                       {"Name", "岚拓教育"},
                                                                       {"Exec", "tessaly"},
                                                                       {"Icon", "tessaly"},
                                                                       {"Categories", "Education;"},
                                                                       {"Terminal", "false"}}) {
        EXPECT_EQ(entry[key], value) << key;
    }
    const std::string english = entry["Name[en]"];
    EXPECT_FALSE(english.empty());
    EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](unsigned char c) {
        return c >= 0x20 && c < 0x7f;
    })) << english;
}

TEST(DebianPackage, CarriesItsNameVersionAndWhatIsLoadedAtRunTime) {
    ASSERT_PACKAGED(package);
    std::string arch;
    ASSERT_TRUE(RunProgram({"dpkg", "--print-architecture"}, &arch)) << arch;
    arch.erase(arch.find_last_not_of("\n ") + 1);
    EXPECT_EQ(package.deb.filename().string(),
              "tessaly_" + Env("TESSALY_VERSION") + "_" + arch + ".deb");

    std::string info;
    ASSERT_TRUE(RunProgram({"dpkg-deb", "--info", package.deb.string()}, &info)) << info;
    std::map<std::string, std::string> fields = ControlFields(info);
    EXPECT_EQ(fields["Package"], "tessaly");
    EXPECT_EQ(fields["Version"], Env("TESSALY_VERSION"));
    EXPECT_EQ(fields["Architecture"], arch);
    EXPECT_FALSE(fields["Maintainer"].empty());
    EXPECT_FALSE(fields["Description"].empty());
    // Opened by the client at first use, loaded by libvlc and by font lookup, so named by
    // hand; libc6 and the Qt libraries come from dpkg-shlibdeps reading the programs.
    const std::set<std::string> depends = DependedOn(fields["Depends"]);
    for (const char* name :
         {"libcurl4", "libvlc5", "libsodium23", "libqrencode4", "vlc-plugin-base",
          "vlc-plugin-video-output", "fonts-noto-cjk", "libc6"}) {
        EXPECT_EQ(depends.count(name), 1u) << name << " not in Depends: " << fields["Depends"];
    }
    EXPECT_TRUE(std::any_of(depends.begin(), depends.end(), [](const std::string& name) {
        return name.rfind("libqt6", 0) == 0;
    })) << fields["Depends"];
}

TEST(DebianPackage, UnpacksToTheInstalledLayoutBelowUsr) {
    ASSERT_INSTALLED(prefix);
    ASSERT_PACKAGED(package);
    std::set<std::string> top;
    for (const fs::directory_entry& entry : fs::directory_iterator(package.root)) {
        top.insert(entry.path().filename().string());
    }
    EXPECT_EQ(top, std::set<std::string>{"usr"});
    // The same paths and links; the packaged programs are stripped, so sizes differ.
    const std::map<std::string, std::string> packaged = Listing(package.root / "usr");
    const std::map<std::string, std::string> installed = Listing(prefix);
    EXPECT_EQ(Paths(packaged), Paths(installed));
    for (const std::string& program : kPrograms) {
        const std::string launcher = "bin/" + program;
        EXPECT_EQ(packaged.count(launcher) ? packaged.at(launcher) : "", installed.at(launcher));
    }
}

// A display with a tray and the demo service, started from an installed tree.
class InstalledClient : public ::testing::Test {
  protected:
    void StartDisplayAndService(const fs::path& root) {
        // The service the package ships, through its launcher.
        setenv("TESSALY_DEMO_SERVICE", (root / "bin/tessaly-demo-service").c_str(), 1);
        std::string error;
        ASSERT_TRUE(m_display.Start(1600, 1000, &error)) << error;
        ASSERT_TRUE(m_display.ProvideTray(&error)) << error;
        ASSERT_TRUE(m_service.Start(&error)) << error;
    }

    // The main window opens and its home page fills from the service; its picture is kept.
    void ExpectHomePage(AutomationClient& ui, const std::string& picture) {
        const Json::Value home =
            ParseJson(m_service.Get("/tessaly/api?getHomePageData&version=1.0.0"));
        const int hot = static_cast<int>(home["hotNetCourseList"].size());
        ASSERT_GT(hot, 0);
        ASSERT_TRUE(ui.WaitUntil([&] { return ui.WindowVisible(kMain); }, 30000))
            << "no main window";
        ASSERT_TRUE(ui.WaitUntil(
            [&] { return ui.Control(kMain, "cbcHotCourseHomepage")["count"].asInt() == hot; },
            30000))
            << "home page not filled";
        ui.Idle(3000);
        const std::string path = ArtifactFolder() + "/" + picture;
        ASSERT_TRUE(ui.Grab(kMain, path));
        EXPECT_TRUE(PngSize(path).has_value()) << path;
    }

    void TearDown() override {
        if (HasFailure()) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '-');
            m_display.Screenshot(ArtifactFolder() + "/" + name + "-screen.png");
            std::cerr << "client console:\n"
                      << m_client.ConsoleText() << ReadFile(m_console) << "\n";
        }
        m_client.Stop();
        m_ui.Close();
        m_process.Stop();
        m_service.Stop();
        m_display.Stop();
    }

    VirtualDisplay m_display;
    test::DemoServiceProcess m_service;
    // Started by ClientSession, or directly.
    ClientSession m_client;
    ChildProcess m_process;
    AutomationClient m_ui;
    std::string m_console;
};

class InstalledClientFrom : public InstalledClient,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(InstalledClientFrom, StartsFromTheInstallationFolderAndFillsTheHomePage) {
    fs::path root;
    if (GetParam() == "deb") {
        ASSERT_PACKAGED(package);
        root = package.root / "usr";
    } else {
        ASSERT_INSTALLED(prefix);
        root = prefix;
    }
    StartDisplayAndService(root);
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(
        m_client.Start((root / kFolder).string(), m_service.Port(), m_display.Name(), &error))
        << error;
    ExpectHomePage(m_client.Automation(), "installed-" + GetParam() + "-homepage.png");
}

INSTANTIATE_TEST_SUITE_P(Installs, InstalledClientFrom, ::testing::Values("cmake_install", "deb"),
                         [](const auto& info) { return info.param; });

TEST_F(InstalledClient, StartedThroughItsLauncherFindsItsFolderAndLeavesItAlone) {
    ASSERT_INSTALLED(installed);
    // A copy elsewhere (the links are relative), with the configuration naming this test's
    // service. Linked files, except the configuration, which is written anew.
    TempFolder scratch("tessaly-moved");
    const fs::path prefix = scratch.Path() / "prefix";
    fs::copy(installed, prefix,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                 fs::copy_options::create_hard_links);
    StartDisplayAndService(prefix);
    if (HasFatalFailure()) return;
    const fs::path config = prefix / kFolder / "TessalyConfig.xml";
    std::string text = ReadFile(config);
    text = std::regex_replace(text, std::regex("VersionMode=\"[^\"]*\""), "VersionMode=\"debug\"");
    text = std::regex_replace(text, std::regex("DebugAddress=\"[^\"]*\""),
                              "DebugAddress=\"127.0.0.1\"");
    text = std::regex_replace(text, std::regex("DebugPort=\"[^\"]*\""),
                              "DebugPort=\"" + std::to_string(m_service.Port()) + "\"");
    fs::remove(config);
    std::ofstream(config, std::ios::binary) << text;
    const std::map<std::string, std::string> before = Listing(prefix / kFolder, true);

    // As from a menu: no TESSALY_HOME, so the folder comes from the launcher's target.
    const fs::path home = scratch.Path() / "user";
    for (const char* folder : {"data", "cache", "config"}) fs::create_directories(home / folder);
    const std::string socket = (home / "automation.sock").string();
    m_console = (home / "console.txt").string();
    std::string error;
    ASSERT_TRUE(m_process.Start({(prefix / "bin/tessaly").string()},
                                {{"DISPLAY", m_display.Name()},
                                 {"QT_QPA_PLATFORM", "xcb"},
                                 {"TESSALY_HOME", ""},
                                 {"TESSALY_AUTOMATION", socket},
                                 {"XDG_DATA_HOME", (home / "data").string()},
                                 {"XDG_CACHE_HOME", (home / "cache").string()},
                                 {"XDG_CONFIG_HOME", (home / "config").string()},
                                 {"XDG_RUNTIME_DIR", home.string()},
                                 {"WAYLAND_DISPLAY", ""}},
                                m_console, &error))
        << error;
    ASSERT_TRUE(m_ui.Connect(socket, 30000, &error)) << error;
    ExpectHomePage(m_ui, "installed-launcher-homepage.png");
    if (HasFatalFailure()) return;
    // The member's database is a copy of the installed template.
    EXPECT_TRUE(fs::is_regular_file(home / "data/TessalyEducation/tscaches/data/localdata.db"));

    m_ui.Close();
    m_process.Stop();
    // Read-only at run time: nothing added, changed or removed.
    EXPECT_EQ(Listing(prefix / kFolder, true), before);
}

}  // namespace
}  // namespace ts::e2e
