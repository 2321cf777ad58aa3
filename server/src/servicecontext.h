// What an interface handler may use: the database, the settings, the sign-in books, the
// upload store, the service's own address and the console.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace demo {

class Database;
class RuntimeSettings;
class SessionBook;
class CodeBook;
class QrBook;
class UploadStore;

struct ServiceContext {
    Database& db;
    RuntimeSettings& settings;
    SessionBook& sessions;
    CodeBook& codes;
    QrBook& qr;
    UploadStore& uploads;
    std::string baseUrl;                          // "http://127.0.0.1:PORT"
    std::function<void(const std::string&)> say;  // one line on standard output

    static std::int64_t NowMs();
    static std::string NowText();  // "YYYY-MM-DD HH:MM", local time
};

}  // namespace demo
