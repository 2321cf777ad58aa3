// Starts one demo service in-process for a test binary and talks to it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>
#include <json/json.h>

#include "demoservice.h"

namespace demo::test {

using Params = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char* kDesktop = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kOtherDesktop = "fedcba9876543210fedcba9876543210";

// A fresh folder under the system temporary folder, removed by the destructor.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

class ServiceTestKit {
  public:
    // Starts the shared service (no videos, fresh data) on first use.
    static ServiceTestKit& Get();

    DemoService& Service() { return *service_; }
    httplib::Client Client() const;
    std::string Base() const { return Service().BaseUrl(); }
    DemoService& Service() const { return *service_; }

    // The client's request format: name, then the parameters (empty values left out),
    // then channel and device; values escaped like the client escapes them.
    static std::string ApiTarget(const std::string& name, const Params& params,
                                 const std::string& device = kDesktop);
    static std::string Escape(const std::string& value);
    Json::Value Api(const std::string& name, const Params& params = {},
                    const std::string& device = kDesktop) const;
    // Signs in by password and returns the member id (empty on failure).
    std::string SignIn(const std::string& account, const std::string& password,
                       const std::string& device = kDesktop) const;
    // Signs in by texted code (read back through /control/codes); returns the member id.
    std::string SignInByCode(const std::string& phone, const std::string& device = kDesktop) const;
    Json::Value ControlGet(const std::string& path) const;
    Json::Value ControlPost(const std::string& path, const Params& params = {}) const;
    // The newest texted code sent to the phone.
    std::string LatestCode(const std::string& phone) const;
    // Clears faults and the request log between tests.
    void Clean() const;

    static Json::Value ParseJson(const std::string& text, bool* ok = nullptr);

  private:
    ServiceTestKit();
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<DemoService> service_;
};

}  // namespace demo::test
