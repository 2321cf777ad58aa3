/*
 * Runs one demo service inside the test process and wraps the HTTP calls tests make to it. Get
 * builds the kit once. Its constructor makes a temporary folder, points the per-user folder
 * variables at it, starts the service on it, and throws if either step fails. Api and SignIn build
 * client-format targets with ApiTarget and Escape and parse replies with ParseJson. ControlGet and
 * ControlPost reach the service's /control endpoints, which LatestCode and Clean use to read
 * texted codes and reset state. Each JSON helper turns a failed request or an unparsable body into
 * a null value instead of throwing.
 */
#include "servicetestkit.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

namespace demo::test {

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern is kept in a mutable
    // std::string and passed through data().
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tessaly-server-test-XXXXXX").string();
    // On failure construction stops with an exception, so no TempDir exists with an unset path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps remove_all from throwing out of the destructor; a folder that
    // cannot be removed is left behind without notice.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ServiceTestKit& ServiceTestKit::Get() {
    // A function-local static is built on the first successful call only and lives until the
    // program exits, so every test in the binary shares one service and its data; state between
    // tests is reset through Clean.
    static ServiceTestKit kit;
    return kit;
}

// dir_ is declared before service_, so it is built first and destroyed last: the service is torn
// down before its folder is removed.
ServiceTestKit::ServiceTestKit() : dir_(std::make_unique<TempDir>()) {
    // Per-user folders of anything the service might consult point into the test folder.
    for (const char* var : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
        setenv(var, dir_->Path().c_str(), 1);
    // Client asks the service for its port through service_->Port() instead of reusing this 0; the
    // data folder sits inside the temporary folder, so each test binary starts on fresh data.
    ServiceOptions options;
    options.port = 0;
    options.dataDir = dir_->Path() + "/data";
    options.videoSeconds = 0;
    service_ = std::make_unique<DemoService>(options);
    std::string error;
    // Start reports its reason through error; the exception escapes from the first Get call, so
    // tests fail there rather than talking to a dead port.
    if (!service_->Start(&error)) throw std::runtime_error("demo service did not start: " + error);
}

httplib::Client ServiceTestKit::Client() const {
    httplib::Client client("127.0.0.1", service_->Port());
    // A request that runs past the 20-second read timeout returns no result, which Api and the
    // control helpers turn into a null value.
    client.set_read_timeout(20, 0);
    return client;
}

// Percent-encodes every byte except letters, digits and -_.~ using uppercase hex of the high and
// low four bits: a space (0x20) becomes %20 and a slash (0x2F) becomes %2F; bytes above 0x7F are
// escaped one by one.
std::string ServiceTestKit::Escape(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ServiceTestKit::ApiTarget(const std::string& name, const Params& params,
                                      const std::string& device) {
    // Only values are escaped; name, keys and device go in as given. ApiTarget("getCode",
    // {{"phoneNum", "1 2"}, {"flag", ""}}) gives
    // /tessaly/api?getCode&phoneNum=1%202&channel=PC&deviceId= plus the device, and with no
    // non-empty values the target holds name&&channel=PC.
    std::string query;
    for (const auto& [key, value] : params) {
        if (value.empty()) continue;
        if (!query.empty()) query += "&";
        query += key + "=" + Escape(value);
    }
    return "/tessaly/api?" + name + "&" + query + "&channel=PC&deviceId=" + device;
}

Json::Value ServiceTestKit::ParseJson(const std::string& text, bool* ok) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // ok, when given, receives whether parsing succeeded; a failure returns a null value, so
    // callers can still index it and read empty or false members.
    const bool parsed = reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    if (ok) *ok = parsed;
    return parsed ? value : Json::Value();
}

Json::Value ServiceTestKit::Api(const std::string& name, const Params& params,
                                const std::string& device) const {
    auto client = Client();
    auto result = client.Get(ApiTarget(name, params, device));
    // A transport failure yields a null value, whose ["result"] reads as false.
    if (!result) return Json::Value();
    return ParseJson(result->body);
}

std::string ServiceTestKit::SignIn(const std::string& account, const std::string& password,
                                   const std::string& device) const {
    const Json::Value reply =
        Api("doPwdLogin",
            {{"userName", account}, {"password", password}, {"deviceModel", "PC_test"}}, device);
    // Only a true result yields the member id; any failure gives an empty string.
    return reply["result"].asBool() ? reply["memberId"].asString() : std::string();
}

std::string ServiceTestKit::SignInByCode(const std::string& phone,
                                         const std::string& device) const {
    // The code request must succeed first; LatestCode then reads the code back through
    // /control/codes.
    if (!Api("getCode", {{"phoneNum", phone}, {"flag", "2"}}, device)["result"].asBool()) return {};
    const Json::Value reply =
        Api("doPhoLogin",
            {{"phoneNum", phone}, {"code", LatestCode(phone)}, {"deviceModel", "PC_test"}}, device);
    return reply["result"].asBool() ? reply["memberId"].asString() : std::string();
}

Json::Value ServiceTestKit::ControlGet(const std::string& path) const {
    auto client = Client();
    auto result = client.Get(path);
    return result ? ParseJson(result->body) : Json::Value();
}

Json::Value ServiceTestKit::ControlPost(const std::string& path, const Params& params) const {
    auto client = Client();
    httplib::Params form;
    // The pairs are copied into httplib's multimap form parameters and sent as a form body;
    // duplicate keys are kept.
    for (const auto& [key, value] : params) form.emplace(key, value);
    auto result = client.Post(path, form);
    return result ? ParseJson(result->body) : Json::Value();
}

std::string ServiceTestKit::LatestCode(const std::string& phone) const {
    // The phone goes into the URL unescaped. When there are no codes for it, the result is an
    // empty string; otherwise codes[0] is taken as the newest.
    const Json::Value codes = ControlGet("/control/codes?phone=" + phone)["codes"];
    return codes.empty() ? std::string() : codes[0]["code"].asString();
}

void ServiceTestKit::Clean() const {
    // Only requests and faults are named here; SignInTest restores changed settings in its own
    // TearDown.
    ControlPost("/control/clear", {{"what", "requests,faults"}});
}

}  // namespace demo::test
