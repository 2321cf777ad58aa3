// The values of one request, in the order of the interface's parameter list.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ts {

using RequestValue = std::variant<std::string, std::int32_t, bool>;
using RequestValues = std::vector<RequestValue>;
// Fields of a multipart post, by name.
using FormFields = std::map<std::string, std::string>;

// How a parameter is written: a text is left out when empty; integers and booleans always go.
enum class ParamKind { Text, Integer, Boolean };

struct ParamSpec {
    const char* name;
    ParamKind kind;
};

inline ParamSpec TextParam(const char* name) {
    return {name, ParamKind::Text};
}
inline ParamSpec IntParam(const char* name) {
    return {name, ParamKind::Integer};
}
inline ParamSpec BoolParam(const char* name) {
    return {name, ParamKind::Boolean};
}

}  // namespace ts
