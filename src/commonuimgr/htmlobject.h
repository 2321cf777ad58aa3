// CHtmlObject: a small HTML tokenizer for the texts of questions, answers and posts. It works
// in place on its own copy of the text: every name, value and text is a slice of that copy,
// ended by a zero written into it, and nodes and attributes are small records it owns. The
// walkers hand out links (href/src values) and body texts in document order.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "commonuimgr/htmlhelper.h"

namespace ts {

struct HtmlAttribute {
    const char* name = nullptr;
    const char* value = nullptr;  // nullptr: written without "="
    const HtmlAttribute* next = nullptr;
};

struct HtmlNode {
    const char* name = nullptr;                 // from just after "<" to the end of the tag name
    const char* text = nullptr;                 // body text; nullptr when there is none
    const HtmlAttribute* attributes = nullptr;  // the last one written comes first
    const HtmlNode* next = nullptr;
};

namespace html_detail {

// Records handed out one at a time from a few large blocks; a record never moves, so records
// may point at each other. Everything is freed at once.
template <class T>
class RecordPool {
  public:
    // Forgets every record; the first block will hold `expected` of them.
    void Reset(std::size_t expected) {
        m_blocks.clear();
        m_used = m_capacity = 0;
        m_next = expected < 16 ? 16 : expected;
    }
    T* New() {
        if (m_used == m_capacity) {
            m_capacity = m_next;
            m_next *= 2;
            m_blocks.push_back(std::make_unique<T[]>(m_capacity));
            m_used = 0;
        }
        return &m_blocks.back()[m_used++];
    }

  private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
    std::size_t m_next = 16;
};

}  // namespace html_detail

class CHtmlObject : public CHtmlHelper {
  public:
    CHtmlObject() = default;
    CHtmlObject(const CHtmlObject&) = delete;
    CHtmlObject& operator=(const CHtmlObject&) = delete;

    // Copies the text (nodes of an earlier text are dropped).
    void Load(std::string_view text);
    // Cuts the loaded copy into nodes (once per load).
    void Tokenize();

    const HtmlNode* GetFirstNode() const { return m_first; }

    // The walkers pass over script and style nodes. A link is the value of the first
    // attribute of a node's list whose name begins with "href" or "src"; nodes whose such
    // attribute has no value are passed over. "Next" continues after the node the previous
    // call returned; nothing once a walk has ended.
    std::optional<std::string_view> GetFirstLink();
    std::optional<std::string_view> GetNextLink();
    std::optional<std::string_view> GetFirstText();
    std::optional<std::string_view> GetNextText();

  private:
    HtmlNode* NewNode();
    HtmlAttribute* NewAttribute();
    void Append(HtmlNode* node);

    // Each reader starts at the cursor and returns where the next one goes on.
    char* ReadDeclaration(HtmlNode& node, char* p);
    char* ReadTag(HtmlNode& node, char* p);
    char* ReadAttributes(HtmlNode& node, char* p);
    char* ReadAttributeValue(HtmlAttribute& attribute, char* p, bool& tagEnded);
    char* ReadBody(HtmlNode& node, char* p);
    char* ReadScriptBody(HtmlNode& node, char* p, bool scriptRules);

    std::optional<std::string_view> LinkFrom(const HtmlNode* node);
    std::optional<std::string_view> TextFrom(const HtmlNode* node);

    std::unique_ptr<char[]> m_text;
    std::size_t m_size = 0;
    html_detail::RecordPool<HtmlNode> m_nodes;
    html_detail::RecordPool<HtmlAttribute> m_attributes;
    HtmlNode* m_first = nullptr;
    HtmlNode* m_last = nullptr;
    const HtmlNode* m_cursor = nullptr;
    bool m_tokenized = false;
};

}  // namespace ts
