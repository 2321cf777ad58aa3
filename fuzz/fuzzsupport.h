// What the fuzz targets share: private per-user folders, and a check that turns a broken
// property into a crash libFuzzer keeps the input of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ts::fuzz {

// Points XDG_DATA_HOME and XDG_CONFIG_HOME at a new scratch folder (removed at exit) and
// returns it, ending with "/". XDG_CACHE_HOME becomes /dev/null: the log then fails to open
// on every line, instead of growing by a line per rejected input for millions of runs.
std::string UseScratchHome();

// Writes `content` to `path` (replacing it); aborts when that fails.
void WriteFile(const std::string& path, const std::string& content);

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

[[noreturn]] void Fail(const char* file, int line, const char* what);

}  // namespace ts::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::ts::fuzz::Fail(__FILE__, __LINE__, #condition))
