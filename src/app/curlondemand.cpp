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

struct CurlApi {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&::curl_mime_init) mimeInit = nullptr;
    decltype(&::curl_mime_addpart) mimeAddpart = nullptr;
    decltype(&::curl_mime_name) mimeName = nullptr;
    decltype(&::curl_mime_data) mimeData = nullptr;
    decltype(&::curl_mime_filedata) mimeFiledata = nullptr;
    decltype(&::curl_mime_free) mimeFree = nullptr;
};

// Opens the library and runs its global set-up; nullptr when that fails (logged).
const CurlApi* Open(long initFlags) {
    const CurlApi* api = ts::OpenLibraryTable<CurlApi>("libcurl.so.4", [](CurlApi& t, auto bind) {
        return bind("curl_global_init", t.globalInit) && bind("curl_easy_init", t.easyInit) &&
               bind("curl_easy_setopt", t.easySetopt) && bind("curl_easy_perform", t.easyPerform) &&
               bind("curl_easy_getinfo", t.easyGetinfo) &&
               bind("curl_easy_cleanup", t.easyCleanup) &&
               bind("curl_slist_append", t.slistAppend) &&
               bind("curl_slist_free_all", t.slistFreeAll) && bind("curl_mime_init", t.mimeInit) &&
               bind("curl_mime_addpart", t.mimeAddpart) && bind("curl_mime_name", t.mimeName) &&
               bind("curl_mime_data", t.mimeData) && bind("curl_mime_filedata", t.mimeFiledata) &&
               bind("curl_mime_free", t.mimeFree);
    });
    if (api == nullptr) return nullptr;
    if (api->globalInit(initFlags) != CURLE_OK) {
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
    return api != nullptr ? api->easyInit() : nullptr;
}

// The value's type follows from the option's number range, as the library reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    const CurlApi* api = Api();
    if (api == nullptr) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = api->easySetopt(handle, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = api->easySetopt(handle, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        using AnyFunction = void (*)();
        result = api->easySetopt(handle, option, va_arg(args, AnyFunction));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = api->easySetopt(handle, option, va_arg(args, curl_off_t));
    } else {
        result = api->easySetopt(handle, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* handle) {
    const CurlApi* api = Api();
    return api != nullptr ? api->easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every kind of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    const CurlApi* api = Api();
    if (api == nullptr) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* target = va_arg(args, void*);
    va_end(args);
    return api->easyGetinfo(handle, info, target);
}

void curl_easy_cleanup(CURL* handle) {
    if (const CurlApi* api = Api()) api->easyCleanup(handle);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const CurlApi* api = Api();
    return api != nullptr ? api->slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (const CurlApi* api = Api()) api->slistFreeAll(list);
}

curl_mime* curl_mime_init(CURL* handle) {
    const CurlApi* api = Api();
    return api != nullptr ? api->mimeInit(handle) : nullptr;
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) {
    const CurlApi* api = Api();
    return api != nullptr ? api->mimeAddpart(mime) : nullptr;
}

CURLcode curl_mime_name(curl_mimepart* part, const char* name) {
    const CurlApi* api = Api();
    return api != nullptr ? api->mimeName(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
    const CurlApi* api = Api();
    return api != nullptr ? api->mimeData(part, data, size) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filedata(curl_mimepart* part, const char* path) {
    const CurlApi* api = Api();
    return api != nullptr ? api->mimeFiledata(part, path) : CURLE_FAILED_INIT;
}

void curl_mime_free(curl_mime* mime) {
    if (const CurlApi* api = Api()) api->mimeFree(mime);
}

}  // extern "C"
