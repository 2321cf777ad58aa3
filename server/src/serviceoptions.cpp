/*
 * Parses the command line into ServiceOptions, starting from the defaults already in the struct
 * and overwriting only the options that are given. Arguments are matched in turn: options with
 * values take the next argument, and numeric ones also check a range. The first unknown or bad
 * argument stops parsing with a message. After the loop, Parse checks the TLS pair, fills in the
 * default data directory and trims a trailing slash from the service path. Usage supplies the help
 * text, and DefaultDataDir supplies the fallback location.
 */
#include "serviceoptions.h"

#include <cstdlib>

namespace demo {

std::string ServiceOptions::Usage() {
    return "usage: tessaly-demo-service [options]\n"
           "  --port N             port to listen on (default 18780; 0 picks a free one)\n"
           "  --bind ADDR          address to bind (default 127.0.0.1)\n"
           "  --service-path P     path of the interfaces (default /tessaly/api)\n"
           "  --data-dir DIR       database, generated media and uploads\n"
           "                       (default $XDG_DATA_HOME/tessaly-demo-service)\n"
           "  --reset              restore the seeded sample data (uploads are removed)\n"
           "  --seed FILE          use FILE instead of the built-in sample data\n"
           "  --video-seconds N    base length of the generated videos, which last 1, 5, 20\n"
           "                       and 30 times N seconds (default 6; 0: none)\n"
           "  --qr-seconds N       lifetime of a QR sign-in code (default 120)\n"
           "  --code-seconds N     lifetime of a texted code (default 300)\n"
           "  --session-hours N    validity of a sign-in (default 168)\n"
           "  --qa-page-limit N    Q&A pages a non-paying reader may open (default 2; 0: all)\n"
           "  --service-version V  version the service offers (default 1.0.0)\n"
           "  --no-session-check   do not answer status \"6\" for member ids without a sign-in\n"
           "  --fault T:KIND[:VALUE[:COUNT]]  switch a fault on at start (repeatable)\n"
           "  --allow-remote-control  serve /control and /phone to non-loopback clients\n"
           "  --tls-cert FILE --tls-key FILE  serve https with this certificate (PEM) and key\n"
           "  --verbose            print one line per interface request\n"
           "  --help               this text\n";
}

std::string ServiceOptions::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used. A relative or empty one falls back to HOME, and
    // without HOME to /tmp; for example, HOME=/home/a gives
    // /home/a/.local/share/tessaly-demo-service.
    if (xdg && *xdg == '/') return std::string(xdg) + "/tessaly-demo-service";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/tessaly-demo-service";
}

namespace {

// Requires the whole text to be a decimal number within the bounds: with 0..65535, "80" passes,
// while "80x", "" and "70000" fail.
bool ToInt(const std::string& text, int low, int high, int* out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

ServiceOptions::Outcome ServiceOptions::Parse(int argc, char** argv, ServiceOptions* o,
                                              std::string* message) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the following argument by advancing i, so the loop does not read it again as an
        // option; at the end of argv it fails and leaves the target untouched.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        // False covers both a missing value and an out-of-range one; after a range failure the
        // target keeps its earlier value.
        auto number = [&](int low, int high, int* out) {
            std::string text;
            return value(&text) && ToInt(text, low, high, out);
        };
        // Stays true for the flag options that take no value.
        bool ok = true;
        // Help returns at once and leaves later arguments unread. Among the value checks below,
        // the service path must start with '/' and be longer than one character, so "/" alone is
        // refused.
        if (arg == "--help" || arg == "-h")
            return Outcome::Help;
        else if (arg == "--port")
            ok = number(0, 65535, &o->port);
        else if (arg == "--bind")
            ok = value(&o->bind) && !o->bind.empty();
        else if (arg == "--service-path")
            ok = value(&o->servicePath) && o->servicePath.size() > 1 && o->servicePath[0] == '/';
        else if (arg == "--data-dir")
            ok = value(&o->dataDir) && !o->dataDir.empty();
        else if (arg == "--seed")
            ok = value(&o->seedFile);
        else if (arg == "--reset")
            o->reset = true;
        else if (arg == "--video-seconds")
            ok = number(0, 600, &o->videoSeconds);
        else if (arg == "--qr-seconds")
            ok = number(1, 86400, &o->settings.qrSeconds);
        else if (arg == "--code-seconds")
            ok = number(1, 86400, &o->settings.codeSeconds);
        else if (arg == "--session-hours")
            ok = number(1, 87600, &o->settings.sessionHours);
        else if (arg == "--qa-page-limit")
            ok = number(0, 100000, &o->settings.qaPageLimit);
        else if (arg == "--service-version")
            ok = value(&o->settings.serviceVersion);
        else if (arg == "--no-session-check")
            o->settings.sessionCheck = false;
        else if (arg == "--allow-remote-control")
            o->allowRemoteControl = true;
        else if (arg == "--tls-cert")
            ok = value(&o->tlsCertificate) && !o->tlsCertificate.empty();
        else if (arg == "--tls-key")
            ok = value(&o->tlsKey) && !o->tlsKey.empty();
        else if (arg == "--verbose")
            o->verbose = true;
        else if (arg == "--fault") {
            // The rule text is kept as written; its parts are not examined while parsing.
            std::string rule;
            ok = value(&rule);
            o->faults.push_back(rule);
        } else {
            *message = "unknown option: " + arg;
            return Outcome::Error;
        }
        if (!ok) {
            *message = "missing or invalid value for " + arg;
            return Outcome::Error;
        }
    }
    // Exactly one of the two set, e.g. only --tls-cert, is an error; neither set means plain http.
    if (o->tlsCertificate.empty() != o->tlsKey.empty()) {
        *message = "--tls-cert and --tls-key go together";
        return Outcome::Error;
    }
    // Filled in after the loop, so an explicit --data-dir wins wherever it appears, and the
    // environment is read only when it is needed.
    if (o->dataDir.empty()) o->dataDir = DefaultDataDir();
    // Only one slash is removed: "/x/" becomes "/x", but "/x//" becomes "/x/".
    if (o->servicePath.size() > 1 && o->servicePath.back() == '/') o->servicePath.pop_back();
    return Outcome::Run;
}

}  // namespace demo
