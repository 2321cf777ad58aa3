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
    }
}

void RequestFailureCount::CountUnreachable() {
    if (t_current != nullptr) {
        ++t_current->m_unreachable;
    }
}

}  // namespace ts
