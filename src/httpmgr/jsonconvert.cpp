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

// Start of the number: blanks skipped, a "+" dropped (from_chars takes only "-").
const char* NumberStart(const std::string& text, const char*& end) {
    const char* p = text.data();
    end = p + text.size();
    while (p != end &&
           (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')) {
        ++p;
    }
    if (p != end && *p == '+' && p + 1 != end && *(p + 1) != '-') {
        ++p;
    }
    return p;
}

}  // namespace

const Json::Value& JsonMember(const Json::Value& object, const char* key) {
    if (!object.isObject()) {
        return NullValue();
    }
    const std::string_view name(key);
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
            if (value.isInt()) {
                return value.asInt();
            }
            throw JsonShapeError(key);
        case Json::realValue: {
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
            return value.asLargestInt() != 0;
        case Json::uintValue:
            return value.asLargestUInt() != 0;
        case Json::realValue:
            return value.asDouble() != 0.0;
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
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
    const std::int64_t number = LeadingInteger(JsonToText(value, key));
    if (number < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (number > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(number);
}

double JsonToDoubleFromText(const Json::Value& value, const char* key) {
    return LeadingDecimal(JsonToText(value, key));
}

std::int64_t LeadingInteger(const std::string& text) {
    const char* end = nullptr;
    const char* p = NumberStart(text, end);
    std::int64_t number = 0;
    const auto result = std::from_chars(p, end, number);
    if (result.ec == std::errc::result_out_of_range) {
        return (p != end && *p == '-') ? std::numeric_limits<std::int64_t>::min()
                                       : std::numeric_limits<std::int64_t>::max();
    }
    return result.ec == std::errc() ? number : 0;
}

double LeadingDecimal(const std::string& text) {
    const char* end = nullptr;
    const char* p = NumberStart(text, end);
    // Only plain decimal notation: no "inf", "nan" or hexadecimal forms.
    const char* q = (p != end && *p == '-') ? p + 1 : p;
    if (q == end || !((*q >= '0' && *q <= '9') || *q == '.')) {
        return 0.0;
    }
    double number = 0.0;
    const auto result = std::from_chars(p, end, number, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(number)) {
        return 0.0;
    }
    return number;
}

}  // namespace ts
