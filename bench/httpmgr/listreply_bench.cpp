// Reading a 10,000-item course list reply into its record: parse and read together (what a
// page pays per request), the reading alone, and the JSON parse alone for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "httpmgr/courserecords.h"
#include "httpmgr/interfacecatalogue.h"
#include "httpmgr/tsjsonmgr.h"
#include "httpmgr/tsurlmgr.h"

namespace {

constexpr int kItems = 10000;

// Builds the reply as one JSON string. Commas go only between items, isCollect and download
// alternate by item parity, and state cycles 0, 1, 2.
std::string MakeReply() {
    std::string reply = "{\"netCourseList\":[";
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0) {
            reply += ',';
        }
        reply += "{\"id\":\"v" + n + "\",\"netCourseName\":\"第" + n +
                 "讲 函数的极限与连续\",\"catalogId\":\"c" + n + "\",\"isCollect\":\"" +
                 (i % 2 ? "1" : "") + "\",\"litimg\":\"http://127.0.0.1:8080/img/" + n +
                 ".png\",\"state\":" + std::to_string(i % 3) +
                 ",\"teacher\":\"张老师\",\"netCourseOrder\":" + n +
                 ",\"playUrl\":\"http://127.0.0.1:8080/video/" + n +
                 ".mp4\",\"look\":true,\"download\":" + (i % 2 ? "true" : "false") + "}";
    }
    reply += "],\"status\":\"0\"}";
    return reply;
}

// Built on the first call, which happens inside the first timed iteration; every later call
// returns the same string.
const std::string& Reply() {
    static const std::string reply = MakeReply();
    return reply;
}

// Times the whole path: the JSON parse plus reading into the record. A reply read short skips the
// benchmark with an error instead of timing it.
void BM_ParseParamCourseList(benchmark::State& state) {
    for (auto _ : state) {
        ts::NetCourseReply record;
        ts::UrlMgr::ParseParam("getNetCourse", record, Reply());
        if (record.netCourseList.size() != kItems) {
            state.SkipWithError("reply not read whole");
        }
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    // Bytes per iteration are the reply's length, so the report also shows a parse throughput.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Reply().size()));
}
BENCHMARK(BM_ParseParamCourseList)->Unit(benchmark::kMillisecond);

void BM_ReadParsedCourseList(benchmark::State& state) {
    // The tree is parsed once, outside the loop, so only the reader is timed. Every iteration
    // reads the same root into a fresh record.
    Json::Value root;
    ts::readJsonString(Reply(), root);
    const ts::InterfaceSpec* spec = ts::FindInterface("getNetCourse");
    for (auto _ : state) {
        ts::NetCourseReply record;
        spec->reader.Read(root, record);
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ReadParsedCourseList)->Unit(benchmark::kMillisecond);

// Each iteration builds a new tree, so tree allocation is part of the measured parse.
void BM_JsonParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        Json::Value root;
        ts::readJsonString(Reply(), root);
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Nothing may land in the real home (a failed parse would log).
    std::string root = (std::filesystem::temp_directory_path() / "tessaly-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which needs the string's writable buffer, and creates
    // the folder. If it fails, the program exits before setting any variable.
    if (mkdtemp(root.data()) == nullptr) {
        return 1;
    }
    // Set before any benchmark runs, so any log written by the client lands in the temporary
    // folder, which is removed at the end.
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(root);
    return 0;
}
