// Command-line options of the demo service.
#pragma once

#include <string>
#include <vector>

#include "runtimesettings.h"

namespace demo {

struct ServiceOptions {
    std::string bind = "127.0.0.1";
    int port = 18780;  // 0: pick a free port
    std::string servicePath = "/tessaly/api";
    std::string dataDir;   // default: DefaultDataDir()
    std::string seedFile;  // replaces the built-in sample data
    bool reset = false;
    int videoSeconds = 6;             // 0: generate no videos
    bool verbose = false;             // one console line per interface request
    bool allowRemoteControl = false;  // serve /control and /phone to other hosts too
    std::vector<std::string> faults;  // "target:kind[:value[:count]]"
    // Both set: https with this certificate chain and key (PEM files), else plain http.
    std::string tlsCertificate;
    std::string tlsKey;
    SettingsValues settings;

    enum class Outcome { Run, Help, Error };
    static Outcome Parse(int argc, char** argv, ServiceOptions* options, std::string* message);
    static std::string Usage();
    // $XDG_DATA_HOME/tessaly-demo-service, else ~/.local/share/tessaly-demo-service.
    static std::string DefaultDataDir();
};

}  // namespace demo
