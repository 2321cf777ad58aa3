/*
 * Walks a JSON reply along dotted paths and reports each place where a member is missing or has
 * the wrong JSON type. ShapeErrors splits each line into a path and a type letter, breaks the path
 * at dots, and hands it to Check. Check descends one step per call, fans out over every element of
 * a step ending in [], and at the end asks HasType to test the letter. All messages go into one
 * shared vector, so one bad path can add several errors, one per list element.
 */
#include "shapecheck.h"

#include <sstream>

namespace demo::test {

namespace {

// Unknown letters, including the '?' used for a missing type, match nothing, so every node reached
// with them reports a type error.
bool HasType(const Json::Value& v, char type) {
    switch (type) {
        case 's':
            return v.isString();
        case 'b':
            return v.isBool();
        case 'i':
            return v.isInt() && !v.isBool();
        case 'o':
            return v.isObject();
        case 'a':
            return v.isArray();
        case 'm':
            return v.isBool() || (v.isInt() && (v.asInt() == 0 || v.asInt() == 1)) ||
                   (v.isString() && (v.asString().empty() || v.asString() == "1"));
    }
    return false;
}

void Check(const Json::Value& node, const std::vector<std::string>& steps, size_t at, char type,
           const std::string& where, std::vector<std::string>* errors) {
    if (at == steps.size()) {
        if (!HasType(node, type))
            errors->push_back(where + ": expected type " + type + ", got " + node.toStyledString());
        return;
    }
    std::string step = steps[at];
    // A step ending in [] names a list; the suffix is cut off so the member name can be looked up.
    const bool list = step.size() > 2 && step.substr(step.size() - 2) == "[]";
    if (list) step.resize(step.size() - 2);
    if (!node.isObject() || !node.isMember(step)) {
        errors->push_back(where + "." + step + ": missing");
        return;
    }
    const Json::Value& child = node[step];
    if (!list) {
        Check(child, steps, at + 1, type, where + "." + step, errors);
        return;
    }
    // An empty list is reported instead of passing without checking anything.
    if (!child.isArray() || child.empty()) {
        errors->push_back(where + "." + step + ": expected a non-empty list");
        return;
    }
    for (Json::ArrayIndex i = 0; i < child.size(); ++i)
        Check(child[i], steps, at + 1, type, where + "." + step + "[" + std::to_string(i) + "]",
              errors);
}

}  // namespace

std::vector<std::string> ShapeErrors(const Json::Value& reply,
                                     const std::vector<std::string>& members) {
    std::vector<std::string> errors;
    for (const std::string& line : members) {
        std::istringstream in(line);
        std::string path, type;
        in >> path >> type;
        std::vector<std::string> steps;
        std::istringstream parts(path);
        std::string part;
        while (std::getline(parts, part, '.')) steps.push_back(part);
        // where starts empty, so "courseClassList[].id s" on a list whose second element lacks id
        // gives ".courseClassList[1].id: missing".
        Check(reply, steps, 0, type.empty() ? '?' : type[0], "", &errors);
    }
    return errors;
}

}  // namespace demo::test
