// The check a phone number passes before a texted code is requested for it.
#pragma once

#include <string>

namespace ts::login {

// "" when a code may be requested for the number as typed, else the text to show. Only the
// length is judged (in local-code-page bytes): 11, or 13 beginning with "86".
std::string PhoneNumberProblem(const std::string& typed);

}  // namespace ts::login
