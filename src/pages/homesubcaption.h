// The home section's sub-caption (全部, 课程分类, 推荐课程, 热门课程) above the pages that belong
// to the home section: the personal pages and the download page show it with none of its
// options marked.
#pragma once

namespace ts {

class CPaintManagerUI;
class CTabLayoutUI;

// Selects the home sub-caption and unmarks its options.
void ShowPersonalSubCaption(CPaintManagerUI& pm, CTabLayoutUI* subCaption);
// Back on the home page from a personal page: "全部" is marked again when nothing is.
void MarkHomeSubCaptionIfNone(CPaintManagerUI& pm);

}  // namespace ts
