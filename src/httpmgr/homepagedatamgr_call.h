// The common body of every wrapper of HomePageDataMgr.
#pragma once

#include <utility>

#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/tsurlmgr.h"

namespace ts {

template <class R>
bool HomePageDataMgr::Call(const char* name, const RequestValues& values, R& reply) {
    // Filling a fresh record instead of reply means no field left from an earlier call survives
    // into this one.
    R fresh{};
    UrlMgr::Instance().ExecAccess(values, fresh, name);
    reply = std::move(fresh);
    return true;
}

template <class R>
bool HomePageDataMgr::Post(const char* name, const RequestValues& values, Files files, R& reply) {
    R fresh{};
    // Works like Call, but also passes the attachment paths to ExecAccess_post.
    UrlMgr::Instance().ExecAccess_post(values, files, fresh, name);
    reply = std::move(fresh);
    return true;
}

}  // namespace ts
