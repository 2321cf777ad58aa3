// Marks where data passes from one thread to another through Qt's event queue. Qt orders
// that queue inside its own libraries, where ThreadSanitizer cannot see it; in a
// ThreadSanitizer build these marks tell it, in any other build they are nothing.
// An event made on another thread is handed over before it is posted; whatever reads an
// event on the UI thread first (its receiver, and every event filter on the application)
// takes it over before touching it.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define TS_MARK_HANDOVERS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TS_MARK_HANDOVERS 1
#endif
#endif

#ifdef TS_MARK_HANDOVERS
#include <sanitizer/tsan_interface.h>
#endif

namespace ts {

// What this thread wrote so far happens before what a thread does after TakeOver(key).
inline void HandOver([[maybe_unused]] const void* key) {
#ifdef TS_MARK_HANDOVERS
    __tsan_release(const_cast<void*>(key));
#endif
}

inline void TakeOver([[maybe_unused]] const void* key) {
#ifdef TS_MARK_HANDOVERS
    __tsan_acquire(const_cast<void*>(key));
#endif
}

}  // namespace ts
