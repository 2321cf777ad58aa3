/*
 * Decides whether a text is HTML by searching for a fixed set of tag markers, decodes a fixed
 * table of entities by plain substring replacement, and sorts link addresses into images, videos
 * and others by the text after their last dot, compared without regard to case. The functions keep
 * no state between calls; everything they know comes from the constant tables here.
 */
#include "commonuimgr/htmlcontent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

namespace ts {

namespace {

constexpr std::array<std::string_view, 12> kHtmlMarkers = {
    "<html>",  "<head>",  "<title>",  "<body>",  "<a>",  "<p>",
    "</html>", "</head>", "</title>", "</body>", "</a>", "</p>"};

struct Entity {
    std::string_view name;
    std::string_view character;
};

// The order matters: "&amp;" comes after "&lt;", "&gt;" and "&quot;" but before the rest.
constexpr Entity kEntities[] = {
    {"&nbsp;", " "},   {"&and;", "∧"},    {"&lt;", "<"},     {"&gt;", ">"},    {"&quot;", "\""},
    {"&minus;", "-"},  {"&plusmn;", "±"}, {"&ge;", "≥"},     {"&ne;", "≠"},    {"&times;", "×"},
    {"&divide;", "÷"}, {"&amp;", "&"},    {"&middot;", "·"}, {"&ldquo;", "“"}, {"&rdquo;", "”"},
};

constexpr std::string_view kImageExtensions[] = {"jpg", "jpeg", "png", "bmp", "tiff", "tif", "gif"};
constexpr std::string_view kVideoExtensions[] = {"mp4", "avi", "mov", "rmvb", "rm", "flv", "3gp"};

// Lengths must match first; case is then folded one byte at a time with std::tolower, applied to
// each byte as an unsigned char.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

template <std::size_t N>
bool IsOneOf(std::string_view extension, const std::string_view (&list)[N]) {
    return std::any_of(std::begin(list), std::end(list),
                       [&](std::string_view e) { return EqualsNoCase(extension, e); });
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never scanned again:
    // "&amp;amp;" becomes "&amp;", not "&".
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

bool IsHtmlContent(std::string_view content) {
    return std::any_of(kHtmlMarkers.begin(), kHtmlMarkers.end(), [&](std::string_view marker) {
        return content.find(marker) != std::string_view::npos;
    });
}

std::string DecodeHtmlEntities(std::string text) {
    // Text without any "&" holds no entity and is returned without scanning the table.
    if (text.find('&') == std::string::npos) return text;
    for (const Entity& entity : kEntities) {
        ReplaceAll(text, entity.name, entity.character);
    }
    return text;
}

std::string_view LinkExtension(std::string_view address) {
    // "a/b.JPG" gives "JPG", an image; "clip" has no dot and is compared whole, and "x.png?1"
    // gives "png?1", so both are Other.
    const std::size_t dot = address.rfind('.');
    return dot == std::string_view::npos ? address : address.substr(dot + 1);
}

bool IsImageExtension(std::string_view extension) {
    return IsOneOf(extension, kImageExtensions);
}

bool IsVideoExtension(std::string_view extension) {
    return IsOneOf(extension, kVideoExtensions);
}

HtmlLinkKind ClassifyLink(std::string_view address) {
    const std::string_view extension = LinkExtension(address);
    // The two extension lists share no entry, so testing images first decides nothing.
    if (IsImageExtension(extension)) return HtmlLinkKind::Image;
    if (IsVideoExtension(extension)) return HtmlLinkKind::Video;
    return HtmlLinkKind::Other;
}

}  // namespace ts
