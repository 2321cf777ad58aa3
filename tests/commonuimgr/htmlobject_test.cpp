// The tokenizer: what nodes a text is cut into, and what the two walkers hand out.
#include "commonuimgr/htmlobject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ts {
namespace {

// One node as `name[attr=value,attr]"text"`, attributes in list order; nodes joined by " | ".
std::string Dump(const CHtmlObject& html) {
    std::string out;
    // The nodes form a singly linked list that starts at GetFirstNode and ends at a null next
    // pointer.
    for (const HtmlNode* node = html.GetFirstNode(); node != nullptr; node = node->next) {
        if (!out.empty()) out += " | ";
        out += node->name;
        // A node without attributes prints no brackets, and an attribute with a null value prints
        // its bare name, as "disabled" does.
        if (node->attributes != nullptr) {
            out += '[';
            for (const HtmlAttribute* a = node->attributes; a != nullptr; a = a->next) {
                out += a->name;
                if (a->value != nullptr) out += std::string("=") + a->value;
                if (a->next != nullptr) out += ',';
            }
            out += ']';
        }
        // Only nodes with a body text print a quoted part; in the empty-tag case this leaves a
        // nameless node shown as just "x" in quotes.
        if (node->text != nullptr) out += std::string("\"") + node->text + "\"";
    }
    return out;
}

// Tokenize cuts the text given to the latest Load; the dump then lists the resulting nodes in
// order.
std::string Tokenized(const std::string& text) {
    CHtmlObject html;
    html.Load(text);
    html.Tokenize();
    return Dump(html);
}

struct TokenCase {
    const char* what;
    std::string input;
    std::string nodes;
};

class TokenizeTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizeTest, CutsTheTextIntoNodes) {
    EXPECT_EQ(Tokenized(GetParam().input), GetParam().nodes) << GetParam().what;
}

// Attributes are stored in reverse of their written order, and an unquoted name runs to = or >, so
// blanks stay inside it. A body text ends at its first blank or line break, and the rest is
// dropped. Text before the first tag becomes a tag name. Script and style bodies keep any < that
// sits inside brackets, quotes or comments, but line comments count only in scripts.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizeTest,
    ::testing::Values(
        TokenCase{"plain element", "<p>hello</p>", R"(p"hello" | /p)"},
        TokenCase{"nested and unclosed", "<div><p>one<b>two</div>",
                  R"(div | p"one" | b"two" | /div)"},
        TokenCase{"attributes in reverse order, double, single and no quotes",
                  R"(<a href="x.pdf" title='t y' data=v>go</a>)",
                  R"(a[data=v,title=t y,href=x.pdf]"go" | /a)"},
        TokenCase{"attribute without value", "<input disabled><p>x</p>",
                  R"(input[disabled] | p"x" | /p)"},
        TokenCase{"an attribute name runs to = or >", "<td nowrap width=5>x</td>",
                  R"(td[nowrap width=5]"x" | /td)"},
        TokenCase{"unquoted value ends at the tag's end", "<img src=a.png><p>t</p>",
                  R"(img[src=a.png] | p"t" | /p)"},
        TokenCase{"quoted value keeps > and blanks", R"(<a title="a > b">x</a>)",
                  R"(a[title=a > b]"x" | /a)"},
        TokenCase{"attribute list stops at a new tag", "<a x=1 <b>y</b>", R"(a[x=1] | b"y" | /b)"},
        TokenCase{"comment holds tags", "<!-- a <b> c --><p>x</p>",
                  R"(!-- a <b> c -- | p"x" | /p)"},
        TokenCase{"declaration", "<!DOCTYPE html><html>", "!DOCTYPE html | html"},
        TokenCase{"body text ends at a blank, the rest is skipped", "<p>two words</p>",
                  R"(p"two" | /p)"},
        TokenCase{"body text ends at a line break", "<p>line1\nline2</p>", R"(p"line1" | /p)"},
        TokenCase{"blanks before a body are skipped", "<p>\n  text</p>", R"(p"text" | /p)"},
        TokenCase{"CJK text", "<p>中文内容，含标点。</p>", R"(p"中文内容，含标点。" | /p)"},
        TokenCase{"closing tag with a blank", "<p>a</p >b<i>c</i>", R"(p"a" | /p"b" | i"c" | /i)"},
        TokenCase{"text before the first tag is a tag name", "  hello <p>x</p>",
                  R"(hello | p"x" | /p)"},
        TokenCase{"script body keeps < inside brackets and quotes",
                  R"(<p>word</p><script>if (a<b) { x = "<"; }</script><p>end</p>)",
                  R"(p"word" | /p | script"if (a<b) { x = "<"; }" | /script | p"end" | /p)"},
        TokenCase{"script name without regard to case", "<SCRIPT>f(a<b)</SCRIPT>",
                  R"~(SCRIPT"f(a<b)" | /SCRIPT)~"},
        TokenCase{"script line comment and escaped quote",
                  "<script>// a<b\ns = \"q\\\"<\";</script>",
                  "script\"// a<b\ns = \"q\\\"<\";\" | /script"},
        TokenCase{"style block comment", "<style>/* <b> */ p{}</style>",
                  R"(style"/* <b> */ p{}" | /style)"},
        TokenCase{"style has no line comments", "<style>a // b<i>", R"(style"a // b" | i)"},
        TokenCase{"unterminated quote runs to the end", R"(<a href="x>y)", "a[href=x>y]"},
        TokenCase{"unterminated comment", "<!-- open", "!-- open"},
        TokenCase{"empty tag", "<>x", R"("x")"}, TokenCase{"empty text", "", ""},
        TokenCase{"blanks only", " \t\r\n ", ""}));

