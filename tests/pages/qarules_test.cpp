// The Q&A rules: the post byte limit in local-code-page bytes, paging, and the attachment
// checks with their texts.
#include <gtest/gtest.h>

#include <climits>

#include "pages/question/qarules.h"

namespace ts::qa {
namespace {

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The limit is 600 local bytes. 299 characters at two bytes each make 598, plus "ab" gives 600,
// which passes, while "abc" gives 601. In UTF-8, 300 characters would be 900 bytes, yet they pass.
TEST(QaRules, PostsAreMeasuredInLocalBytes) {
    struct Case {
        std::string text;
        bool tooLong;
    };
    const Case cases[] = {
        {Repeat("a", 600), false},         {Repeat("a", 601), true},
        {Repeat("答", 300), false},  // a Chinese character counts two
        {Repeat("答", 301), true},         {Repeat("答", 299) + "ab", false},
        {Repeat("答", 299) + "abc", true}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPostTooLong(c.text), c.tooLong) << c.text.size();
}

// Pages hold ten questions, so 25 questions make 3 pages. PreviousPage never goes below 1, and
// NextPage never goes past the last page, giving 1 when there are no pages. StoredPage falls back
// to 1 for text that is empty, not positive, not a number or out of range.
TEST(QaRules, PagingStaysWithinThePages) {
    EXPECT_EQ(PageCount(0), 0);
    EXPECT_EQ(PageCount(1), 1);
    EXPECT_EQ(PageCount(10), 1);
    EXPECT_EQ(PageCount(25), 3);
    EXPECT_EQ(PageCount(-3), 0);
    EXPECT_EQ(PreviousPage(1), 1);
    EXPECT_EQ(PreviousPage(3), 2);
    EXPECT_EQ(NextPage(3, 3), 3);  // the last page is fetched again
    EXPECT_EQ(NextPage(2, 3), 3);
    EXPECT_EQ(NextPage(1, 0), 1);  // no questions: page 1 of 0
    for (const char* bad : {"", "0", "-2", "x1", "99999999999"})
        EXPECT_EQ(StoredPage(bad), 1) << bad;
    EXPECT_EQ(StoredPage("7"), 7);
    // The current page is wrapped in the colour markup shown, followed by "/" and the page count.
    EXPECT_EQ(PageText(1, 0), "{c #F12C1D}1{/c}/0");
}

// These are whole pages of ten rounded up, reached without the count ever exceeding INT32_MAX.
// 2147483640 gives exactly 214748364 pages, and one question more adds a page.
TEST(QaRules, PageCountOfAHostileCountDoesNotOverflow) {
    struct Case {
        std::int32_t count;
        std::int32_t pages;
    };
    const Case cases[] = {
        {INT32_MAX, 214748365},      // 2147483647 = 214748364 × 10 + 7
        {INT32_MAX - 7, 214748364},  // 2147483640: whole pages only
        {INT32_MAX - 6, 214748365},
        {INT32_MIN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PageCount(c.count), c.pages) << c.count;
    // One page below the last steps to it; on the last page the result stays put.
    EXPECT_EQ(NextPage(214748364, PageCount(INT32_MAX)), 214748365);
    EXPECT_EQ(NextPage(214748365, PageCount(INT32_MAX)), 214748365);
}

TEST(QaRules, QuestionKindsFollowTheCodePageOrderOfTheirNames) {
    // In code-page order 初 (B3F5) < 经 (BEAD) < 中 (D6D0); by code point 中 < 初 < 经. A
    // character beyond the BMP takes four bytes (😀: 94 39 FC 36) and an invalid byte becomes
    // U+FFFD (84 31 A4 37): both before the Chinese names, though after them in UTF-8.
    const std::vector<QuestionKind> children = {
        {"中级会计", "10"}, {"初级会计", "11"}, {"经济法", "12"},
        {"初级会计", "13"},  // the later entry of a name wins
        {"Excel", "14"},    {"😀表情", "15"},    {"\xFF坏名", "16"},
    };
    const std::vector<QuestionKind> kinds = OrderQuestionKinds(children);
    std::vector<std::string> shown;
    // Pairing each name with its id shows which of the two "初级会计" entries survived.
    for (const QuestionKind& kind : kinds) shown.push_back(kind.name + "=" + kind.id);
    EXPECT_EQ(shown, (std::vector<std::string>{"Excel=14", "\xFF坏名=16", "😀表情=15", "初级会计=13",
                                               "经济法=12", "中级会计=10"}));
    // An empty list of children gives an empty list of kinds.
    EXPECT_TRUE(OrderQuestionKinds({}).empty());
}

// A megabyte here is 1000000 bytes, so 2000000 fits a 2 M limit and 2000001 does not. Extensions
// match in any case, but a name ending in "jpg" without a dot does not match. "listed" counts
// attachments already chosen, so 2 listed against a maximum of 2 is too many. An empty video
// setting allows "MOV" but not "avi".
TEST(QaRules, AttachmentsFollowTheMembersLimits) {
    UploadLimits limits;
    limits.maxCount = 2;
    limits.pictureMegabytes = 2;
    limits.pictureTypes = "jpg,png";
    limits.videoMegabytes = 20;
    limits.videoTypes = "";  // the built-in types
    const auto picture = AttachmentKind::Picture;
    const auto video = AttachmentKind::Video;
    struct Case {
        AttachmentKind kind;
        std::string path;
        std::int64_t bytes;
        std::int32_t listed;
        AttachmentCheck check;
    };
    const Case cases[] = {
        {picture, "/home/u/a.jpg", 2000000, 0, AttachmentCheck::Ok},  // exactly the limit
        {picture, "/home/u/A.PNG", 10, 1, AttachmentCheck::Ok},       // upper-case extension
        {picture, "/home/u/a.jpg", 2000001, 0, AttachmentCheck::TooLarge},
        {picture, "/home/u/a.gif", 10, 0, AttachmentCheck::WrongType},
        {picture, "/home/u/jpg", 10, 0, AttachmentCheck::WrongType},
        {picture, "/home/u/a.jpg", 10, 2, AttachmentCheck::TooMany},
        {video, "/home/u/v.MOV", 20000000, 1, AttachmentCheck::Ok},
        {video, "/home/u/v.avi", 10, 0, AttachmentCheck::WrongType},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckAttachment(c.kind, limits, c.path, c.bytes, c.listed), c.check) << c.path;
    }
    limits.maxCount = 0;
    // A maximum of zero refuses even the first attachment.
    EXPECT_EQ(CheckAttachment(picture, limits, "a.jpg", 1, 0), AttachmentCheck::TooMany);

    limits.maxCount = 2;
    // The texts insert the count limit, the megabyte limit of the kind asked and the type setting
    // exactly as written.
    EXPECT_EQ(AttachmentMessage(AttachmentCheck::TooMany, picture, limits),
              "上传附件数量超过限制（2个）");
    EXPECT_EQ(AttachmentMessage(AttachmentCheck::TooLarge, picture, limits),
              "图片文件大小超过限制（2M）");
    EXPECT_EQ(AttachmentMessage(AttachmentCheck::TooLarge, video, limits),
              "视频文件大小超过限制（20M）");
    EXPECT_EQ(AttachmentMessage(AttachmentCheck::WrongType, picture, limits),
              "图片文件类型不符合要求（jpg,png）");
    // The row shows only the part of the path after the last backslash, prefixed by the given
    // number.
    EXPECT_EQ(AttachmentRowText(video, 3, "C:\\clips\\课堂.mp4"), "(3)视频附件：课堂.mp4");
}

// Each comma-separated type becomes a "*." pattern. An empty picture setting falls back to four
// built-in types.
TEST(QaRules, DialogFiltersComeFromTheWholeSetting) {
    UploadLimits limits;
    limits.pictureTypes = "jpg,png";
    EXPECT_EQ(FilterFor(AttachmentKind::Picture, limits).patterns,
              (std::vector<std::string>{"*.jpg", "*.png"}));
    limits.pictureTypes = "";
    EXPECT_EQ(FilterFor(AttachmentKind::Picture, limits).patterns,
              (std::vector<std::string>{"*.jpg", "*.png", "*.gif", "*.bmp"}));
    EXPECT_EQ(FilterFor(AttachmentKind::Video, limits).description, "视频文件(*.mp4,*.mov,etc)");
    // A setting far longer than any fixed buffer keeps every type.
    std::string many;
    // Builds 400 types, "ext0" through "ext399", joined by commas with none leading.
    for (int i = 0; i < 400; ++i) many += (i ? "," : "") + std::string("ext") + std::to_string(i);
    limits.videoTypes = many;
    const FileFilter filter = FilterFor(AttachmentKind::Video, limits);
    ASSERT_EQ(filter.patterns.size(), 400u);
    EXPECT_EQ(filter.patterns.back(), "*.ext399");
}

// For questions, "mp4" is accepted in all lower or all upper case but not mixed; for answers, only
// lower case is accepted.
TEST(QaRules, QuestionsTakeUpperCaseVideosAnswersDoNot) {
    EXPECT_TRUE(IsVideoAdjunct("mp4", true));
    EXPECT_TRUE(IsVideoAdjunct("MP4", true));
    EXPECT_TRUE(IsVideoAdjunct("mp4", false));
    EXPECT_FALSE(IsVideoAdjunct("MP4", false));
    EXPECT_FALSE(IsVideoAdjunct("Mp4", true));
    EXPECT_FALSE(IsVideoAdjunct("jpg", true));
}

}  // namespace
}  // namespace ts::qa
