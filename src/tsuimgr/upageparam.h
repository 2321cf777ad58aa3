// UPageParam: one operation of the main window — what to update and its arguments. It is
// always shared: the navigation history and the code running it hold the same record, and
// handlers may write resolved values back so that replaying it shows the same page.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

namespace ts::uimgr {

struct UPageParam {
    std::int32_t eUpdateType = 0;
    bool bRecordHistory = true;
    bool bSpare = true;
    std::string strExtra1;
    std::string strExtra2;
    std::string strExtra3;
    std::string strArg1;
    std::string strArg2;
    std::int32_t nArg1 = 0;
    std::int32_t nArg2 = 0;
    bool bArg1 = true;
    bool bArg2 = true;
    std::any anyArg1;
    std::any anyArg2;
};

using UPageParamPtr = std::shared_ptr<UPageParam>;

// The numeric keys of SetPageParam.
enum PageParamKey : int {
    PPK_STRARG1 = 0,
    PPK_STRARG2 = 1,
    PPK_NARG1 = 2,
    PPK_NARG2 = 3,
    PPK_BARG1 = 4,
    PPK_BARG2 = 5,
    PPK_ANYARG1 = 6,
    PPK_ANYARG2 = 7,
    PPK_STREXTRA1 = 8,
    PPK_STREXTRA2 = 9,
    PPK_STREXTRA3 = 10,
    PPK_RECORDHISTORY = 14,
};

// A fresh default record.
UPageParamPtr NewPageParam();

void SetUpdateType(const UPageParamPtr& param, std::int32_t type);

// Stores `value` in the field of `key`. Strings must be std::string, numbers std::int32_t and
// flags bool; keys 6 and 7 take any value. A value of the wrong type, an unknown key and a
// null record are ignored without a message.
void SetPageParam(std::any value, int key, const UPageParamPtr& param);

}  // namespace ts::uimgr
