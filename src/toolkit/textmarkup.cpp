/*
 * Turns label markup into styled runs by scanning once with a stack of styles. Each opening tag
 * copies the top style, changes one attribute and pushes it; each closing tag pops one level
 * whatever its name. Text between tags becomes a run with the top style. MatchTag decides whether
 * a brace starts a valid tag, so any other brace stays as text. ParseColor serves both the colour
 * tag and outside callers.
 */
#include "toolkit/textmarkup.h"

#include <cctype>
#include <cstdlib>

namespace ts {

namespace {

bool IsHex(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

struct Style {
    bool hasColor = false;
    DWORD color = 0;
    bool bold = false, italic = false, underline = false;
    int font = -1;
};

// One tag at text[pos] == '{'; returns its length or 0 when it is not a known tag.
size_t MatchTag(const std::string& text, size_t pos, std::string& name, std::string& arg) {
    // The tag ends at the first '}' after the brace; without one, the brace is plain text.
    size_t close = text.find('}', pos);
    if (close == std::string::npos) return 0;
    std::string body = text.substr(pos + 1, close - pos - 1);
    std::string n = body, a;
    // The name and argument split at the first space, and the argument is trimmed. For example,
    // "{c  #FF0000 }" gives name c and argument "#FF0000".
    size_t sp = body.find(' ');
    if (sp != std::string::npos) {
        n = body.substr(0, sp);
        a = body.substr(sp + 1);
        while (!a.empty() && a.front() == ' ') a.erase(a.begin());
        while (!a.empty() && a.back() == ' ') a.pop_back();
    }
    static const char* kKnown[] = {"c", "/c", "b", "/b", "i", "/i", "u", "/u", "f", "/f", "n"};
    bool known = false;
    for (const char* k : kKnown) known = known || n == k;
    if (!known) return 0;
    // Arguments are checked here, so a bad one, as in "{c red}" or "{b x}", leaves the whole brace
    // as text.
    if (n == "c") {
        DWORD color = 0;
        if (!ParseColor(a, color)) return 0;
    } else if (n == "f") {
        // The font argument must be all digits: "{f 2}" matches, "{f -1}" does not.
        if (a.empty()) return 0;
        for (char c : a)
            if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    } else if (!a.empty()) {
        return 0;
    }
    name = n;
    arg = a;
    // The length counts both braces, so "{b}" is 3.
    return close - pos + 1;
}

}  // namespace

bool ParseColor(const std::string& text, DWORD& color) {
    std::string t = text;
    // At most one prefix, '#' or 0x, is removed; otherwise the digits are read as given.
    if (!t.empty() && t[0] == '#')
        t = t.substr(1);
    else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        t = t.substr(2);
    // Only 6 or 8 hex digits pass, so "#FFF" fails.
    if (!IsHex(t) || (t.size() != 6 && t.size() != 8)) return false;
    unsigned long v = std::strtoul(t.c_str(), nullptr, 16);
    color = static_cast<DWORD>(v);
    // Six digits get an opaque alpha: "#336699" becomes 0xFF336699.
    if (t.size() == 6) color |= 0xFF000000u;
    return true;
}

std::vector<TTextRunUI> ParseTextMarkup(const std::string& text) {
    std::vector<TTextRunUI> runs;
    // The bottom entry is the default style and is never popped, so stray closing tags are
    // ignored.
    std::vector<Style> stack{Style{}};
    std::string cur;
    // Collected text becomes a run with the current top style; empty text makes no run.
    auto flush = [&] {
        if (cur.empty()) return;
        TTextRunUI run;
        run.sText = cur;
        const Style& s = stack.back();
        run.bHasColor = s.hasColor;
        run.dwColor = s.color;
        run.bBold = s.bold;
        run.bItalic = s.italic;
        run.bUnderline = s.underline;
        run.iFont = s.font;
        runs.push_back(run);
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::string name, arg;
            size_t len = MatchTag(text, i, name, arg);
            if (len > 0) {
                // Text before a tag keeps the style it had before the tag.
                flush();
                if (name == "n") {
                    TTextRunUI br;
                    br.bLineBreak = true;
                    runs.push_back(br);
                } else if (name[0] == '/') {
                    // The top level is popped whichever tag opened it. For example, "{b}{i}x{/b}y"
                    // leaves y bold but not italic.
                    if (stack.size() > 1) stack.pop_back();
                } else {
                    Style s = stack.back();
                    if (name == "c") {
                        // MatchTag already checked the colour, so hasColor becomes true here.
                        s.hasColor = ParseColor(arg, s.color);
                    } else if (name == "b") {
                        s.bold = true;
                    } else if (name == "i") {
                        s.italic = true;
                    } else if (name == "u") {
                        s.underline = true;
                    } else if (name == "f") {
                        s.font = std::atoi(arg.c_str());
                    }
                    stack.push_back(s);
                }
                i += len;
                continue;
            }
        }
        // Anything that does not start a tag, an unmatched '{' included, is copied as text.
        cur += text[i++];
    }
    flush();
    return runs;
}

std::string StripTextMarkup(const std::string& text) {
    std::string out;
    // Line-break runs carry no text, so each is written as a newline.
    for (const auto& run : ParseTextMarkup(text)) out += run.bLineBreak ? "\n" : run.sText;
    return out;
}

}  // namespace ts
