// Checks that a reply carries the members the client reads, with the JSON types it reads.
#pragma once

#include <string>
#include <vector>

#include <json/json.h>

namespace demo::test {

// Each line of members is "path type", e.g. "courseClassList[].id s". Types: s string, b boolean,
// i integer, o object, a array, m a flag as the service may send it (true/false, 1/0 or
// "1"/""). A path through an empty list is an error too, so that the sample data really
// exercises the member. Returns one message per problem.
std::vector<std::string> ShapeErrors(const Json::Value& reply,
                                     const std::vector<std::string>& members);

}  // namespace demo::test
