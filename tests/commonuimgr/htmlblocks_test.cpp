// The block splitter behind CHtmlUI::Parse, decoration, block heights, and the image
// viewer's arithmetic.
#include "commonuimgr/htmlblocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commonuimgr/imageviewerrules.h"
#include "core/paths.h"
#include "core/testenv.h"

namespace ts {
namespace {

using Strings = std::vector<std::string>;

// One splitter case holds the input, the four block lists expected after a single call, and the
// content as the call leaves it, because SplitHtmlContent rewrites its argument in place.
struct SplitCase {
    const char* what;
    std::string content;
    Strings texts, images, videos, others;
    std::string contentAfter;
};

// The parameterised cases run on this fixture so that each gets its own TempHome, which is the
// folder the splitter's log is written under.
class SplitHtmlContentTest : public ::testing::TestWithParam<SplitCase> {
  protected:
    test::TempHome m_home;  // the log goes below it
};

TEST_P(SplitHtmlContentTest, FillsTheBlockLists) {
    const SplitCase& c = GetParam();
    // The content is copied because SplitHtmlContent takes it by reference and changes it, and the
    // case itself must stay as it was.
    std::string content = c.content;
    HtmlBlocks blocks;
    SplitHtmlContent(content, blocks);
    EXPECT_EQ(blocks.texts, c.texts) << c.what;
    EXPECT_EQ(blocks.images, c.images) << c.what;
    EXPECT_EQ(blocks.videos, c.videos) << c.what;
    EXPECT_EQ(blocks.others, c.others) << c.what;
    // Blanks anywhere, inside tags too, become &nbsp;, while line breaks stay; since a body text
    // ends at a line break, the line-break case yields only "line&nbsp;one".
    EXPECT_EQ(content, c.contentAfter) << c.what;
}

// The cases show the order of work. Blanks are replaced before tags are read, so
// <img&nbsp;src=...> still yields its link. An empty href stops link collection, so the image
// after it is lost while its text "x" is kept. When no list gains anything, the whole changed
// content becomes the single text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitHtmlContentTest,
    ::testing::Values(
        SplitCase{"plain text is one block, unchanged",
                  "two words",
                  {"two words"},
                  {},
                  {},
                  {},
                  "two words"},
        SplitCase{"spaces of HTML become &nbsp; so sentences stay whole",
                  "<p>two words</p>",
                  {"two&nbsp;words"},
                  {},
                  {},
                  {},
                  "<p>two&nbsp;words</p>"},
        SplitCase{"a line break still ends a text",
                  "<p>line one\nline two</p>",
                  {"line&nbsp;one"},
                  {},
                  {},
                  {},
                  "<p>line&nbsp;one\nline&nbsp;two</p>"},
        SplitCase{"an image alone, extension without case",
                  R"(<p><img src="fig/B.PNG"></p>)",
                  {},
                  {"fig/B.PNG"},
                  {},
                  {},
                  R"(<p><img&nbsp;src="fig/B.PNG"></p>)"},
        SplitCase{"a document link and its word",
                  R"(<a href="notes.pdf">讲义</a>)",
                  {"讲义"},
                  {},
                  {},
                  {"notes.pdf"},
                  R"(<a&nbsp;href="notes.pdf">讲义</a>)"},
        SplitCase{"an empty link ends the link pass",
                  R"(<a href="">x</a><img src="b.png">)",
                  {"x"},
                  {},
                  {},
                  {},
                  R"(<a&nbsp;href="">x</a><img&nbsp;src="b.png">)"},
        SplitCase{"a script's < inside brackets starts no tag",
                  "<p>word</p><script>if (a<b) {}</script>",
                  {"word"},
                  {},
                  {},
                  {},
                  "<p>word</p><script>if&nbsp;(a<b)&nbsp;{}</script>"},
        SplitCase{"every kind, in document order",
                  "<p>看图 作答</p><p><img src=\"http://h/q1.png\"></p>"
                  "<p><video src=\"http://h/v.mp4\"></video></p><p><img src='http://h/q2.JPG'></p>"
                  "<a href=\"http://h/d.pdf\">讲义</a>",
                  {"看图&nbsp;作答", "讲义"},
                  {"http://h/q1.png", "http://h/q2.JPG"},
                  {"http://h/v.mp4"},
                  {"http://h/d.pdf"},
                  "<p>看图&nbsp;作答</p><p><img&nbsp;src=\"http://h/q1.png\"></p>"
                  "<p><video&nbsp;src=\"http://h/v.mp4\"></video></p><p><img&nbsp;src='http://"
                  "h/q2.JPG'></p><a&nbsp;href=\"http://h/d.pdf\">讲义</a>"},
        SplitCase{"HTML without blocks falls back to the changed content",
                  "<p></p><br >",
                  {"<p></p><br&nbsp;>"},
                  {},
                  {},
                  {},
                  "<p></p><br&nbsp;>"}));

// The lists are appended to and never cleared. The fallback text is added only when all four lists
// are empty after the call, so an image already present suppresses it.
TEST_F(SplitHtmlContentTest, AppendsToListsAndFallsBackOnlyWhenAllAreEmpty) {
    HtmlBlocks blocks;
    blocks.images = {"attached.png"};
    std::string content = "<p></p>";
    SplitHtmlContent(content, blocks);
    EXPECT_EQ(blocks.texts, Strings{});
    EXPECT_EQ(blocks.images, Strings{"attached.png"});

    // The second call appends "b.gif" after the earlier entry, keeping document order across
    // calls.
    std::string more = "<p>more</p><img src=\"b.gif\">";
    SplitHtmlContent(more, blocks);
    EXPECT_EQ(blocks.texts, Strings{"more"});
    EXPECT_EQ(blocks.images, (Strings{"attached.png", "b.gif"}));
}

// The three calls cover the HTML, plain-text and failed-parse paths; each block or message must
// appear in the log under a CHtmlUI::Parse origin.
TEST_F(SplitHtmlContentTest, LogsEveryBlockUnderParse) {
    std::string html = R"(<p>a b</p><img src="i.png"><video src="v.avi"></video><a href="o.doc">)";
    std::string plain = "plain";
    std::string empty = "<p></p>";
    HtmlBlocks blocks;
    SplitHtmlContent(html, blocks);
    SplitHtmlContent(plain, blocks);
    HtmlBlocks none;
    SplitHtmlContent(empty, none);

    std::string log;
    // Every file in the log folder is concatenated, because this test does not fix the log file's
    // name.
    for (const auto& entry :
         std::filesystem::directory_iterator(GetTempFolder() + "tscaches/log/")) {
        log += test::ReadWholeFile(entry.path().string());
    }
    // An entry starts with a bracketed origin made of the source path and the qualified function;
    // the message follows after ")]-".
    const std::string origin = "[commonuimgr/htmlui(ts::CHtmlUI::Parse)(";
    for (const char* text : {"image : i.png", "video : v.avi", "other : o.doc", "text : a&nbsp;b",
                             "非HTML的纯文本内容", "含html标签文本解析失败，将文本作为纯文本"}) {
        // Each message is searched together with its line end, so a message that only starts with
        // the expected text does not match.
        const std::size_t at = log.find(std::string(")]-") + text + "\n");
        ASSERT_NE(at, std::string::npos) << text << "\n" << log;
        // rfind from the message's position checks that a Parse origin occurs at or before it in
        // the log.
        EXPECT_NE(log.rfind(origin, at), std::string::npos) << text;
    }
}

// The decoration joins only the block whose index equals its second field: a third field of 0 or 5
// puts it in front, and -1 puts it after. Decoding runs once, on the joined string, so "a&amp;lt;"
// gives "a&lt;" and the decoration's own "&lt;" becomes "<".
TEST(HtmlDecorationTest, JoinsTheDecorationToItsBlockThenDecodes) {
    struct Case {
        const char* text;
        int index;
        HtmlDecoration decoration;
        const char* shown;
    } const cases[] = {
        {"题干&nbsp;内容", 1, {"3.", 1, 0}, "3.题干 内容"},
        {"题干", 1, {"3.", 1, 5}, "3.题干"},
        {"题干", 1, {"3.", 1, -1}, "题干3."},
        {"第二段", 2, {"3.", 1, 0}, "第二段"},
        {"第二段", 2, {"3.", 2, 0}, "3.第二段"},
        {"a&amp;lt;", 1, {"", 1, 0}, "a&lt;"},
        {"x", 1, {"&lt;", 1, 0}, "<x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextBlockForDisplay(c.text, c.index, c.decoration), c.shown) << c.text;
    }
}

// The block takes width / 900 + 1 line heights, with integer division. For example, 1800 gives 3 ×
// 20 = 60, 899 gives 20, 900 gives 40, and 2699 at 18 gives 3 × 18 = 54. Width 0 still takes one
// line, and height 0 always gives 0.
TEST(HtmlBlockHeightTest, OneLineHeightPerStartedLineOf900Pixels) {
    struct Case {
        int width, height, block;
    } const cases[] = {
        {1800, 20, 60}, {0, 20, 20}, {899, 20, 20}, {900, 20, 40}, {2699, 18, 54}, {500, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextBlockHeight(c.width, c.height), c.block) << c.width << "x" << c.height;
    }
}

// The name is the text after the last / or \, with any query and fragment dropped and percent
// escapes kept; a bare host or a trailing slash gives an empty name.
TEST(HtmlBlockFileNameTest, TheLastPartOfThePathNamesThePicture) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://h.example/img/a/graph.png", "graph.png"},
        {"https://h.example/p/%E5%9B%BE.jpg?w=100#top", "%E5%9B%BE.jpg"},
        {"HTTP://h.example", ""},  // a host names no file
        {"http://h.example/dir/", ""},
        {"upload\\pic.gif", "pic.gif"},
        {"pic.bmp", "pic.bmp"},
    };
    for (const auto& [address, name] : cases) EXPECT_EQ(BlockFileName(address), name) << address;
}

