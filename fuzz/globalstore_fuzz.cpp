// The global store as loaded from the local database: every stored text, the secrets
// decrypted, and what is read out of it as flags, numbers, key lists and the member's
// folders. The input is the table, one "key=value" per line. Saving must give back what was
// loaded, secrets protected so that they decrypt to what the store held.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/globalmgr.h"
#include "core/keylists.h"
#include "core/paramstorage.h"
#include "core/paths.h"
#include "core/secretbox.h"
#include "fuzzsupport.h"
#include "httpmgr/homepagedatamgr.h"
#include "httpmgr/jsonconvert.h"

namespace {

using namespace ts;
using Table = std::map<std::string, std::string>;

class TableStorage : public ParamStorage {
  public:
    explicit TableStorage(Table loaded) : m_loaded(std::move(loaded)) {}
    bool ReadParam(Table& target) override {
        target = m_loaded;
        return true;
    }
    bool AddParam(const Table& source) override {
        m_saved = source;
        return true;
    }
    const Table& Saved() const { return m_saved; }

  private:
    Table m_loaded;
    Table m_saved;
};

std::string& KeyFile() {
    static std::string path;
    return path;
}

Table ReadTable(const std::string& input) {
    Table table;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) {
            end = input.size();
        }
        const std::string line = input.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            table.emplace(line.substr(0, equals), line.substr(equals + 1));
        }
        start = end + 1;
    }
    return table;
}

template <class Map>
std::string Joined(const Map& map, std::string (*value)(const typename Map::mapped_type&)) {
    std::string text;
    for (const auto& [key, number] : map) {
        text += (text.empty() ? "" : ",") + key + "#" + value(number);
    }
    return text;
}

std::string NumberText(const int& n) {
    return std::to_string(n);
}

std::string PairText(const std::pair<int, int>& p) {
    return std::to_string(p.first) + "*" + std::to_string(p.second);
}

// Parses a stored text every way the client does; the key lists must read back the same from
// their own written form.
void ReadOut(const std::string& text) {
    const auto numbers = ParseKeyNumberList(text);
    FUZZ_CHECK(ParseKeyNumberList(Joined(numbers, &NumberText)) == numbers);
    const auto pairs = ParseKeyPairList(text);
    FUZZ_CHECK(ParseKeyPairList(Joined(pairs, &PairText)) == pairs);
    for (const int kind : {0, 1}) {
        const std::string filter = MakeFileFilter(text, kind);
        FUZZ_CHECK(filter.empty() || filter.substr(filter.size() - 2) == std::string(2, '\0'));
    }
    LeadingInteger(text);
    LeadingDecimal(text);
}

// The member's folder is one element below tscaches/, whatever the member id says.
void CheckMemberFolder() {
    const std::string base = GetAppDataFolder() + "/tscaches/";
    const std::string folder = GetUserConfigFolder();
    FUZZ_CHECK(folder.rfind(base, 0) == 0);
    const std::string rest = folder.substr(base.size());
    const std::string owner = rest.substr(0, rest.find('/'));
    FUZZ_CHECK(rest == owner + "/config/");
    FUZZ_CHECK(!owner.empty() && owner != "." && owner != "..");
    rmdir(folder.c_str());
    rmdir((base + owner).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KeyFile() = fuzz::UseScratchHome() + "secret.key";
    SecretBox(KeyFile()).Protect("create the key");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TableStorage storage(ReadTable(fuzz::Text(data, size)));
    auto store =
        std::make_unique<globalmgr::GlobalMgr>(&storage, std::make_unique<SecretBox>(KeyFile()));
    globalmgr::GlobalMgr::SetInstance(store.get());

    Table loaded;
    storage.ReadParam(loaded);
    Table held;  // what the store holds after loading: secrets decrypted where they could be
    for (const auto& entry : loaded) {
        const std::string& key = entry.first;
        const std::string value = store->Get(key);
        held.emplace(key, value);
        bool flag = false;
        store->GetBool(key, flag);
        ReadOut(value);
    }
    IsSignInValid();
    if (IsLoggedIn()) {
        CheckMemberFolder();
    }
    if (LeadingInteger(store->Get("statesuccess")) != -1) {  // -1 would ask the service
        HomePageDataMgr::Instance().GetMemberSnapshot();
    }

    FUZZ_CHECK(store->Save());
    const Table& saved = storage.Saved();
    FUZZ_CHECK(saved.size() == held.size());
    SecretBox secrets(KeyFile());
    for (const auto& [key, value] : held) {
        const auto found = saved.find(key);
        FUZZ_CHECK(found != saved.end());
        if (key == "password" || key == "passwordsuccess") {
            FUZZ_CHECK(value.empty() ? found->second.empty()
                                     : secrets.Unprotect(found->second) == value);
        } else {
            FUZZ_CHECK(found->second == value);
        }
    }
    globalmgr::GlobalMgr::SetInstance(nullptr);
    store.reset();  // saves once more on the way out
    return 0;
}
