// CHtmlHelper: the character steps the HTML tokenizer is made of. Every step works on a
// zero-terminated buffer and stops at its terminating zero, so a scan never runs past the
// text however the markup is broken.
#pragma once

namespace ts {

class CHtmlHelper {
  public:
    // Nesting depth of quotes and brackets followed inside script and style bodies.
    static constexpr int kMaxBodyNesting = 1024;

    // Space, tab, CR or LF.
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static char* SkipBlanks(char* p);
    // The first `c` at or after p, or the terminating zero.
    static char* FindChar(char* p, char c);
    // The start of the first occurrence of `text` at or after p, or the terminating zero.
    static char* FindText(char* p, const char* text);
    // The first blank or `stop` at or after p, or the terminating zero.
    static char* FindBlankOr(char* p, char stop);
    // Whether `text` begins with `prefix`, ASCII letters compared without regard to case.
    static bool StartsWithNoCase(const char* text, const char* prefix);
    // Where a script (scriptRules) or style body ends: the first "<" outside quotes, brackets
    // and comments, or the terminating zero. Scripts also know "//" comments and backslash
    // escapes.
    static char* FindBodyEnd(char* p, bool scriptRules);
};

}  // namespace ts
