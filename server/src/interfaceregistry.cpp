/*
 * Keeps handlers in a name-ordered map, each with a form-parameters flag; Find returns a pointer
 * into the map, or null for an unknown name.
 */
#include "interfaceregistry.h"

namespace demo {

void InterfaceRegistry::Add(const std::string& name, InterfaceHandler handler, bool post) {
    // Adding an existing name replaces its entry.
    entries_[name] = Entry{std::move(handler), post};
}

const InterfaceRegistry::Entry* InterfaceRegistry::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> InterfaceRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) names.push_back(entry.first);
    return names;
}

}  // namespace demo
