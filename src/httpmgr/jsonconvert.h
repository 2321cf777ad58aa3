// The member conversions every reply reader uses. A value of a shape the conversion does not
// accept throws JsonShapeError, which stops the reading of that reply (the request layer
// catches it; it never leaves this library).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <json/value.h>

#include "core/numbertext.h"

namespace ts {

class JsonShapeError : public std::runtime_error {
  public:
    explicit JsonShapeError(const std::string& key)
        : std::runtime_error("unexpected shape of member " + key) {}
};

// The member `key` of an object; a null value when absent or when `object` is no object.
const Json::Value& JsonMember(const Json::Value& object, const char* key);

// string -> itself; true/false -> "true"/"false"; null -> "".
std::string JsonToText(const Json::Value& value, const char* key);
// number in the signed 32-bit range (fraction cut off); true/false -> 1/0; null -> 0.
std::int32_t JsonToInt(const Json::Value& value, const char* key);
// Truthiness: true, non-zero number, non-empty string, list or object. Never throws.
bool JsonToBool(const Json::Value& value);
// The text's leading decimal number, 0 when it has none (accepts what JsonToText accepts).
std::int32_t JsonToIntFromText(const Json::Value& value, const char* key);
double JsonToDoubleFromText(const Json::Value& value, const char* key);

}  // namespace ts
