// A fresh per-user folder set for one test: XDG_DATA_HOME, XDG_CACHE_HOME and
// XDG_CONFIG_HOME point below a new temporary folder, removed again afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ts::test {

// The constructor sets the variables for the whole process, so any folder helper called while an
// instance lives resolves below its root. Copying is deleted so the folder is removed only once.
class TempHome {
  public:
    TempHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessaly-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates a folder with a unique name.
        m_root = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_root + "/cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
    }
    ~TempHome() {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Root() const { return m_root; }

  private:
    std::string m_root;
};

// Reads the bytes unchanged; a missing file gives an empty string.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates any existing content before writing.
inline void WriteWholeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

}  // namespace ts::test
