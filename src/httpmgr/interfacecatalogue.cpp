/*
 * Resolves an interface name to its spec through a hash index built on the first lookup from the
 * account, course, exam and Q&A tables, in that order. The index stores pointers into those
 * tables, not copies.
 */
#include "httpmgr/interfacecatalogue.h"

#include <unordered_map>

namespace ts {

namespace {

using CatalogueIndex = std::unordered_map<std::string, const InterfaceSpec*>;

CatalogueIndex BuildIndex() {
    CatalogueIndex index;
    for (const auto* group :
         {&AccountInterfaces(), &CourseInterfaces(), &ExamInterfaces(), &QaInterfaces()}) {
        for (const InterfaceSpec& spec : *group) {
            // emplace leaves an existing entry in place, so if a name repeats, the spec from the
            // group listed first wins.
            index.emplace(spec.name, &spec);
        }
    }
    return index;
}

}  // namespace

const InterfaceSpec* FindInterface(const std::string& name) {
    // Built after the group tables, so it is destroyed before them.
    static const CatalogueIndex index = BuildIndex();
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

}  // namespace ts
