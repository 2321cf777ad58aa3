// Where the replies of one member's page requests are kept between runs (a database file of
// the member in the client, a map in tests). Bounded: storing beyond the bound drops the
// replies used least recently first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ts {

// What one member's kept replies may take at most (a month of daily use takes far less; see
// bench/httpmgr/replycache_bench.cpp).
constexpr std::int64_t kReplyStoreBoundBytes = 30LL * 1024 * 1024;

struct StoredReply {
    std::string text;
    std::int64_t receivedMs = 0;  // when the service sent it (milliseconds since 1970)
};

class ReplyStore {
  public:
    virtual ~ReplyStore() = default;
    // Keeps (or replaces) the reply under `key`, used at `receivedMs`; then drops the least
    // recently used replies until the whole fits the bound again.
    virtual bool Put(const std::string& key, const std::string& text, std::int64_t receivedMs) = 0;
    // The reply under `key`, marked as used at `usedMs`; nothing when none is kept.
    virtual std::optional<StoredReply> Get(const std::string& key, std::int64_t usedMs) = 0;
    // Bytes the kept replies take (keys and texts).
    virtual std::int64_t Size() = 0;
    virtual bool Clear() = 0;
};

}  // namespace ts
