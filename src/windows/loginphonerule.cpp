/*
 * Judges a typed phone number by its local-code-page byte length before a code is requested.
 */
#include "windows/loginphonerule.h"

#include "core/encoding.h"

namespace ts::login {

std::string PhoneNumberProblem(const std::string& typed) {
    if (typed.empty()) {
        return "未输入手机号";
    }
    const std::size_t length = LocalByteLength(typed);
    if (length != 11 && length != 13) {
        return "手机号位数不合理";
    }
    // rfind from position 0 matches only a prefix.
    if (length == 13 && typed.rfind("86", 0) != 0) {
        return "手机号格式不正确";
    }
    return "";
}

}  // namespace ts::login
