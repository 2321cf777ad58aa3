// Throughput of the core helpers on the request path: the per-line log append, URL
// encoding, size texts and the stored machine identifier. Per-user folders go to a
// temporary folder, never the real home.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/deviceid.h"
#include "core/encoding.h"
#include "core/format.h"
#include "core/log.h"

namespace {

// Appends the same fixed line on every iteration, so each item is one log write.
void BM_WriteLog(benchmark::State& state) {
    const std::string text = "interface:getCourseList&memberId=1001&page=1&pageSize=20";
    for (auto _ : state) {
        ts::WriteLog(text, "httpmgr/tsurlmgr", "ts::UrlMgr::ExecAccess", 117);
    }
    state.SetItemsProcessed(state.iterations());
}
// Registers a one-thread and a two-thread run; wall time rather than per-thread CPU time makes the
// two-thread items per second comparable with the single thread.
BENCHMARK(BM_WriteLog)->Threads(1)->Threads(2)->UseRealTime();

void BM_UrlEncode(benchmark::State& state, std::string url) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ts::UrlEncode(url));
    }
    // Bytes are counted from the input URL's length, not from the encoded output.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(url.size()));
}
BENCHMARK_CAPTURE(BM_UrlEncode, ascii,
                  std::string("http://127.0.0.1:18780/tessaly/api?getCourseList&memberId=1001"
                              "&page=1&channel=PC&deviceId=0123456789abcdef0123456789abcdef"));
// Most of these query values are multi-byte UTF-8 characters, each of which the encoder must
// expand.
BENCHMARK_CAPTURE(BM_UrlEncode, chinese,
                  std::string("http://127.0.0.1:18780/tessaly/api?addQuestion&title=如何理解"
                              "会计准则中的收入确认原则&content=请老师讲解一下第三章的例题"));

void BM_FormatSize(benchmark::State& state) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ts::FormatSize(bytes));
        // The mask keeps the value below 2^40; from 0 it runs 7919, then 253408, then 7863567,
        // growing roughly 31 times a step until it wraps.
        bytes = (bytes * 31 + 7919) & ((std::int64_t(1) << 40) - 1);  // spread over all units
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatSize);

void BM_GetMachineIdStored(benchmark::State& state) {
    ts::GetMachineId();  // computes and stores once
    for (auto _ : state) {
        benchmark::DoNotOptimize(ts::GetMachineId());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetMachineIdStored);

}  // namespace

int main(int argc, char** argv) {
    // mkdtemp overwrites the trailing XXXXXX in place, so the string must be writable, which
    // data() gives since C++17.
    std::string root = (std::filesystem::temp_directory_path() / "tessaly-bench-XXXXXX").string();
    if (mkdtemp(root.data()) == nullptr) {
        return 1;
    }
    // Set before any benchmark runs, so every folder taken from these variables lies under the
    // temporary root.
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing; the exit code stays 0.
    std::filesystem::remove_all(root, error);
    return 0;
}
