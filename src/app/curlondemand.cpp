// The client's calls into libcurl, with the library opened by the program itself instead of
// by the dynamic loader before main: libcurl brings two dozen libraries of its own (TLS,
// Kerberos, LDAP, SSH, IDN, ...) whose loading and relocation took about a fifth of the
// start-up. The first call (curl_global_init, made when the request layer is set up) begins
// opening the library on a thread of its own and returns at once, so the loading runs beside
// the building of the window; every other call waits until the library is open.
//
// The executable is linked with --as-needed: these definitions satisfy every reference to
// libcurl, so the library is no dependency of the program (a build check guards that). When
// the library cannot be opened, handles are never made and every transfer fails.
#define CURL_DISABLE_TYPECHECK  // the real functions below, not the type-checking macros
#include <curl/curl.h>

#include <cstdarg>
#include <future>
#include <string>

#include "app/ondemandlibrary.h"
#include "core/log.h"

namespace {

// Every libcurl function the client calls.
#define TS_CURL_FUNCTIONS(X) \
    X(curl_global_init)      \
    X(curl_easy_init)        \
    X(curl_easy_setopt)      \
    X(curl_easy_perform)     \
    X(curl_easy_getinfo)     \
    X(curl_easy_cleanup)     \
    X(curl_slist_append)     \
    X(curl_slist_free_all)   \
    X(curl_mime_init)        \
    X(curl_mime_addpart)     \
    X(curl_mime_name)        \
    X(curl_mime_data)        \
    X(curl_mime_filedata)    \
    X(curl_mime_free)

TS_LIBRARY_TABLE(CurlApi, TS_CURL_FUNCTIONS);

// Opens the library and runs its global set-up; nullptr when that fails (logged).
const CurlApi* Open(long initFlags) {
    const CurlApi* api = ts::OpenLibraryTable<CurlApi>("libcurl.so.4");
    if (api == nullptr) return nullptr;
    if (api->curl_global_init(initFlags) != CURLE_OK) {
        TS_WRITE_LOG("libcurl's global set-up failed");
        return nullptr;
    }
    return api;
}

// The first call fixes the set-up flags and starts the opening; later calls share it.
std::shared_future<const CurlApi*> Opening(long initFlags) {
    static const std::shared_future<const CurlApi*> opening =
        std::async(std::launch::async, [initFlags] { return Open(initFlags); }).share();
    return opening;
}

const CurlApi* Api() {
    return Opening(CURL_GLOBAL_ALL).get();
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    Opening(flags);
    return CURLE_OK;
}

CURL* curl_easy_init() {
    const CurlApi* api = Api();
    return api != nullptr ? api->curl_easy_init() : nullptr;
}

// The value's type follows from the option's number range, as the library reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    const CurlApi* api = Api();
    if (api == nullptr) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = api->curl_easy_setopt(handle, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = api->curl_easy_setopt(handle, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        using AnyFunction = void (*)();
        result = api->curl_easy_setopt(handle, option, va_arg(args, AnyFunction));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = api->curl_easy_setopt(handle, option, va_arg(args, curl_off_t));
    } else {
        result = api->curl_easy_setopt(handle, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* handle) {
    const CurlApi* api = Api();
    return api != nullptr ? api->curl_easy_perform(handle) : CURLE_FAILED_INIT;
}

// Every kind of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    const CurlApi* api = Api();
    if (api == nullptr) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* target = va_arg(args, void*);
    va_end(args);
    return api->curl_easy_getinfo(handle, info, target);
}

void curl_easy_cleanup(CURL* handle) {
    if (const CurlApi* api = Api()) api->curl_easy_cleanup(handle);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const CurlApi* api = Api();
    return api != nullptr ? api->curl_slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (const CurlApi* api = Api()) api->curl_slist_free_all(list);
}

curl_mime* curl_mime_init(CURL* handle) {
    const CurlApi* api = Api();
    return api != nullptr ? api->curl_mime_init(handle) : nullptr;
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) {
    const CurlApi* api = Api();
    return api != nullptr ? api->curl_mime_addpart(mime) : nullptr;
}

CURLcode curl_mime_name(curl_mimepart* part, const char* name) {
    const CurlApi* api = Api();
    return api != nullptr ? api->curl_mime_name(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
    const CurlApi* api = Api();
    return api != nullptr ? api->curl_mime_data(part, data, size) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filedata(curl_mimepart* part, const char* path) {
    const CurlApi* api = Api();
    return api != nullptr ? api->curl_mime_filedata(part, path) : CURLE_FAILED_INIT;
}

void curl_mime_free(curl_mime* mime) {
    if (const CurlApi* api = Api()) api->curl_mime_free(mime);
}

}  // extern "C"
