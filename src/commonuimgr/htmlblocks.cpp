// The splitter is the body of CHtmlUI::Parse and logs under it.
#define TS_LOG_MODULE "commonuimgr/htmlui"

#include "commonuimgr/htmlblocks.h"

#include "commonuimgr/htmlcontent.h"
#include "commonuimgr/htmlhelper.h"
#include "commonuimgr/htmlobject.h"
#include "core/log.h"

namespace ts {

namespace {

// Every log line of the splitter is filed under this function name, not under the helpers that
// write it.
constexpr const char* kParseFunction = "ts::CHtmlUI::Parse";

// The caller passes its own __LINE__, so each entry points at the step that logged it.
void LogParse(const std::string& text, int line) {
    WriteLog(text, TS_LOG_MODULE, kParseFunction, line);
}

}  // namespace

void SplitHtmlContent(std::string& content, HtmlBlocks& blocks) {
    // Plain text returns before the space replacement, so its single block keeps its spaces as
    // they are.
    if (!IsHtmlContent(content)) {
        LogParse("非HTML的纯文本内容", __LINE__);
        blocks.texts.push_back(content);
        return;
    }
    // Links are read from the content before its spaces change, so addresses keep their spaces;
    // the text pass reads the changed content, so text blocks hold "&nbsp;", which
    // DecodeHtmlEntities turns back into spaces when a block is shown.
    CollectLinkBlocks(content, blocks);
    ReplaceSpacesWithNbsp(content);
    CollectTextBlocks(content, blocks);
    // Empty looks at all four lists, so blocks already present before this call also stop the
    // fallback.
    if (blocks.Empty()) {
        LogParse("含html标签文本解析失败，将文本作为纯文本", __LINE__);
        blocks.texts.push_back(content);
    }
}

void CollectLinkBlocks(const std::string& content, HtmlBlocks& blocks) {
    CHtmlObject html;
    html.Load(content);
    html.Tokenize();
    // The first null or empty link ends the pass, even if later links exist.
    for (auto link = html.GetFirstLink(); link && !link->empty(); link = html.GetNextLink()) {
        std::string address(*link);
        switch (ClassifyLink(address)) {
            case HtmlLinkKind::Image:
                LogParse("image : " + address, __LINE__);
                blocks.images.push_back(std::move(address));
                break;
            case HtmlLinkKind::Video:
                LogParse("video : " + address, __LINE__);
                blocks.videos.push_back(std::move(address));
                break;
            case HtmlLinkKind::Other:
                LogParse("other : " + address, __LINE__);
                blocks.others.push_back(std::move(address));
                break;
        }
    }
}

void ReplaceSpacesWithNbsp(std::string& content) {
    std::string::size_type at = content.find(' ');
    if (at == std::string::npos) return;
    std::string changed;
    // Each space grows by five bytes, so a quarter extra avoids regrowth only while spaces are a
    // twentieth or less of the text.
    changed.reserve(content.size() + content.size() / 4);
    std::string::size_type from = 0;
    // Copies the run before each space, then the entity: "a b c" becomes "a&nbsp;b&nbsp;c".
    for (; at != std::string::npos; from = at + 1, at = content.find(' ', from)) {
        changed.append(content, from, at - from);
        changed += "&nbsp;";
    }
    // Copies what follows the last space.
    changed.append(content, from, std::string::npos);
    content = std::move(changed);
}

void CollectTextBlocks(const std::string& content, HtmlBlocks& blocks) {
    CHtmlObject html;
    html.Load(content);
    html.Tokenize();
    for (auto text = html.GetFirstText(); text && !text->empty(); text = html.GetNextText()) {
        std::string block(*text);
        LogParse("text : " + block, __LINE__);
        blocks.texts.push_back(std::move(block));
    }
}

std::string JoinDecoration(const std::string& text, const std::string& decoration, int side) {
    // With decoration "3." and side 0, "Why" becomes "3.Why"; with side -1 it becomes "Why3.".
    return side >= 0 ? decoration + text : text + decoration;
}

std::string TextBlockForDisplay(const std::string& text, int index,
                                const HtmlDecoration& decoration) {
    // An empty decoration text is never joined, whatever its position.
    if (!decoration.text.empty() && index == decoration.position) {
        return DecodeHtmlEntities(JoinDecoration(text, decoration.text, decoration.side));
    }
    return DecodeHtmlEntities(text);
}

bool IsFetchedBlockAddress(const std::string& address) {
    return CHtmlHelper::StartsWithNoCase(address.c_str(), "http://") ||
           CHtmlHelper::StartsWithNoCase(address.c_str(), "https://");
}

std::string BlockFileName(const std::string& address) {
    std::string path = address.substr(0, address.find_first_of("?#"));
    const std::size_t scheme = path.find("://");
    if (scheme != std::string::npos) {
        const std::size_t pathStart = path.find('/', scheme + 3);
        path = pathStart == std::string::npos ? std::string() : path.substr(pathStart);
    }
    // Backslashes separate parts too, so "c:\\d\\e.gif" gives "e.gif".
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int TextBlockHeight(int width, int height) {
    // Integer division counts lines: width 1000 and height 20 give 20 × (1 + 1) = 40, while
    // exactly 900 also counts two lines and 0 counts one.
    return height * (width / kHtmlLineWidth + 1);
}

}  // namespace ts
