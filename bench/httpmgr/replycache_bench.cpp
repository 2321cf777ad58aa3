// What a month of daily use keeps in one member's reply cache. The replies are the demo
// service's own (asked once from a running service, e.g. `scripts/run` or
// `build/server/tessaly-demo-service`), so their sizes are real; the month is a model of a
// learner's day (below), each page a new key, the start-up pages replaced every day. The
// replies go through the member's database file with the real bound, and the program prints
// the bytes kept, the file's size and the time a reply takes to keep.
//
//   build/bench/httpmgr/tessaly_replycache_bench [http://127.0.0.1:18780/tessaly/api]
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "httpmgr/httpmgr.h"
#include "httpmgr/replycache.h"
#include "sqlite3/replycachedb.h"

namespace {

struct Sample {
    const char* request;  // interface and query, as the service takes it
    int newPerDay;        // pages of this kind first seen each day (0: the same page again)
};

// A learner's day: the client starts (the four start-up replies, the same keys every day),
// two course lists and three courses with the videos of each, one paper with its ten
// questions, and the Q&A: two list pages and five questions with their answers.
const std::vector<Sample> kDay = {
    {"getAllCourseClass", 0},
    {"getCourseClassify&courseClassLevel=1", 0},
    {"getHomePageData&version=1.0.0", 0},
    {"getFirstCycleImg", 0},
    {"getNetCourseList&courseClassifyId=10101", 2},
    {"getNetCourse&netCourseListId=2001&memberId=10001", 3},
    {"getNetCourseInfo&netCourseId=200101&memberId=10001&flag=false", 9},
    {"getPaperList&courseClassId=10101", 1},
    {"getPaperCatalog&paperListId=501&memberId=10001", 1},
    {"doQuestionPower&memberId=10001&paperId=501&paperCatalogId=625", 1},
    {"getPaperQuestion&paperCatalogId=625&flag=0&paperListId=501&memberId=10001", 1},
    {"getQuestionInfo&id=62501&memberId=10001&isContinue=false", 10},
    {"getNetProblemClass&courseClassId=101", 1},
    {"getNetProblemList&courseClassId=10101&pageNum=1&pageSize=10&flag=1", 2},
    {"getNetProblemInfo&netProblemId=9001", 5},
    {"getNetAnswerList&netProblemId=9001", 5},
};

constexpr int kDays = 30;

}  // namespace

int main(int argc, char** argv) {
    const std::string service = argc > 1 ? argv[1] : "http://127.0.0.1:18780/tessaly/api";
    ts::HTTPMgr::SetRequestLimits({5, 1, 5});
    std::vector<std::string> replies;
    std::size_t dayBytes = 0;
    for (const Sample& sample : kDay) {
        std::string reply =
            ts::HTTPMgr::Get(service + "?" + sample.request + "&channel=PC&deviceId=bench");
        if (reply.empty()) {
            std::fprintf(stderr, "no reply from %s for %s\n", service.c_str(), sample.request);
            return 1;
        }
        std::printf("%6zu B  %s\n", reply.size(), sample.request);
        dayBytes += reply.size() * static_cast<std::size_t>(sample.newPerDay);
        replies.push_back(std::move(reply));
    }

    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tessaly-replycache-bench-" + std::to_string(getpid()));
    const std::string path = ts::ReplyCacheDb::PathOf(folder.string(), "10001");
    auto db = ts::ReplyCacheDb::Open(path);
    if (!db) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 1;
    }
    std::int64_t now = 1'765'000'000'000;
    int puts = 0;
    std::chrono::nanoseconds putTime{0};
    for (int day = 0; day < kDays; ++day) {
        for (std::size_t i = 0; i < kDay.size(); ++i) {
            const int pages = kDay[i].newPerDay == 0 ? 1 : kDay[i].newPerDay;
            for (int page = 0; page < pages; ++page) {
                const std::string key = kDay[i].newPerDay == 0
                                            ? std::string(kDay[i].request)
                                            : std::string(kDay[i].request) + "#" +
                                                  std::to_string(day) + "." + std::to_string(page);
                const auto start = std::chrono::steady_clock::now();
                db->Put(key, replies[i], now += 1000);
                putTime += std::chrono::steady_clock::now() - start;
                ++puts;
            }
        }
    }
    const std::int64_t kept = db->Size();
    db.reset();
    struct stat info {};
    stat(path.c_str(), &info);
    std::printf("\nnew pages a day: %zu KB of replies\n", dayBytes / 1024);
    std::printf(
        "after %d days: %lld KB kept (bound %lld KB), file %lld KB, %d replies kept "
        "at %.2f ms each\n",
        kDays, static_cast<long long>(kept / 1024),
        static_cast<long long>(ts::kReplyStoreBoundBytes / 1024),
        static_cast<long long>(info.st_size / 1024), puts,
        std::chrono::duration<double, std::milli>(putTime).count() / puts);
    std::filesystem::remove_all(folder);
    return 0;
}
