#pragma once

#include <map>
#include <string>

namespace ts {

// Where the global store is loaded from and saved to (the local database).
class ParamStorage {
  public:
    virtual ~ParamStorage() = default;
    virtual bool ReadParam(std::map<std::string, std::string>& target) = 0;
    virtual bool AddParam(const std::map<std::string, std::string>& source) = 0;
};

}  // namespace ts