// The client size is the picture plus a 24 × 100 frame. A width over 4/5 of the screen is capped
// there and the height scaled by the same ratio, truncating, and then the height is treated the
// same way. For 1176×380 on 800×600, 1200×480 becomes 640×256. For 800×600, 824×700 becomes
// 640×543 and then 565×480.
TEST(ImageViewerRulesTest, ClientSizeStaysWithinFourFifthsOfTheScreen) {
    struct Case {
        int width, height, screenWidth, screenHeight;
        ViewerSize size;
    } const cases[] = {
        {480, 270, 800, 600, {504, 370}},   // fits: picture plus frame
        {615, 100, 800, 600, {639, 200}},   // one pixel below the width limit
        {616, 100, 800, 600, {640, 200}},   // at the limit: cut (no change of scale)
        {1176, 380, 800, 600, {640, 256}},  // wider: height scaled alike
        {800, 600, 800, 600, {565, 480}},   // both limits, width then height
        {100, 1000, 800, 600, {54, 480}},   // tall
        {1896, 980, 1920, 1080, {1536, 864}}, {0, 0, 800, 600, {24, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewerClientSize(c.width, c.height, c.screenWidth, c.screenHeight), c.size)
            << c.width << "x" << c.height;
    }
}

// The copy's name is the id plus the last extension of the file name, with its case kept.
// "a.tar.gz" keeps only ".gz", and the dot in ".local" is in a folder, so "pic" gives the bare id.
TEST(ImageViewerRulesTest, TurnedCopiesKeepTheFileNameExtension) {
    struct Case {
        const char* path;
        const char* name;
    } const cases[] = {
        {"/cache/image/q-fig-1.png", "id.png"},
        {"/home/u/.local/share/pic", "id"},
        {"C:\\x\\y.JPG", "id.JPG"},
        {"a.tar.gz", "id.gz"},
        {"", "id"},
    };
    for (const Case& c : cases) EXPECT_EQ(TurnedImageName("id", c.path), c.name) << c.path;
}

}  // namespace
}  // namespace ts
