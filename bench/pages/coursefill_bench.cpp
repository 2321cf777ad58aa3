// Filling the course pages from a 1,000-item reply, against fetching and reading the same
// reply alone: the subject list (getNetCourseList) and the video tiles (getNetCourse), each
// through the course section as the main window runs it, in a shown window, until the new
// rows have been laid out and painted and the old ones deleted. Wall-clock time: the loopback
// server runs on its own thread while the UI thread waits, as with the real service.
//
//   tessaly_pages_coursefill_bench [Google Benchmark options]
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "coursepagesetting.h"
#include "httpmgr/homepagedatamgr.h"
#include "pages/course/coursevideoui.h"
#include "pages/course/subjectlistui.h"
#include "pages/pagecontrols.h"

namespace {

using Clock = std::chrono::steady_clock;
ts::bench::CoursePageSetting* g_setting = nullptr;
int g_items = ts::bench::kDefaultItems;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::size_t CourseCount(const ts::NetCourseListReply& reply) {
    std::size_t count = 0;
    for (const auto& group : reply.groups) {
        count += group.size();
    }
    return count;
}

// Processor time of the calling thread: on a shared machine a frame's wall time also holds the
// time other processes had the processor.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void ReportMemory(benchmark::State& state) {
    state.counters["VmHWM_MB"] = static_cast<double>(ts::bench::StatusKb("VmHWM")) / 1024.0;
}

