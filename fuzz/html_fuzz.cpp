// Rich content as it arrives in questions, answers and posts: the tokenizer with both walkers,
// the block splitter and the text shown for each block.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commonuimgr/htmlblocks.h"
#include "commonuimgr/htmlcontent.h"
#include "commonuimgr/htmlobject.h"
#include "fuzzsupport.h"

namespace {

using namespace ts;

bool HasBlankOrTag(std::string_view text) {
    return text.find_first_of(" \t\r\n<") != std::string_view::npos;
}

void Walk(CHtmlObject& html) {
    for (auto link = html.GetFirstLink(); link; link = html.GetNextLink()) {
        ClassifyLink(*link);
    }
    for (auto text = html.GetFirstText(); text; text = html.GetNextText()) {
        // A body text runs to the next blank or tag; script and style bodies are passed over.
        FUZZ_CHECK(!text->empty() && !HasBlankOrTag(*text));
        FUZZ_CHECK(DecodeHtmlEntities(std::string(*text)).size() <= text->size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseScratchHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content = fuzz::Text(data, size);

    CHtmlObject html;
    html.Load(content);
    html.Tokenize();
    Walk(html);
    // The same object again, with the first half: nothing of the longer text may remain.
    html.Load(std::string_view(content).substr(0, size / 2));
    html.Tokenize();
    Walk(html);

    std::string changed = content;
    HtmlBlocks blocks;
    SplitHtmlContent(changed, blocks);
    FUZZ_CHECK(!blocks.Empty());
    if (IsHtmlContent(content)) {
        FUZZ_CHECK(changed.find(' ') == std::string::npos);
    } else {
        FUZZ_CHECK(blocks.texts.size() == 1 && blocks.texts[0] == content);
    }
    const HtmlDecoration decoration{"3.", 1, size % 2 == 0 ? 0 : -1};
    for (std::size_t i = 0; i < blocks.texts.size(); ++i) {
        TextBlockForDisplay(blocks.texts[i], static_cast<int>(i + 1), decoration);
    }
    for (const auto* links : {&blocks.images, &blocks.videos, &blocks.others}) {
        for (const std::string& link : *links) {
            FUZZ_CHECK(!link.empty());
        }
    }
    return 0;
}
