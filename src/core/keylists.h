#pragma once

#include <map>
#include <string>
#include <utility>

namespace ts {

std::map<std::string, int> ParseKeyNumberList(const std::string& text);  // "12#3,13#4"
std::map<std::string, std::pair<int, int>> ParseKeyPairList(const std::string& text);  // "k#1*2.5"
// File-dialog filter: description, NUL, "*.ext;" per extension, two NULs. Empty for an empty list.
std::string MakeFileFilter(const std::string& extensions, int kind);

}  // namespace ts
