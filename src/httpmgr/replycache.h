// ReplyCache: the replies of read-only page requests, kept per member so that a page the
// member has seen can be shown again while the service cannot be reached. The request layer
// keeps every reply of such an interface and asks for one when a request found no service.
// Sign-in, secrets and interfaces that send something are never kept. Every store operation
// runs on the cache's own thread, in the order asked: keeping never holds the caller up, and a
// reply asked for after it was kept is found.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "httpmgr/replystore.h"

namespace ts {

class ReplyCache {
  public:
    // Opens the store of a member (null when it cannot be opened).
    using OpenStore = std::function<std::unique_ptr<ReplyStore>(const std::string& memberId)>;
    // Milliseconds since 1970.
    using Now = std::function<std::int64_t()>;

    explicit ReplyCache(OpenStore open, Now now = {});
    // Finishes what was asked, then closes the store.
    ~ReplyCache();
    ReplyCache(const ReplyCache&) = delete;
    ReplyCache& operator=(const ReplyCache&) = delete;

    // Whether the replies of the named interface may be kept: a GET of the catalogue that only
    // reads what a page shows and carries no secret.
    static bool IsKept(const std::string& interfaceName);
    // The key of a request: the interface and its query, which names neither the device nor
    // the channel (the URL adds those after the query).
    static std::string KeyOf(const std::string& interfaceName, const std::string& query);

    // Keeps a reply of the member (queued; nothing for an empty member or key).
    void Keep(const std::string& memberId, const std::string& key, const std::string& text);
    // The member's reply under `key` (waits for what was asked before).
    std::optional<StoredReply> Read(const std::string& memberId, const std::string& key);
    // Bytes the member's replies take; drops them all.
    std::int64_t SizeOf(const std::string& memberId);
    void Clear(const std::string& memberId);
    // Waits until everything asked so far is done.
    void Flush();

    // The instance the request layer uses; null when none is installed (nothing is kept).
    static void SetInstance(ReplyCache* instance);
    static ReplyCache* Find();

  private:
    using Job = std::function<void()>;
    void Post(Job job);
    // Runs `job` on the cache's thread and waits for it.
    void Run(const Job& job);
    void Work();
    // On the cache's thread: the member's store, opened when another member's was open.
    ReplyStore* StoreOf(const std::string& memberId);

    OpenStore m_open;
    Now m_now;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    // Used on the cache's thread only.
    std::string m_member;
    std::unique_ptr<ReplyStore> m_store;
    std::thread m_worker;
};

}  // namespace ts
