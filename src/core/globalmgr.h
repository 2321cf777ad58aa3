// The process-wide store of named parameters: sign-in state, limits, inputs, settings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/paramstorage.h"
#include "core/secretbox.h"

namespace ts::globalmgr {

class GlobalMgr {
  public:
    // Loads every parameter from storage (may be null: an empty store), decrypting secrets.
    GlobalMgr(ParamStorage* storage, std::unique_ptr<SecretBox> secrets);
    // Saves the whole store, then empties it.
    ~GlobalMgr();

    std::string Get(const std::string& key) const;
    // Several values read under one lock, so that they belong together (a sign-out cannot
    // fall between them).
    std::vector<std::string> GetTogether(std::initializer_list<std::string> keys) const;
    void Set(const std::string& key, const std::string& value);
    bool GetBool(const std::string& key, bool& value) const;
    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetDouble(const std::string& key, double value);

    // Writes the whole store to storage, secrets protected.
    bool Save();

    static GlobalMgr& Instance();
    static void SetInstance(GlobalMgr* instance);

  private:
    ParamStorage* m_storage;
    std::unique_ptr<SecretBox> m_secrets;
    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_values;
};

}  // namespace ts::globalmgr

namespace ts {

bool IsLoggedIn();
std::string GetMemberId();
// The member id a request names: the signed-in member's, "" for a visitor (one read).
std::string GetSignedInMemberId();
// The folder below tscaches/ that holds a member's data ("alluser" for no member): the id kept
// to one path element.
std::string MemberFolderName(const std::string& memberId);
std::string GetUserVideoFolder();   // created when missing; ends with "/"
std::string GetUserConfigFolder();  // created when missing; ends with "/"
bool IsSignInValid();
// The stored end of the sign-in's validity (milliseconds since 1970; its leading number, 0
// without one).
std::int64_t GetValidTime();

}  // namespace ts
