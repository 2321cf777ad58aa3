/*
 * Keeps page replies per member in a ReplyStore, with every store call run on one worker thread in
 * the order posted. Keep and Clear queue a job and return at once. Read, SizeOf and Flush queue a
 * job and wait for it through Run. The worker opens a member's store on first use and closes it
 * when another member is named, so only one is open at a time. On destruction it finishes all
 * queued jobs before closing the store.
 */
#include "httpmgr/replycache.h"

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <string_view>

#include "httpmgr/interfacecatalogue.h"

namespace ts {

namespace {

std::atomic<ReplyCache*> g_replyCache{nullptr};

// The interfaces whose replies fill a page and change nothing at the service. Everything else
// (sign-in and codes, posting, collecting, answer logs, download rights and addresses, the
// version and notice checks) is never kept. doQuestionPower only asks whether the member may
// open a paper, and getPaperQuestion hands out a paper's questions: both are what opening a
// paper offline needs.
constexpr std::array<std::string_view, 29> kKeptInterfaces = {
    "getCourseClassify",
    "getAllCourseClass",
    "getHomePageData",
    "getFirstCycleImg",
    "getCycleImg",
    "getNetCourseList",
    "getNetCourse",
    "getNetCourseInfo",
    "getMyCourseClassify",
    "getMyCollectList",
    "videoPlayLogList",
    "getTopInform",
    "getMemberInfo",
    "getPaperList",
    "getMyPaper",
    "getPaperCatalog",
    "getPaperQuestion",
    "getQuestionInfo",
    "getErrorQuestionList",
    "doQuestionPower",
    "getNetProblemClass",
    "getNetProblemList",
    "getNetProblemInfo",
    "getNetAnswerList",
    "getMyNetProblemCourseClass",
    "querySubTitle",
    "queryAttr",
    "getInformList",
    "getAdvisoryWay",
};

std::int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ReplyCache::ReplyCache(OpenStore open, Now now)
    : m_open(std::move(open)), m_now(now ? std::move(now) : Now(&SystemNowMs)) {
    m_worker = std::thread([this] { Work(); });
}

ReplyCache::~ReplyCache() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

// True only when the name is in kKeptInterfaces and the catalogue lists it as a Get; a listed name
// the catalogue lacks is not kept.
bool ReplyCache::IsKept(const std::string& interfaceName) {
    bool listed = false;
    for (std::string_view kept : kKeptInterfaces) {
        listed = listed || kept == interfaceName;
    }
    const InterfaceSpec* spec = listed ? FindInterface(interfaceName) : nullptr;
    return spec != nullptr && spec->method == HttpMethod::Get;
}

// Name and query are joined with "?": getNetCourse with id=5 becomes "getNetCourse?id=5", so
// queries that differ in any character are stored apart.
std::string ReplyCache::KeyOf(const std::string& interfaceName, const std::string& query) {
    return interfaceName + "?" + query;
}

void ReplyCache::Post(Job job) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

void ReplyCache::Run(const Job& job) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    // The job and the promise are captured by reference, which holds because Run waits for the job
    // before returning. Run must not be called from within a job, since the worker would then wait
    // on itself.
    Post([&] {
        job();
        done.set_value();
    });
    finished.wait();
}

void ReplyCache::Work() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) break;  // stopping, and everything asked is done
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
    // The store closes on the worker thread, the only thread that touches it.
    m_store.reset();
}

ReplyStore* ReplyCache::StoreOf(const std::string& memberId) {
    if (memberId.empty()) return nullptr;
    // A change of member, or a store that failed to open, leads to a fresh open; the old store is
    // released before the new one opens.
    if (memberId != m_member || !m_store) {
        m_store.reset();  // one member's store open at a time
        m_member = memberId;
        m_store = m_open ? m_open(memberId) : nullptr;
    }
    return m_store.get();
}

void ReplyCache::Keep(const std::string& memberId, const std::string& key,
                      const std::string& text) {
    if (memberId.empty() || key.empty()) return;
    // The time is taken when Keep is called, not when the queued job runs.
    const std::int64_t received = m_now();
    Post([this, memberId, key, text, received] {
        if (ReplyStore* store = StoreOf(memberId)) store->Put(key, text, received);
    });
}

std::optional<StoredReply> ReplyCache::Read(const std::string& memberId, const std::string& key) {
    if (memberId.empty() || key.empty()) return std::nullopt;
    std::optional<StoredReply> found;
    const std::int64_t used = m_now();
    Run([&] {
        if (ReplyStore* store = StoreOf(memberId)) found = store->Get(key, used);
    });
    return found;
}

// An empty member, or no store, reports 0.
std::int64_t ReplyCache::SizeOf(const std::string& memberId) {
    std::int64_t size = 0;
    Run([&] {
        if (ReplyStore* store = StoreOf(memberId)) size = store->Size();
    });
    return size;
}

void ReplyCache::Clear(const std::string& memberId) {
    Post([this, memberId] {
        if (ReplyStore* store = StoreOf(memberId)) store->Clear();
    });
}

// The job does nothing, so Flush returns once every job posted before it has run.
void ReplyCache::Flush() {
    Run([] {});
}

// The release store pairs with Find's acquire, so a thread that sees the pointer also sees the
// fully built cache.
void ReplyCache::SetInstance(ReplyCache* instance) {
    g_replyCache.store(instance, std::memory_order_release);
}

ReplyCache* ReplyCache::Find() {
    return g_replyCache.load(std::memory_order_acquire);
}

}  // namespace ts
