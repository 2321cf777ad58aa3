/*
 * Creates and fills the shared UPageParam records: NewPageParam makes a default one, SetUpdateType
 * sets its type, and SetPageParam copies a std::any into the field its key names when the held
 * type matches that field exactly. Both setters do nothing on a null pointer.
 */
#include "tsuimgr/upageparam.h"

namespace ts::uimgr {

namespace {

// std::any_cast on a pointer yields null unless the held type is exactly T, so a mismatch leaves
// the field as it was; a const char* or std::int64_t aimed at a string or number key is dropped.
template <class T>
void Assign(const std::any& value, T& field) {
    if (const T* typed = std::any_cast<T>(&value)) {
        field = *typed;
    }
}

}  // namespace

UPageParamPtr NewPageParam() {
    return std::make_shared<UPageParam>();
}

void SetUpdateType(const UPageParamPtr& param, std::int32_t type) {
    if (param) {
        param->eUpdateType = type;
    }
}

void SetPageParam(std::any value, int key, const UPageParamPtr& param) {
    if (!param) {
        return;
    }
    UPageParam& p = *param;
    switch (key) {
        case PPK_STRARG1:
            Assign(value, p.strArg1);
            break;
        case PPK_STRARG2:
            Assign(value, p.strArg2);
            break;
        case PPK_NARG1:
            Assign(value, p.nArg1);
            break;
        case PPK_NARG2:
            Assign(value, p.nArg2);
            break;
        case PPK_BARG1:
            Assign(value, p.bArg1);
            break;
        case PPK_BARG2:
            Assign(value, p.bArg2);
            break;
        case PPK_ANYARG1:
            // The two any fields take the value itself, moved in, whatever it holds; an empty
            // std::any clears them.
            p.anyArg1 = std::move(value);
            break;
        case PPK_ANYARG2:
            p.anyArg2 = std::move(value);
            break;
        case PPK_STREXTRA1:
            Assign(value, p.strExtra1);
            break;
        case PPK_STREXTRA2:
            Assign(value, p.strExtra2);
            break;
        case PPK_STREXTRA3:
            Assign(value, p.strExtra3);
            break;
        case PPK_RECORDHISTORY:
            Assign(value, p.bRecordHistory);
            break;
        default:
            break;
    }
}

}  // namespace ts::uimgr
