// Counts the requests of one operation that found no service: made on the calling thread while
// the count lives (requests of workers, of the probe or of other threads never count here).
// Counts nest: an inner operation's failures are its outer operation's failures too.
#pragma once

namespace ts {

class RequestFailureCount {
  public:
    RequestFailureCount();   // the calling thread's requests count here from now on
    ~RequestFailureCount();  // ... and in the outer count again, which gets this one's too
    RequestFailureCount(const RequestFailureCount&) = delete;
    RequestFailureCount& operator=(const RequestFailureCount&) = delete;

    int GetUnreachable() const { return m_unreachable; }

    // The request layer: a request of the calling thread found no service.
    static void CountUnreachable();

  private:
    RequestFailureCount* m_outer;
    int m_unreachable = 0;
};

}  // namespace ts