// (a) for the subject list: the request and the reading into its record.
void BM_FetchCourseList(benchmark::State& state) {
    for (auto _ : state) {
        ts::NetCourseListReply reply;
        ts::HomePageDataMgr::Instance().getNetCourseList(ts::bench::kTwoLevelId, reply);
        if (CourseCount(reply) != static_cast<std::size_t>(g_items)) {
            state.SkipWithError("the course list reply was not read whole");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
    ReportMemory(state);
}
BENCHMARK(BM_FetchCourseList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// (a) for the tiles.
void BM_FetchVideos(benchmark::State& state) {
    for (auto _ : state) {
        ts::NetCourseReply reply;
        ts::HomePageDataMgr::Instance().getNetCourse(ts::bench::kSubjectId, "", reply);
        if (reply.netCourseList.size() != static_cast<std::size_t>(g_items)) {
            state.SkipWithError("the video reply was not read whole");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
    ReportMemory(state);
}
BENCHMARK(BM_FetchVideos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// One page fill as the user waits for it: `show` runs the section (request, reading, emptying
// and filling the list), then the event loop runs until the first new row has its widget (rows
// get widgets when the layout finds them in view), has been painted and the old rows are
// deleted. "section_ms" and "settle_ms" split each iteration in these two; "realised" is the
// number of rows with widgets at the end.
template <class List>
void RunFill(benchmark::State& state, const char* listName, const char* kind,
             const std::function<void()>& show) {
    ts::CPaintManagerUI& pm = g_setting->Window().GetPaintManager();
    // Untimed first fill: every timed one empties a full list, as a refill does.
    show();
    double section = 0;
    double settle = 0;
    int realised = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        show();
        const auto shown = Clock::now();
        auto* list = ts::FindControlAs<List>(pm, listName, kind);
        if (list == nullptr || list->GetRowCount() != g_items) {
            state.SkipWithError("the list does not hold one row per item");
            break;
        }
        ts::CControlUI* first = list->GetItemAt(0);
        if (!ts::bench::SettleUntilDone([first] { return first->HasWidget(); })) {
            state.SkipWithError("the rows were not realised: the list is not shown");
            break;
        }
        ts::bench::PaintProbe probe(first->GetWidget());
        if (!ts::bench::SettleUntil(probe.Painted())) {
            state.SkipWithError("the first row was never painted");
            break;
        }
        const auto settled = Clock::now();
        section += Ms(shown - start);
        settle += Ms(settled - shown);
        realised = list->GetRealisedCount();
    }
    if (g_setting->Host().expiredChecks != 0) {
        state.SkipWithError("a reply was taken for an expired sign-in");
    }
    state.counters["section_ms"] = benchmark::Counter(section, benchmark::Counter::kAvgIterations);
    state.counters["settle_ms"] = benchmark::Counter(settle, benchmark::Counter::kAvgIterations);
    state.counters["realised"] = realised;
    state.SetItemsProcessed(state.iterations() * g_items);
    ReportMemory(state);
}

// (b) the subject list of a two-level classification.
void BM_FillSubjectList(benchmark::State& state) {
    RunFill<ts::SubjectListUI>(state, "cbcCourseInfoInMainContent", "CourseInfoInMainContent", [] {
        ts::SectionOperation op;
        op.strArg1 = ts::bench::kOneLevelId;
        op.strArg2 = ts::bench::kTwoLevelId;
        g_setting->Courses().ShowContent(op);
    });
}
BENCHMARK(BM_FillSubjectList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// (c) the video tiles of one subject.
void BM_FillVideoTiles(benchmark::State& state) {
    ts::SectionOperation op;
    op.strArg1 = ts::bench::kOneLevelId;
    op.anyArg1 = g_setting->Subject().Clone();
    const long prefetchedBefore = g_setting->Host().prefetched;
    RunFill<ts::CourseVideoUI>(state, "cbcCourseVideo", "CourseVideo",
                               [&] { g_setting->Courses().ShowVideos(op); });
    // Every tile asks for its picture once per fill (the untimed one included).
    if (g_setting->Host().prefetched - prefetchedBefore !=
        static_cast<long>(state.iterations() + 1) * g_items) {
        state.SkipWithError("not every tile asked for its picture");
    }
}
BENCHMARK(BM_FillVideoTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Scrolling the shown tiles from top to bottom by wheel, one notch (120) at a time, each step
// until its frame is painted: "longest_frame_ms" is the slowest step (goal: under 16 ms),
// "frame_ms" the mean, "slow_frames" how many took 16 ms or more, "longest_frame_cpu_ms" the
// most processor time one step took on the UI thread. Follows the tile fill, so the
// tile page is on show with its tiles.
void BM_WheelThroughTiles(benchmark::State& state) {
    ts::CPaintManagerUI& pm = g_setting->Window().GetPaintManager();
    auto* tiles = ts::FindControlAs<ts::CourseVideoUI>(pm, "cbcCourseVideo", "CourseVideo");
    if (tiles == nullptr || tiles->GetRowCount() != g_items) {
        state.SkipWithError("the tiles are not on show");
        return;
    }
    double longest = 0;
    double total = 0;
    long frames = 0;
    long slow = 0;
    double longestCpu = 0;
    for (auto _ : state) {
        tiles->SetScrollPos(ts::SIZE{0, 0});
        ts::bench::SettleUntilDone([] { return true; });
        const int range = static_cast<int>(tiles->GetScrollRange().cy);
        if (range <= 0) {
            state.SkipWithError("the tiles do not scroll");
            break;
        }
        for (int step = 0; step < 100000 && tiles->GetScrollPos().cy < range; ++step) {
            const double cpuBefore = ThreadCpuMs();
            const double ms = ts::bench::WheelFrameMs(tiles->GetWidget());
            longestCpu = std::max(longestCpu, ThreadCpuMs() - cpuBefore);
            longest = std::max(longest, ms);
            total += ms;
            slow += ms >= 16.0 ? 1 : 0;
            ++frames;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frame_ms"] = frames > 0 ? total / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["slow_frames"] = static_cast<double>(slow);
    state.counters["longest_frame_cpu_ms"] = longestCpu;
    ReportMemory(state);
}
BENCHMARK(BM_WheelThroughTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The console output, then each fill against its fetch: medians when repeated.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, like the default reporter's "auto".
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median) {
                m_ms[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        PrintRatio("subject list (b)/(a)", "BM_FillSubjectList", "BM_FetchCourseList");
        PrintRatio("video tiles  (c)/(a)", "BM_FillVideoTiles", "BM_FetchVideos");
    }

  private:
    void PrintRatio(const char* label, const std::string& fill, const std::string& fetch) {
        const auto f = m_ms.find(fill);
        const auto a = m_ms.find(fetch);
        if (f != m_ms.end() && a != m_ms.end() && a->second > 0) {
            std::printf("%s: %.1f ms / %.1f ms = %.2f (goal: within 3)\n", label, f->second,
                        a->second, f->second / a->second);
        }
    }

    std::map<std::string, double> m_ms;
};

// Takes "--items=N" (entries per reply, default 1,000) out of the arguments.
bool TakeItemsOption(int& argc, char** argv) {
    constexpr const char* kOption = "--items=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(kOption, 0) == 0) {
            g_items = std::atoi(arg.c_str() + std::strlen(kOption));
            if (g_items < 1) {
                return false;
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!TakeItemsOption(argc, argv)) {
        std::fprintf(stderr, "--items needs a count of at least 1\n");
        return 2;
    }
    ts::bench::CoursePageSetting setting(argc, argv, TESSALY_BENCH_INSTALL, g_items);
    if (!setting.Ready()) {
        std::fprintf(stderr, "setting: %s\n", setting.Error().c_str());
        return 1;
    }
    g_setting = &setting;
    std::printf("%d entries per reply; window shown, lists empty: VmHWM %.1f MB\n", g_items,
                static_cast<double>(ts::bench::StatusKb("VmHWM")) / 1024.0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "after the runs (both lists filled, the tiles shown): VmHWM %.1f MB, VmRSS %.1f MB\n",
        static_cast<double>(ts::bench::StatusKb("VmHWM")) / 1024.0,
        static_cast<double>(ts::bench::StatusKb("VmRSS")) / 1024.0);
    benchmark::Shutdown();
    g_setting = nullptr;
    return 0;
}
