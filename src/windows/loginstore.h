// What the sign-in window keeps in the global store: the remembered inputs and, after a
// successful sign-in, the member's sign-in parameters and transfer limits.
#pragma once

#include <string>
#include <vector>

#include "httpmgr/accountrecords.h"

namespace ts::login {

// A stored flag: "true"/"TRUE" or "false"/"FALSE"; any other text gives `fallback`.
bool ReadFlag(const std::string& key, bool fallback);
void StoreFlag(const std::string& key, bool value);

// The inputs kept for the next opening (username, password, phonenum).
std::string ReadInput(const std::string& key);
void StoreInput(const std::string& key, const std::string& value);
void ClearInputs();

// The sign-in of one member, as the three ways of signing in report it.
struct SignInResult {
    std::string memberId;
    std::string userName;  // shown in the main window's caption
    std::string validTime;
    std::vector<MemberConfig> limits;
    std::string password;  // account sign-in only: stored as passwordsuccess (a secret)
    std::string phoneNum;  // phone sign-in only: stored as phonenumsuccess
};

// Marks the member as signed in and stores its parameters. Only the first limits record
// counts; without one the stored limits keep their values.
void StoreSignIn(const SignInResult& result);
void StoreSignInFailed();

}  // namespace ts::login
