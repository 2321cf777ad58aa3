/*
 * Keeps the process's named parameters in one string map guarded by a single mutex. The
 * constructor fills the map from the storage and decrypts the secret keys; Get, Set and the typed
 * helpers then read and write it under the lock. Save copies the map, protects or drops the
 * secrets in the copy and hands it to the storage, and the destructor saves before clearing.
 * Instance returns the object installed with SetInstance, through a slot that aborts while none is
 * installed.
 */
#include "core/globalmgr.h"

#include <locale>
#include <sstream>

#include "core/instanceslot.h"

namespace ts::globalmgr {

namespace {

InstanceSlot<GlobalMgr> g_instance("GlobalMgr");

// The values that never reach the database in clear.
constexpr const char* kSecretKeys[] = {"password", "passwordsuccess"};

}  // namespace

GlobalMgr::GlobalMgr(ParamStorage* storage, std::unique_ptr<SecretBox> secrets)
    : m_storage(storage), m_secrets(std::move(secrets)) {
    std::lock_guard guard(m_lock);
    if (m_storage == nullptr) {
        return;
    }
    m_storage->ReadParam(m_values);
    if (m_secrets == nullptr) {
        return;
    }
    // Only the keys listed in kSecretKeys are decrypted; without a SecretBox they stay exactly as
    // the storage returned them.
    for (const char* key : kSecretKeys) {
        const auto it = m_values.find(key);
        if (it == m_values.end()) {
            continue;
        }
        // A value that does not decrypt (written before protection existed, or by another
        // tool) is taken as it stands.
        if (auto plain = m_secrets->Unprotect(it->second)) {
            it->second = std::move(*plain);
        }
    }
}

GlobalMgr::~GlobalMgr() {
    // Save takes m_lock itself, so it must run before the guard below; std::mutex is not
    // recursive.
    Save();
    std::lock_guard guard(m_lock);
    m_values.clear();
}

std::string GlobalMgr::Get(const std::string& key) const {
    std::lock_guard guard(m_lock);
    const auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

void GlobalMgr::Set(const std::string& key, const std::string& value) {
    std::lock_guard guard(m_lock);
    m_values[key] = value;
}

// A missing key yields "" in its position, so the result always has keys.size() entries in the
// order given.
std::vector<std::string> GlobalMgr::GetTogether(std::initializer_list<std::string> keys) const {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const std::string& key : keys) {
        const auto it = m_values.find(key);
        values.push_back(it == m_values.end() ? std::string() : it->second);
    }
    return values;
}

// Only these four exact spellings count: "True", "1" or a missing key ("") return false and leave
// value untouched.
bool GlobalMgr::GetBool(const std::string& key, bool& value) const {
    const std::string text = Get(key);
    if (text == "true" || text == "TRUE") {
        value = true;
        return true;
    }
    if (text == "false" || text == "FALSE") {
        value = false;
        return true;
    }
    return false;
}

void GlobalMgr::SetBool(const std::string& key, bool value) {
    Set(key, value ? "true" : "false");
}

void GlobalMgr::SetInt(const std::string& key, std::int32_t value) {
    Set(key, std::to_string(value));
}

// Default stream precision (six significant digits): 2.0 -> "2", 10.25 -> "10.25".
void GlobalMgr::SetDouble(const std::string& key, double value) {
    std::ostringstream text;
    // The classic locale keeps "." as the decimal separator whatever the global locale is.
    text.imbue(std::locale::classic());
    text << value;
    Set(key, text.str());
}

bool GlobalMgr::Save() {
    std::lock_guard guard(m_lock);
    if (m_storage == nullptr) {
        return false;
    }
    // Secrets are protected in a copy, so m_values keeps the plain values that Get returns.
    std::map<std::string, std::string> stored = m_values;
    for (const char* key : kSecretKeys) {
        const auto it = stored.find(key);
        if (it == stored.end()) {
            continue;
        }
        if (m_secrets != nullptr) {
            it->second = m_secrets->Protect(it->second);
        } else {
            stored.erase(it);  // no protection available: the secret is not saved at all
        }
    }
    // The lock is still held during the storage write, so no Set can change the store halfway
    // through it.
    return m_storage->AddParam(stored);
}

GlobalMgr& GlobalMgr::Instance() {
    return g_instance.Get();
}

void GlobalMgr::SetInstance(GlobalMgr* instance) {
    g_instance.Set(instance);
}

}  // namespace ts::globalmgr
