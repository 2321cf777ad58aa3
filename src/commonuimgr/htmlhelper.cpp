/*
 * Character scans over a zero-terminated buffer, which CHtmlObject is built on. Each one returns a
 * pointer into the same buffer and lands on the terminating zero, not nullptr, when nothing is
 * found, so callers test *p == '\0' and never leave the text. FindBodyEnd combines these scans
 * with a stack of awaited closers to find where a script or style body stops.
 */
#include "commonuimgr/htmlhelper.h"

#include <cstring>

namespace ts {

namespace {

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// The closer a character opens: a bracket's partner, a quote itself, or '\0' for a character that
// opens nothing.
char PartnerOf(char c) {
    switch (c) {
        case '(':
            return ')';
        case '[':
            return ']';
        case '{':
            return '}';
        case '"':
        case '\'':
            return c;
        default:
            return '\0';
    }
}

}  // namespace

char* CHtmlHelper::SkipBlanks(char* p) {
    while (IsBlank(*p)) ++p;
    return p;
}

// strchr and strstr give nullptr on a miss; mapping that to the end of the text keeps every result
// dereferenceable.
char* CHtmlHelper::FindChar(char* p, char c) {
    char* found = std::strchr(p, c);
    return found != nullptr ? found : p + std::strlen(p);
}

char* CHtmlHelper::FindText(char* p, const char* text) {
    char* found = std::strstr(p, text);
    return found != nullptr ? found : p + std::strlen(p);
}

char* CHtmlHelper::FindBlankOr(char* p, char stop) {
    while (*p != '\0' && *p != stop && !IsBlank(*p)) ++p;
    return p;
}

bool CHtmlHelper::StartsWithNoCase(const char* text, const char* prefix) {
    for (; *prefix != '\0'; ++text, ++prefix) {
        char a = *text;
        char b = *prefix;
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;  // also ends at the text's zero
    }
    return true;
}

char* CHtmlHelper::FindBodyEnd(char* p, bool scriptRules) {
    // A stack of the closers still awaited; the top is closers[depth - 1], and depth 0 means the
    // scan is outside every quote and bracket.
    char closers[kMaxBodyNesting];
    int depth = 0;
    for (; *p != '\0'; ++p) {
        const char c = *p;
        // This is checked before the quote test, so a backslash-quote inside a script string is
        // stepped over and does not close it.
        if (scriptRules && c == '\\') {
            if (p[1] != '\0') ++p;
            continue;
        }
        const char expected = depth > 0 ? closers[depth - 1] : '\0';
        // Inside a quote nothing but its own quote counts, so brackets, comments and '<' are plain
        // text. For a='<'; the quote is pushed, the '<' is skipped, the second quote pops, and the
        // next '<' at depth 0 is the end.
        if (IsQuote(expected)) {
            if (c == expected) --depth;
            continue;
        }
        if (c == '/' && p[1] == '/' && scriptRules) {
            p = FindChar(p + 2, '\n');
            // After the continue, the loop's ++p steps over the newline.
            if (*p == '\0') break;
            continue;
        }
        if (c == '/' && p[1] == '*') {
            p = FindText(p + 2, "*/");
            if (*p == '\0') break;
            ++p;  // onto the closing '/'
            continue;
        }
        if (depth > 0 && c == expected) {
            --depth;
            continue;
        }
        // A '<' inside brackets, as in (a<b), does not end the body.
        if (c == '<' && depth == 0) return p;
        const char partner = PartnerOf(c);
        // Deeper nesting than the limit is not followed; its closers then match nothing.
        if (partner != '\0' && depth < kMaxBodyNesting) closers[depth++] = partner;
    }
    return p;
}

}  // namespace ts
