/*
 * Converts members of parsed JSON replies to text, integers, truthiness and numbers read from
 * text. An absent or null member gives an empty or zero value. A missed lookup returns a reference
 * to one shared static null, so conversions can be chained without checks. A value of a type a
 * conversion cannot take throws JsonShapeError naming the key.
 */
#include "httpmgr/jsonconvert.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ts {

namespace {

const Json::Value& NullValue() {
    static const Json::Value null;
    return null;
}

}  // namespace

const Json::Value& JsonMember(const Json::Value& object, const char* key) {
    if (!object.isObject()) {
        return NullValue();
    }
    const std::string_view name(key);
    // find returns nullptr on a miss, and that becomes the shared null value rather than a new
    // member.
    const Json::Value* found = object.find(name.data(), name.data() + name.size());
    return found ? *found : NullValue();
}

std::string JsonToText(const Json::Value& value, const char* key) {
    switch (value.type()) {
        case Json::nullValue:
            return {};
        case Json::stringValue:
            return value.asString();
        case Json::booleanValue:
            return value.asBool() ? "true" : "false";
        default:
            throw JsonShapeError(key);
    }
}

std::int32_t JsonToInt(const Json::Value& value, const char* key) {
    switch (value.type()) {
        case Json::nullValue:
            return 0;
        case Json::booleanValue:
            return value.asBool() ? 1 : 0;
        case Json::intValue:
            if (value.isInt()) {
                return value.asInt();
            }
            throw JsonShapeError(key);
        case Json::uintValue:
            // An unsigned value counts only up to the int32 maximum. For example, 3000000000 fails
            // isInt and throws.
            if (value.isInt()) {
                return value.asInt();
            }
            throw JsonShapeError(key);
        case Json::realValue: {
            // The fraction is cut toward zero before the range check, so -2.7 gives -2 and
            // 2147483647.9 gives 2147483647. NaN and the infinities fail isfinite and throw.
            const double cut = std::trunc(value.asDouble());
            if (std::isfinite(cut) && cut >= std::numeric_limits<std::int32_t>::min() &&
                cut <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(cut);
            }
            throw JsonShapeError(key);
        }
        default:
            throw JsonShapeError(key);
    }
}

bool JsonToBool(const Json::Value& value) {
    switch (value.type()) {
        case Json::booleanValue:
            return value.asBool();
        case Json::intValue:
            // asLargestInt reads beyond 32 bits, so any non-zero integer is true, however large.
            return value.asLargestInt() != 0;
        case Json::uintValue:
            return value.asLargestUInt() != 0;
        case Json::realValue:
            return value.asDouble() != 0.0;
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            // Only the length counts, so the texts "0" and "false" are both true. Only the empty
            // string is false.
            return value.getString(&begin, &end) && begin != end;
        }
        case Json::arrayValue:
        case Json::objectValue:
            return !value.empty();
        default:
            return false;
    }
}

std::int32_t JsonToIntFromText(const Json::Value& value, const char* key) {
    // A number member already throws inside JsonToText, so only text, booleans and null reach
    // LeadingInteger. For example, "12abc" gives 12.
    return ClampToInt32(LeadingInteger(JsonToText(value, key)));
}

double JsonToDoubleFromText(const Json::Value& value, const char* key) {
    return LeadingDecimal(JsonToText(value, key));
}

}  // namespace ts
