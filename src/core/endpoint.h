#pragma once

#include <string>

namespace ts {

class XmlMgr;

// Where the web service lives; chosen once from the configuration.
struct Endpoint {
    std::string protocol;
    std::string address;
    std::string port;
    std::string service;
};

// "release" (exactly) selects the release pair, anything else the debug pair.
Endpoint SelectEndpoint(const XmlMgr& config);

}  // namespace ts
