// Filling the rich content of the Q&A pages: a question's or an answer's text with its
// attachments, in the answer-page block layouts.
#pragma once

#include <string>
#include <vector>

#include "httpmgr/qarecords.h"

namespace ts {

class CHtmlUI;

// Reset, the Q&A layouts, the content, its attachments (videos by their type, the rest as
// pictures; empty addresses skipped) and the text and picture blocks shown.
void FillAnswerHtml(CHtmlUI& html, const std::string& content,
                    const std::vector<AdjunctItem>& adjuncts, bool forQuestion);

}  // namespace ts
