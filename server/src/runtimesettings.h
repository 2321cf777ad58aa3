// Settings that may change while the service runs (through /control/settings).
#pragma once

#include <mutex>
#include <string>

#include <json/json.h>

namespace demo {

struct SettingsValues {
    int qrSeconds = 120;     // lifetime of a QR sign-in code
    int codeSeconds = 300;   // lifetime of a texted code
    int sessionHours = 168;  // validity of a sign-in (validTime)
    int qaPageLimit = 2;     // question-list pages a non-paying reader may open; 0: no limit
    std::string serviceVersion = "1.0.0";
    bool sessionCheck = true;  // a member id without a live sign-in gets status "6"
};

class RuntimeSettings {
  public:
    explicit RuntimeSettings(SettingsValues values) : values_(std::move(values)) {}
    SettingsValues Get() const;
    // Applies the known keys of a JSON object or form; false with a message on a bad value.
    bool Update(const Json::Value& changes, std::string* error);
    Json::Value ToJson() const;

  private:
    mutable std::mutex mutex_;
    SettingsValues values_;
};

}  // namespace demo
