// The few web pages of the service's site: the front page the client's "web site" links
// open, the registration page ("regist.do") and the demo phone that confirms QR codes.
#pragma once

#include <string>

#include <json/json.h>

namespace demo {

class SitePages {
  public:
    static std::string Index(const std::string& baseUrl, const std::string& servicePath);
    static std::string Regist();
    static std::string Phone(const Json::Value& qrCodes);
    static std::string PhoneResult(bool ok, const std::string& message);
    static std::string Escape(const std::string& text);
};

}  // namespace demo
