// Counts the requests of one operation that found no service: made on the calling thread while
// the count lives (requests of workers, of the probe or of other threads never count here).
// Counts nest: an inner operation's failures are its outer operation's failures too. A request
// that found no service but was answered from the replies kept earlier counts apart, with the
// oldest time such a reply came.
#pragma once

#include <cstdint>

namespace ts {

class RequestFailureCount {
  public:
    RequestFailureCount();   // the calling thread's requests count here from now on
    ~RequestFailureCount();  // ... and in the outer count again, which gets this one's too
    RequestFailureCount(const RequestFailureCount&) = delete;
    RequestFailureCount& operator=(const RequestFailureCount&) = delete;

    int GetUnreachable() const { return m_unreachable; }
    int GetAnsweredFromCache() const { return m_cached; }
    // When the oldest reply answered from the cache came (ms since 1970); 0 without one.
    std::int64_t GetOldestCachedMs() const { return m_oldestCachedMs; }

    // The request layer: a request of the calling thread found no service.
    static void CountUnreachable();
    // ... and was then answered by a reply kept from `receivedMs`: it no longer counts as
    // unanswered.
    static void CountCachedAnswer(std::int64_t receivedMs);
    // The earlier of two such times, where 0 means none.
    static std::int64_t Oldest(std::int64_t a, std::int64_t b) {
        return a == 0 ? b : (b == 0 || a < b ? a : b);
    }

  private:
    RequestFailureCount* m_outer;
    int m_unreachable = 0;
    int m_cached = 0;
    std::int64_t m_oldestCachedMs = 0;

    void AddCached(int count, std::int64_t oldestMs);
};

}  // namespace ts
