// The file part of an image attribute string ("file='…'", see imageattr.h) for a path that may
// come from outside: a service's file name, a cached picture below the user's home folder.
#pragma once

#include <string>

namespace ts {

// The parser ends a value at its own quote, so a path holding ' is quoted with " instead; one
// holding both quotes cannot be written and gives "" (the string then names no file: no
// picture rather than another one).
std::string ImageFileAttr(const std::string& path);

}  // namespace ts
