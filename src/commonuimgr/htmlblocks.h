// Rich content as blocks: the splitter that turns a content into text, image, video and
// other blocks, and the arithmetic of showing them. Everything the rich-content control
// decides without a widget lives here.
#pragma once

#include <string>
#include <vector>

namespace ts {

// Kinds of blocks, as bits of the set the control is asked to show.
enum HtmlBlockKind : unsigned {
    kHtmlTextBlocks = 1,
    kHtmlImageBlocks = 2,
    kHtmlVideoBlocks = 4,
    kHtmlOtherBlocks = 8,
};

// Text blocks are measured against lines of this width; images, videos and others take a
// fixed height each.
constexpr int kHtmlLineWidth = 900;
constexpr int kHtmlMediaBlockHeight = 155;

struct HtmlBlocks {
    std::vector<std::string> texts;   // in document order, entities still encoded
    std::vector<std::string> images;  // addresses
    std::vector<std::string> videos;
    std::vector<std::string> others;

    bool Empty() const {
        return texts.empty() && images.empty() && videos.empty() && others.empty();
    }
};

// Appends the blocks of `content` to `blocks` and logs each one. Plain text (no HTML marker)
// is one text block. HTML gets a link pass (images, videos, others by extension; an empty
// link ends it), then every space of `content` becomes "&nbsp;" so that sentences stay whole,
// then a text pass over the changed content. When both passes leave all lists empty, the
// changed content is the one text block.
void SplitHtmlContent(std::string& content, HtmlBlocks& blocks);

// The steps of SplitHtmlContent.
void CollectLinkBlocks(const std::string& content, HtmlBlocks& blocks);
void ReplaceSpacesWithNbsp(std::string& content);
void CollectTextBlocks(const std::string& content, HtmlBlocks& blocks);

// A decoration (a question number such as "3.") joined to one text block.
struct HtmlDecoration {
    std::string text;
    int position = 1;  // 1-based index of the text block that gets it
    int side = 0;      // 0 or more: before the text; negative: after it
};

// The decoration joined to `text` on its side.
std::string JoinDecoration(const std::string& text, const std::string& decoration, int side);
// Text block `index` (1-based) as it is shown: decorated when it is the decoration's block,
// entities decoded.
std::string TextBlockForDisplay(const std::string& text, int index,
                                const HtmlDecoration& decoration);

// Whether the file of an image or other block is downloaded: only for an http or https
// address (the scheme in any case). Any other scheme could reach local files or devices.
bool IsFetchedBlockAddress(const std::string& address);

// The file name of a block's address, the name a screen reader gives its picture: the last
// part of the path, without query or fragment ("" when the address names no file).
std::string BlockFileName(const std::string& address);

// Height of a text block measured as one line `width` × `height` pixels: one line height per
// started line of kHtmlLineWidth pixels.
int TextBlockHeight(int width, int height);

}  // namespace ts
