// The catalogue of the service's interfaces: for each, how it is sent, its parameters in
// sending order and the reader of its reply. One table per interface group.
#pragma once

#include <string>
#include <vector>

#include "httpmgr/replylayout.h"
#include "httpmgr/requestvalues.h"

namespace ts {

enum class HttpMethod { Get, Post };

struct InterfaceSpec {
    std::string name;
    HttpMethod method;
    std::vector<ParamSpec> params;
    ReplyReader reader;
};

const std::vector<InterfaceSpec>& AccountInterfaces();
const std::vector<InterfaceSpec>& CourseInterfaces();
const std::vector<InterfaceSpec>& ExamInterfaces();
const std::vector<InterfaceSpec>& QaInterfaces();

// nullptr for a name the catalogue does not know.
const InterfaceSpec* FindInterface(const std::string& name);

}  // namespace ts
