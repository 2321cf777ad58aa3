/*
 * Gives every fuzz target one scratch home, created on first use and removed at exit, a file
 * writer that aborts on failure, and the abort FUZZ_CHECK calls. The root is a function-local
 * static, so later calls return the same folder and set the environment only once.
 */
#include "fuzzsupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace ts::fuzz {

namespace {

std::string& ScratchRoot() {
    static std::string root;
    return root;
}

void RemoveScratch() {
    std::error_code error;
    std::filesystem::remove_all(ScratchRoot(), error);
}

}  // namespace

std::string UseScratchHome() {
    std::string& root = ScratchRoot();
    if (root.empty()) {
        // In memory where possible: the list files are written with an fsync on every run.
        const std::filesystem::path base =
            access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tessaly-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            Fail(__FILE__, __LINE__, "mkdtemp");
        }
        // The trailing "/" lets callers append file names directly.
        root = pattern + "/";
        // Registered after root is set, so RemoveScratch always has a path to delete.
        std::atexit(RemoveScratch);
        setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", "/dev/null", 1);
    }
    return root;
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    // Checked after close, so a failure while flushing the last bytes also aborts.
    if (!out) {
        Fail(__FILE__, __LINE__, ("cannot write " + path).c_str());
    }
}

void Fail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    // abort crashes the run, so libFuzzer saves the input that broke the property.
    std::abort();
}

}  // namespace ts::fuzz
