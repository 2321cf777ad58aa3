// The configuration file of the installation folder, read once into a key/value table.
#pragma once

#include <map>
#include <string>

namespace ts {

class XmlMgr {
  public:
    // Loads the file; a missing or malformed file leaves the table empty.
    explicit XmlMgr(std::string path);

    // "" for an empty or unknown key.
    std::string GetValue(const std::string& key) const;
    const std::string& GetPath() const { return m_path; }

    // The process instance, installed by CoreServices.
    static XmlMgr& Instance();
    static void SetInstance(XmlMgr* instance);

  private:
    std::string m_path;
    std::map<std::string, std::string> m_values;
};

}  // namespace ts
