// The HTML test, entity decoding and the kinds of linked addresses.
#include "commonuimgr/htmlcontent.h"

#include <gtest/gtest.h>

namespace ts {
namespace {

// IsHtmlContent looks for fixed lower-case markers, among them <p>, </p>, <title>, <a> and </a>.
// An opener carrying attributes or written in upper case is not found, and <br> or <div> are not
// markers. A marker anywhere in the text counts, even between plain words.
TEST(HtmlContentTest, HtmlMarkersAreMatchedExactly) {
    struct Case {
        const char* content;
        bool html;
    } const cases[] = {
        {"", false},
        {"two words", false},
        {"<p>x</p>", true},
        {"x</p>", true},
        {"<html><body>y", true},
        {"<title>t", true},
        {"<a>link", true},
        {"<P>upper case</P>", false},
        {"<a href=\"x\">attributes hide the opening marker", false},
        {"<a href=\"x\">the closing one shows</a>", true},
        {"<br><div>no marker</div>", false},
        {"1 <p> 2", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHtmlContent(c.content), c.html) << c.content;
}

// Each table row is replaced across the whole string before the next row runs, so an earlier row's
// output can be decoded again by a later one. "&amp;middot;" becomes "&middot;" and then "·",
// while "&amp;lt;" stops at "&lt;" because the &lt; row has already run. Unknown or upper-case
// entities stay as they are.
TEST(HtmlContentTest, EntitiesDecodeRowByRowInTableOrder) {
    struct Case {
        const char* encoded;
        const char* decoded;
    } const cases[] = {
        {"a&nbsp;b", "a b"},
        {"a&lt;b&gt;c", "a<b>c"},
        {"&quot;q&quot;", "\"q\""},
        // "&amp;" comes after "&lt;" and before "&middot;".
        {"&amp;lt;", "&lt;"},
        {"&amp;middot;", "·"},
        {"&amp;amp;", "&amp;"},
        {"&&lt;", "&<"},
        {"&and;&minus;&plusmn;&ge;&ne;&times;&divide;", "∧-±≥≠×÷"},
        {"&ldquo;中文&rdquo;&middot;", "“中文”·"},
        {"&unknown; &NBSP; & plain", "&unknown; &NBSP; & plain"},
        {"no entities", "no entities"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeHtmlEntities(c.encoded), c.decoded) << c.encoded;
}

// The extension, matched without case, decides the kind. A query after it or a dot in the host
// gives Other, and an address without a dot is its own extension.
TEST(HtmlContentTest, LinksAreClassifiedByTheTextAfterTheLastDot) {
    struct Case {
        const char* address;
        HtmlLinkKind kind;
    } const cases[] = {
        {"http://h/img/a.PNG", HtmlLinkKind::Image},
        {"b.jpeg", HtmlLinkKind::Image},
        {"c.Tif", HtmlLinkKind::Image},
        {"d.gif", HtmlLinkKind::Image},
        {"v.MP4", HtmlLinkKind::Video},
        {"v.rmvb", HtmlLinkKind::Video},
        {"v.3gp", HtmlLinkKind::Video},
        {"doc.pdf", HtmlLinkKind::Other},
        {"a.png?x=1", HtmlLinkKind::Other},
        {"http://h.cn/file", HtmlLinkKind::Other},  // "cn/file"
        {"noextension", HtmlLinkKind::Other},
        {"jpg", HtmlLinkKind::Image},  // no "." : the whole address is the extension
        {"archive.png.zip", HtmlLinkKind::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyLink(c.address), c.kind) << c.address;
    EXPECT_EQ(LinkExtension("a.b.c"), "c");
    EXPECT_EQ(LinkExtension("none"), "none");
    // A trailing dot leaves an empty extension rather than falling back to the whole address.
    EXPECT_EQ(LinkExtension("trailing."), "");
}

}  // namespace
}  // namespace ts
