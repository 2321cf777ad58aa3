// Member passwords are kept as PBKDF2-HMAC-SHA256 with a random salt per member.
#pragma once

#include <string>

namespace demo {

class Passwords {
  public:
    struct Hashed {
        std::string salt;
        std::string hash;
    };
    static Hashed Hash(const std::string& password);
    static bool Verify(const std::string& password, const std::string& salt,
                       const std::string& hash);
};

}  // namespace demo