// The 2000 closers outnumber the 1024 openers that are counted, yet the depth ends at 0, so the
// <i> after them is read as a tag.
TEST(TokenizeTest, NestingDeeperThanTheLimitIsNotFollowed) {
    // 2000 openers, of which 1024 are followed; their closers bring the depth back to 0.
    const std::string body = std::string(2000, '(') + std::string(2000, ')');
    EXPECT_EQ(Tokenized("<script>" + body + "<i>"), "script\"" + body + "\" | i");
    // Still inside the followed nesting: the "<" is part of the body, which runs to the end.
    const std::string open = std::string(1500, '[') + "<i>";
    // The 1500 unclosed openers hold the counted depth at its cap, never at 0, so no later < can
    // end the script body.
    EXPECT_EQ(Tokenized("<script>" + open), "script\"" + open + "\"");
}

// The second Load discards the first text's nodes, so only nodes of the new text remain after
// Tokenize.
TEST(TokenizeTest, LoadReplacesEarlierNodes) {
    CHtmlObject html;
    html.Load("<p>first</p>");
    html.Tokenize();
    html.Load("<i>second</i>");
    html.Tokenize();
    EXPECT_EQ(Dump(html), R"(i"second" | /i)");
}

// Runs a walker to its end.
template <class First, class Next>
std::vector<std::string> Walk(const std::string& text, First first, Next next) {
    // first and next are member-function pointers; the loop dereferences each result and stops at
    // the first empty one.
    CHtmlObject html;
    html.Load(text);
    html.Tokenize();
    std::vector<std::string> out;
    for (auto item = (html.*first)(); item; item = (html.*next)()) out.emplace_back(*item);
    return out;
}

std::vector<std::string> Links(const std::string& text) {
    return Walk(text, &CHtmlObject::GetFirstLink, &CHtmlObject::GetNextLink);
}

std::vector<std::string> Texts(const std::string& text) {
    return Walk(text, &CHtmlObject::GetFirstText, &CHtmlObject::GetNextText);
}

using Strings = std::vector<std::string>;

// Each node gives at most one link: the first attribute in its stored, reversed list whose name
// starts with href or src, matched without case. So HREF, written last, wins over src, and srcset
// counts as src.
TEST(HtmlWalkerTest, LinksComeFromHrefAndSrcInDocumentOrder) {
    EXPECT_EQ(Links(R"(<p><img src="a.png"></p><video src="v.mp4"></video><a href="d.pdf">d</a>)"),
              (Strings{"a.png", "v.mp4", "d.pdf"}));
    // The first matching attribute of the (reversed) list; names by prefix, without case.
    EXPECT_EQ(Links(R"(<a src="s.png" HREF="h.pdf">)"), Strings{"h.pdf"});
    EXPECT_EQ(Links(R"(<img srcset="big.png" alt="x">)"), Strings{"big.png"});
    EXPECT_EQ(Links(R"(<p class="c" title="t">x</p>)"), Strings{});
}

// Attributes without a value are passed over, and script and style nodes give no link even when
// they have a src. An empty value is still handed out as a link.
TEST(HtmlWalkerTest, LinkWalkerPassesOverValuelessAttributesScriptsAndStyles) {
    EXPECT_EQ(Links(R"(<a href>x</a><img src="b.png">)"), Strings{"b.png"});
    EXPECT_EQ(
        Links(R"(<script src="app.js"></script><style src="s.css"></style><img src="c.gif">)"),
        Strings{"c.gif"});
    // An empty value is a link (the block splitter stops there), not the end of the walk.
    EXPECT_EQ(Links(R"(<a href="">x</a><img src="b.png">)"), (Strings{"", "b.png"}));
}

// Only body texts outside script and style nodes are walked, with entities left encoded. The "d"
// after </i> is the closing tag's own body, so it comes out as a separate text.
TEST(HtmlWalkerTest, TextsAreBodyTextsOutsideScriptsAndStyles) {
    EXPECT_EQ(Texts("<p>one</p><script>var a;</script><style>p{}</style><b>two</b>"),
              (Strings{"one", "two"}));
    EXPECT_EQ(Texts("<p>a&nbsp;b<i>c</i>d</p>"), (Strings{"a&nbsp;b", "c", "d"}));
    EXPECT_EQ(Texts(""), Strings{});
}

// Once a walk has ended, further GetNextText calls keep giving nothing. GetNextLink called without
// starting a link walk gives nothing here too, while GetFirstText restarts from the first node.
TEST(HtmlWalkerTest, NextAfterTheEndGivesNothing) {
    CHtmlObject html;
    html.Load("<p>only</p>");
    html.Tokenize();
    EXPECT_EQ(html.GetFirstText(), "only");
    EXPECT_FALSE(html.GetNextText());
    EXPECT_FALSE(html.GetNextText());
    EXPECT_FALSE(html.GetNextLink());
    // A new walk starts over.
    EXPECT_EQ(html.GetFirstText(), "only");
}

}  // namespace
}  // namespace ts
