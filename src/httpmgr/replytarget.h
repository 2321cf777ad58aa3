// A reference to any reply record, with its type, so that one request entry point serves
// every interface while the reader still checks it fills the record it was written for.
#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace ts {

class ReplyTarget {
  public:
    // Not for ReplyTarget itself, which copies as usual instead of being wrapped.
    template <class Record>
    requires(!std::is_same_v<std::remove_cv_t<Record>, ReplyTarget>)
        ReplyTarget(Record& record)  // NOLINT: converts implicitly at every call site by design
        : m_type(typeid(Record)), m_record(&record) {}

    std::type_index Type() const { return m_type; }
    void* Get() const { return m_record; }

  private:
    std::type_index m_type;
    void* m_record;
};

}  // namespace ts
