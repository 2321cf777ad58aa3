/*
 * Keeps a bounded, mutex-guarded queue of request entries, each stamped with a rising sequence
 * number. ToJson returns the entries after a given number, for readers that poll with the last
 * number they saw.
 */
#include "requestlog.h"

namespace demo {

std::int64_t RequestLog::Add(RequestLogEntry entry) {
    std::lock_guard lock(mutex_);
    entry.seq = nextSeq_++;
    entries_.push_back(std::move(entry));
    while (entries_.size() > capacity_) entries_.pop_front();
    return entries_.back().seq;
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    // nextSeq_ is not reset, so numbers keep rising and a reader's since value stays meaningful
    // after a clear.
    entries_.clear();
}

std::int64_t RequestLog::LastSeq() const {
    std::lock_guard lock(mutex_);
    return nextSeq_ - 1;
}

Json::Value RequestLog::ToJson(std::int64_t since, const std::string& interfaceName,
                               const std::string& pathPrefix) const {
    std::lock_guard lock(mutex_);
    Json::Value list(Json::arrayValue);
    for (const RequestLogEntry& e : entries_) {
        if (e.seq <= since) continue;
        if (!interfaceName.empty() && e.interfaceName != interfaceName) continue;
        if (!pathPrefix.empty() && e.path.rfind(pathPrefix, 0) != 0) continue;
        Json::Value item;
        item["seq"] = Json::Int64(e.seq);
        item["time"] = Json::Int64(e.timeMs);
        item["method"] = e.method;
        item["path"] = e.path;
        item["interface"] = e.interfaceName;
        item["query"] = e.query;
        item["deviceId"] = e.deviceId;
        item["range"] = e.range;
        item["status"] = e.status;
        item["faults"] = e.faults;
        Json::Value fields(Json::objectValue);
        for (const auto& [name, value] : e.fields) fields[name] = value;
        item["fields"] = fields;
        Json::Value files(Json::arrayValue);
        for (const auto& [name, size] : e.files) {
            Json::Value file;
            file["name"] = name;
            file["size"] = Json::Int64(size);
            files.append(file);
        }
        item["files"] = files;
        list.append(item);
    }
    Json::Value reply;
    reply["requests"] = list;
    // last is the newest number overall, not just among the filtered entries, so a reader can pass
    // it back as since.
    reply["last"] = Json::Int64(nextSeq_ - 1);
    return reply;
}

}  // namespace demo
