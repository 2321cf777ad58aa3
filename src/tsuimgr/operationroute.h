// The routing tables of the main window: which sender puts which operation, and which of the
// sender's tag values go into it.
#pragma once

#include <cstdint>
#include <string>

namespace ts::uimgr {

// Which arguments an operation takes from the sender's tag (a row record).
enum RouteKeys : unsigned {
    RK_NONE = 0,
    RK_STR1 = 1u << 0,         // strArg1 = the record's id
    RK_STR2 = 1u << 1,         // strArg2 = the record's parent id
    RK_ANY1 = 1u << 2,         // anyArg1 = the record
    RK_ANY2 = 1u << 3,         // anyArg2 = the record's second record
    RK_BARG1_FALSE = 1u << 4,  // bArg1 = false
};

// Whether the operation is recorded: as the catalogue says, or as this producer decides.
enum class RouteRecord { Default, Yes, No };

struct OperationRoute {
    const char* sender;
    std::int32_t type;
    unsigned keys;
    RouteRecord record;
    std::int32_t thenType;  // a second operation put right after the first (0: none)
};

// The route of a sender name in each table, or nullptr.
const OperationRoute* FindClickRoute(const std::string& sender);
const OperationRoute* FindSelectRoute(const std::string& sender);
const OperationRoute* FindItemRoute(const std::string& sender);

}  // namespace ts::uimgr
