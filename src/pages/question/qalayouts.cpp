/*
 * Fills a rich-content control with an answer's (or a question's) text and attachments. It resets
 * the control, sets the four answer layouts, and parses the content. It then adds each attachment
 * as a video or an image address, with qa::IsVideoAdjunct deciding which. Finally it shows the
 * text and image blocks.
 */
#include "pages/question/qalayouts.h"

#include "commonuimgr/htmlui.h"
#include "pages/question/qarules.h"

namespace ts {

void FillAnswerHtml(CHtmlUI& html, const std::string& content,
                    const std::vector<AdjunctItem>& adjuncts, bool forQuestion) {
    // The reset comes first, so a reused control starts the new fill from scratch.
    html.Reset();
    html.SetLayoutFiles(".\\question\\htmltextforanswer.xml", ".\\question\\htmlimageforanswer.xml",
                        ".\\question\\htmlvideoforanswer.xml",
                        ".\\question\\htmlotherforanswer.xml");
    html.SetContent(content);
    html.Parse();
    for (const AdjunctItem& adjunct : adjuncts) {
        // `forQuestion` only chooses which attachment rule qa::IsVideoAdjunct applies. Every
        // attachment that is not judged to be a video is added as an image.
        if (qa::IsVideoAdjunct(adjunct.adjunctType, forQuestion)) {
            html.AddVideoAddress(adjunct.adjunctUrl);
        } else {
            html.AddImageAddress(adjunct.adjunctUrl);
        }
    }
    html.ShowBlocks(kHtmlTextBlocks | kHtmlImageBlocks);
}

}  // namespace ts
