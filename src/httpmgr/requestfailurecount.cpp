/*
 * Keeps a chain of nested counts for each thread. A constructor makes itself the thread's current
 * count, and the destructor makes the outer one current again and adds its totals to it. The
 * static counters change only the calling thread's innermost count and do nothing when there is
 * none.
 */
#include "httpmgr/requestfailurecount.h"

namespace ts {

namespace {

thread_local RequestFailureCount* t_current = nullptr;

}  // namespace

RequestFailureCount::RequestFailureCount() : m_outer(t_current) {
    t_current = this;
}

RequestFailureCount::~RequestFailureCount() {
    t_current = m_outer;
    if (m_outer != nullptr) {
        m_outer->m_unreachable += m_unreachable;
        m_outer->AddCached(m_cached, m_oldestCachedMs);
    }
}

void RequestFailureCount::AddCached(int count, std::int64_t oldestMs) {
    if (count <= 0) return;
    m_cached += count;
    m_oldestCachedMs = Oldest(m_oldestCachedMs, oldestMs);
}

void RequestFailureCount::CountUnreachable() {
    if (t_current != nullptr) {
        ++t_current->m_unreachable;
    }
}

void RequestFailureCount::CountCachedAnswer(std::int64_t receivedMs) {
    if (t_current == nullptr) return;
    // The request was already counted as unreachable, so that count moves over to the cached
    // answers, and it never drops below zero.
    if (t_current->m_unreachable > 0) --t_current->m_unreachable;
    t_current->AddCached(1, receivedMs);
}

}  // namespace ts
