/*
 * Tokenizes a private copy of an HTML text in place. Load copies the text and sizes the record
 * pools, and Tokenize walks it once. Each reader cuts a name, value or body out by writing a zero
 * and returns where the next reader goes on. Nodes are chained in document order through m_first,
 * m_last and next, and attributes hang off their node. The link and text walkers share m_cursor,
 * so a GetNext call continues after whatever node the last walker call returned.
 */
#include "commonuimgr/htmlobject.h"

#include <algorithm>
#include <cstring>

namespace ts {

namespace {

bool IsSkippedNode(const HtmlNode& node) {
    return CHtmlHelper::StartsWithNoCase(node.name, "script") ||
           CHtmlHelper::StartsWithNoCase(node.name, "style");
}

// The list runs newest first, so when a node has both href and src, the one written last in the
// tag wins.
const HtmlAttribute* FirstLinkAttribute(const HtmlNode& node) {
    for (const HtmlAttribute* a = node.attributes; a != nullptr; a = a->next) {
        if (CHtmlHelper::StartsWithNoCase(a->name, "href") ||
            CHtmlHelper::StartsWithNoCase(a->name, "src")) {
            return a;
        }
    }
    return nullptr;
}

}  // namespace

void CHtmlObject::Load(std::string_view text) {
    m_first = m_last = nullptr;
    m_cursor = nullptr;
    m_tokenized = false;
    m_size = text.size();
    m_text.reset(new char[m_size + 1]);
    if (m_size > 0) std::memcpy(m_text.get(), text.data(), m_size);
    m_text[m_size] = '\0';
    // Every node but the first follows a "<" of the text, so one block holds them all.
    const std::size_t tags = static_cast<std::size_t>(std::count(text.begin(), text.end(), '<'));
    // Attributes start at half the tag count. The pool grows by doubling blocks, so these are only
    // first-block sizes and never a limit.
    m_nodes.Reset(tags + 1);
    m_attributes.Reset(tags / 2);
}

HtmlNode* CHtmlObject::NewNode() {
    return m_nodes.New();
}

HtmlAttribute* CHtmlObject::NewAttribute() {
    return m_attributes.New();
}

void CHtmlObject::Append(HtmlNode* node) {
    if (m_last != nullptr) {
        m_last->next = node;
    } else {
        m_first = node;
    }
    m_last = node;
}

void CHtmlObject::Tokenize() {
    // Without a Load there is no text. A second call would find zeros already written into the
    // copy, so the walk runs once per load.
    if (!m_text || m_tokenized) return;
    m_tokenized = true;
    char* p = SkipBlanks(m_text.get());
    while (*p != '\0') {
        // Readers return either on a '<' or just past it; this optional step handles both.
        if (*p == '<') ++p;
        if (*p == '\0') break;
        HtmlNode* node = NewNode();
        if (*p == '!') {
            p = ReadDeclaration(*node, p);
        } else {
            p = ReadTag(*node, p);
            p = ReadBody(*node, p);
        }
        Append(node);
    }
}

// "<!-- ... -->" and "<!DOCTYPE ...>": no attributes, no body text.
char* CHtmlObject::ReadDeclaration(HtmlNode& node, char* p) {
    node.name = p;
    char* end;
    // For "<!-- a -->" the search starts after "!--", and end moves from the first '-' of "-->"
    // onto its '>'. The zero written there leaves name as "!-- a --".
    if (p[1] == '-' && p[2] == '-') {
        end = FindText(p + 3, "-->");
        if (*end != '\0') end += 2;
    } else {
        end = FindChar(p + 1, '>');
    }
    if (*end == '\0') return end;
    *end = '\0';
    // Anything between the declaration and the next tag is skipped.
    return FindChar(end + 1, '<');
}

char* CHtmlObject::ReadTag(HtmlNode& node, char* p) {
    node.name = p;
    char* end = FindBlankOr(p, '>');
    const char stop = *end;
    // An unterminated tag keeps its name to the end of the text, which ends the tokenizing.
    if (stop == '\0') return end;
    *end = '\0';
    p = end + 1;
    // A tag closed right after its name, as in "<br>", has no attributes.
    if (stop == '>') return p;
    if (*node.name == '/') {
        // A closing tag has no attributes: step over the rest of it ("</p >").
        while (*p != '\0' && *p != '>' && *p != '<') ++p;
        return *p == '>' ? p + 1 : p;
    }
    return ReadAttributes(node, p);
}

// Attributes up to ">" (consumed) or "<" (left for the next node). Each one goes to the
// front of the node's list.
char* CHtmlObject::ReadAttributes(HtmlNode& node, char* p) {
    for (;;) {
        p = SkipBlanks(p);
        if (*p == '\0' || *p == '<') return p;
        if (*p == '>') return p + 1;
        HtmlAttribute* attribute = NewAttribute();
        attribute->name = p;
        attribute->next = node.attributes;
        node.attributes = attribute;
        while (*p != '\0' && *p != '=' && *p != '>') ++p;
        if (*p == '\0') return p;
        // A bare attribute just before the tag's end keeps a nullptr value.
        if (*p == '>') {
            *p = '\0';
            return p + 1;
        }
        *p = '\0';  // the "="
        bool tagEnded = false;
        p = ReadAttributeValue(*attribute, p + 1, tagEnded);
        // A set tagEnded means the value's '>' was consumed. A quoted value leaves it false, so
        // the loop goes on and reads any later attribute or the closing '>'.
        if (tagEnded) return p;
    }
}

// A quoted value runs to its closing quote; any other to the next blank, or to the ">" that
// ends the tag (`src=a.png>`).
char* CHtmlObject::ReadAttributeValue(HtmlAttribute& attribute, char* p, bool& tagEnded) {
    const char quote = *p;
    if (quote == '"' || quote == '\'') {
        attribute.value = p + 1;
        char* close = FindChar(p + 1, quote);
        // An unclosed quote takes the rest of the text as the value.
        if (*close == '\0') return close;
        *close = '\0';
        return close + 1;
    }
    attribute.value = p;
    char* end = FindBlankOr(p, '>');
    if (*end == '\0') return end;
    tagEnded = *end == '>';
    *end = '\0';
    return end + 1;
}

char* CHtmlObject::ReadBody(HtmlNode& node, char* p) {
    if (StartsWithNoCase(node.name, "script")) return ReadScriptBody(node, p, true);
    if (StartsWithNoCase(node.name, "style")) return ReadScriptBody(node, p, false);
    p = SkipBlanks(p);
    if (*p == '<' || *p == '\0') return p;
    node.text = p;
    // Only the first word is kept. For "<p>hello world</p>" the text is "hello", and the zero
    // replaces the blank.
    char* end = FindBlankOr(p, '<');
    if (*end == '\0') return end;
    const char stop = *end;
    *end = '\0';
    // Text after a blank, up to the next tag, belongs to no node.
    return stop == '<' ? end + 1 : FindChar(end + 1, '<');
}

char* CHtmlObject::ReadScriptBody(HtmlNode& node, char* p, bool scriptRules) {
    node.text = p;
    char* end = FindBodyEnd(p, scriptRules);
    // The zero replaces the '<' that ends the body, and returning past it makes the closing tag,
    // as in "/script>", a node of its own.
    if (*end == '\0') return end;
    *end = '\0';
    return end + 1;
}

std::optional<std::string_view> CHtmlObject::LinkFrom(const HtmlNode* node) {
    for (; node != nullptr; node = node->next) {
        if (IsSkippedNode(*node)) continue;
        const HtmlAttribute* link = FirstLinkAttribute(*node);
        if (link == nullptr || link->value == nullptr) continue;
        // The cursor remembers the found node, so GetNextLink starts at its successor.
        m_cursor = node;
        return std::string_view(link->value);
    }
    // Clearing the cursor makes later GetNext calls return nothing until a GetFirst call starts a
    // new walk.
    m_cursor = nullptr;
    return std::nullopt;
}

std::optional<std::string_view> CHtmlObject::TextFrom(const HtmlNode* node) {
    for (; node != nullptr; node = node->next) {
        if (IsSkippedNode(*node) || node->text == nullptr) continue;
        m_cursor = node;
        return std::string_view(node->text);
    }
    m_cursor = nullptr;
    return std::nullopt;
}

std::optional<std::string_view> CHtmlObject::GetFirstLink() {
    return LinkFrom(m_first);
}

std::optional<std::string_view> CHtmlObject::GetNextLink() {
    // Both Next walkers read the same cursor, so GetNextText after GetFirstLink goes on after the
    // link's node.
    return m_cursor != nullptr ? LinkFrom(m_cursor->next) : std::nullopt;
}

std::optional<std::string_view> CHtmlObject::GetFirstText() {
    return TextFrom(m_first);
}

std::optional<std::string_view> CHtmlObject::GetNextText() {
    return m_cursor != nullptr ? TextFrom(m_cursor->next) : std::nullopt;
}

}  // namespace ts
