// What rich content is made of: whether a text is HTML at all, the entities its text blocks
// may hold, and the kinds of the addresses it links to. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace ts {

// True when the content holds one of the markers "<html>", "<head>", "<title>", "<body>",
// "<a>", "<p>" or their closing tags (compared exactly). An empty content is no HTML.
bool IsHtmlContent(std::string_view content);

// Decodes the entities of the table, one row after the other in table order; each row
// replaces every occurrence left to right and goes on after what it inserted. So "&amp;lt;"
// stays "&lt;" (its row came first) while "&amp;middot;" becomes "·".
std::string DecodeHtmlEntities(std::string text);

// The text after an address's last "." (the whole address when it has none).
std::string_view LinkExtension(std::string_view address);
// "jpg", "jpeg", "png", "bmp", "tiff", "tif", "gif", without regard to case.
bool IsImageExtension(std::string_view extension);
// "mp4", "avi", "mov", "rmvb", "rm", "flv", "3gp", without regard to case.
bool IsVideoExtension(std::string_view extension);

enum class HtmlLinkKind { Image, Video, Other };
HtmlLinkKind ClassifyLink(std::string_view address);

}  // namespace ts
