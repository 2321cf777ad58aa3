// CHtmlUI against the demo service: the blocks it shows, their controls, heights and clicks.
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commonuimgr/htmlui.h"
#include "commonuimgr/imageviewerrules.h"
#include "commonuimgr/showhtmlimagewnd.h"
#include "core/cachetree.h"
#include "core/paths.h"
#include "htmluifixture.h"
#include "toolkit/uiutil.h"
#include "windows/login_demoservice.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

// Wraps an address in a paragraph holding one img tag, which the parser turns into one image
// block. The address is inserted as is.
std::string Img(const std::string& url) {
    return "<p><img src=\"" + url + "\"></p>";
}

// Asks the found control for its "Button" interface, so a control of another class gives null
// instead of a wrong cast. A null block or a missing name also gives null, through InBlock.
CButtonUI* ButtonIn(CControlUI* block, const std::string& name) {
    CControlUI* control = InBlock(block, name);
    return control != nullptr ? static_cast<CButtonUI*>(control->GetInterface("Button")) : nullptr;
}

// Expects seven blocks. Three are text: the long paragraph, the link's text and the last
// paragraph. Two are images: the inline figure and the address added before showing. Then come one
// video and one other block for the PDF link.
TEST_F(HtmlUiTest, ShowsEveryKindOfBlockWithItsControls) {
    // Wider than one 900-pixel line at 14 pixels, narrower than two.
    const std::string longText =
        "下列各项中，属于企业流动资产的是哪一项？请结合资产负债表的列示规则，说明应收账款、"
        "存货与长期股权投资在报表中的归类，并写出判断依据。";
    const std::string fig = ServiceUrl("/files/img/q-fig-1.png");
    const std::string attachment = ServiceUrl("/files/img/res-802.png");
    const std::string video = ServiceUrl("/files/video/lesson-1.mp4");
    const std::string handout = ServiceUrl("/files/doc/handout-2005.pdf");
    Fill("<p>" + longText + "</p>" + Img(fig) + "<p><video src=\"" + video + "\"></video></p>" +
             "<p><a href=\"" + handout + "\">讲义</a></p><p>看图 作答</p>",
         kHtmlTextBlocks | kHtmlImageBlocks | kHtmlVideoBlocks | kHtmlOtherBlocks,
         [&](CHtmlUI& html) {
             // The decoration is prefixed to the first text block only. Block 0 reads "3."
             // followed by its text, while blocks 1 and 2 are checked without it.
             html.SetDecoration("3.");
             // The added address becomes a second image block, placed right after the inline
             // figure.
             html.AddImageAddress(attachment);
             html.AddImageAddress("");  // ignored
         });

    // Texts first, then images, videos, others.
    ASSERT_EQ(Html().GetCount(), 7);
    // The label keeps the full decorated text both as its caption and as its user data.
    auto* label = static_cast<CLabelUI*>(InBlock(Html().GetItemAt(0), "lblHtmlText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "3." + longText);
    EXPECT_EQ(label->GetUserData(), "3." + longText);
    EXPECT_EQ(InBlock(Html().GetItemAt(1), "lblHtmlText")->GetText(), "讲义");
    EXPECT_EQ(InBlock(Html().GetItemAt(2), "lblHtmlText")->GetText(), "看图 作答");

    // A text block is one line height per started 900 pixels of its text.
    CPaintManagerUI* pm = &m_host->GetPaintManager();
    // One line's height is measured from a single character in the label's own font and style. The
    // expected heights therefore follow whatever font the layout sets.
    const SIZE oneLine =
        CRenderEngine::GetTextSize(pm, "字", label->GetFont(), label->GetTextStyle());
    const SIZE whole =
        CRenderEngine::GetTextSize(pm, label->GetText(), label->GetFont(), label->GetTextStyle());
    // These two bounds pin the text between one and two line widths. For example, a width of 1300
    // starts a second 900-pixel span, so block 0 must be exactly two lines high.
    ASSERT_GT(whole.cx, kHtmlLineWidth);
    ASSERT_LT(whole.cx, 2 * kHtmlLineWidth);
    EXPECT_EQ(Html().GetItemAt(0)->GetFixedHeight(), 2 * oneLine.cy);
    EXPECT_EQ(Html().GetItemAt(1)->GetFixedHeight(), oneLine.cy);
    // The content width is the line width, matching the width of 900 that the host layout gives
    // the Html control.
    EXPECT_EQ(Html().GetContentWidth(), kHtmlLineWidth);

    // Pictures arrive in the cache, complete, after the blocks are shown.
    const std::string urls[] = {fig, attachment};
    // These are the sizes of the served files. Decoding the cached copies at full size shows each
    // download finished rather than leaving a partial file.
    const QSize sizes[] = {QSize(480, 270), QSize(800, 600)};
    for (int i = 0; i < 2; ++i) {
        // The image blocks are items 3 and 4, after the three text blocks, with the figure before
        // the added address.
        CButtonUI* picture = ButtonIn(Html().GetItemAt(3 + i), "btnHtmlImage");
        ASSERT_NE(picture, nullptr);
        const std::string path = GetCachedImagePath(urls[i]);
        // The button already names the cache path before the file exists. The wait allows the
        // download worker up to 20 seconds.
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(path); }, 20000)) << path;
        EXPECT_EQ(picture->GetNormalImage(), "file='" + path + "'");
        EXPECT_EQ(picture->GetUserData(), path);
        EXPECT_EQ(picture->GetToolTip(), "点击查看图片详情");
        EXPECT_EQ(QImage(QString::fromStdString(path)).size(), sizes[i]) << path;
    }

    CButtonUI* play = ButtonIn(Html().GetItemAt(5), "btnHtmlVideo");
    ASSERT_NE(play, nullptr);
    // The video block shows a fixed skin picture with a dest rectangle. Its user data keeps the
    // remote address, not a cache path.
    EXPECT_EQ(play->GetNormalImage(), "file='.\\system\\htmlvideo.png' dest='0,0,241,154'");
    EXPECT_EQ(play->GetUserData(), video);
    EXPECT_EQ(play->GetToolTip(), "点击查看视频详情");

    CButtonUI* other = ButtonIn(Html().GetItemAt(6), "btnHtmlImage");
    ASSERT_NE(other, nullptr);
    // The other block also points at a cache path derived from the link's address, with its
    // picture tiled in both directions. The wait below shows the PDF is downloaded too.
    const std::string handoutPath = GetCachedImagePath(handout);
    EXPECT_EQ(other->GetNormalImage(), "file='" + handoutPath + "' xtiled='true' ytiled='true'");
    EXPECT_EQ(other->GetUserData(), handoutPath);
    EXPECT_EQ(other->GetToolTip(), "点击查看其他类型详情");
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(handoutPath); }, 20000));

    // The total height is the sum of the fixed heights. That is 2+1+1 text lines, since each short
    // text fits on one line, plus four media blocks: two images, the video and the other block.
    int sum = 0;
    for (int i = 0; i < Html().GetCount(); ++i) sum += Html().GetItemAt(i)->GetFixedHeight();
    EXPECT_EQ(Html().GetTotalHeight(), sum);
    EXPECT_EQ(Html().GetTotalHeight(), (2 + 1 + 1) * oneLine.cy + 4 * kHtmlMediaBlockHeight);

    // Saves a picture of the host window under this name for people to look at.
    KeepPicture(*m_host, "htmlui-blocks.png");
}

// With only the text and image kinds asked for, the link's text "z" still becomes a text block.
// The video and the link's other block are dropped, and the text blocks come before the picture.
TEST_F(HtmlUiTest, ShowsOnlyTheKindsAskedForAndResetForgetsEverything) {
    const std::string content = "<p>题干</p>" + Img(ServiceUrl("/files/img/q-fig-2.png")) +
                                "<video src=\"x.mp4\"></video><a href=\"y.doc\">z</a>";
    Fill(content, kHtmlTextBlocks | kHtmlImageBlocks);
    ASSERT_EQ(Html().GetCount(), 3);  // "题干", "z", the picture
    EXPECT_NE(InBlock(Html().GetItemAt(2), "btnHtmlImage"), nullptr);
    // After Fill passed empty layout names, the video kind still reports its default layout, so an
    // empty name selects the default.
    EXPECT_EQ(Html().GetLayoutFile(kHtmlVideoBlocks), CHtmlUI::kDefaultVideoLayout);

    Html().Reset();
    EXPECT_EQ(Html().GetCount(), 0);
    EXPECT_EQ(Html().GetTotalHeight(), 0);
    EXPECT_EQ(Html().GetContentWidth(), 0);
    EXPECT_TRUE(Html().GetBlocks().Empty());
    EXPECT_EQ(Html().GetContent(), "");
    // Reset also returns the decoration's position to 1 and empties every layout file.
    EXPECT_EQ(Html().GetDecoration().position, 1);
    EXPECT_EQ(Html().GetLayoutFile(kHtmlTextBlocks), "");

    // Without layout files no kind has a layout: nothing is shown.
    Html().SetContent(content);
    // Reset left every layout file empty and SetLayoutFiles is not called again. No kind has a
    // layout, so none of the four kinds shows a block.
    Html().Parse();
    Html().ShowBlocks(kHtmlTextBlocks | kHtmlImageBlocks | kHtmlVideoBlocks | kHtmlOtherBlocks);
    EXPECT_EQ(Html().GetCount(), 0);
    EXPECT_EQ(Html().GetTotalHeight(), 0);
}

TEST_F(HtmlUiTest, ImageBlockOpensOneViewerThatTurnsThePicture) {
    const std::string fig = ServiceUrl("/files/img/q-fig-1.png");
    const std::string large = ServiceUrl("/files/img/res-808.png");
    Fill(Img(fig) + Img(large), kHtmlImageBlocks);
    ASSERT_EQ(Html().GetCount(), 2);
    for (const std::string& url : {fig, large}) {
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(GetCachedImagePath(url)); }, 20000));
    }
    // Taken before any click and compared at the end, this shows that opening and turning pictures
    // writes nothing below the installation folder.
    const auto installed = Snapshot(GetInstallFolder());
    const SIZE screen = ui_util::GetScreenSize();
    // Reads the client rectangle's right and bottom as width and height; this holds because a
    // client rectangle starts at 0,0.
    auto clientSize = [](WindowImplBase& w) {
        const RECT rc = w.GetClientRect();
        return ViewerSize{static_cast<int>(rc.right), static_cast<int>(rc.bottom)};
    };

    CButtonUI* first = ButtonIn(Html().GetItemAt(0), "btnHtmlImage");
    ClickControl(first);
    // The click is handled through the event loop, so the test waits until the single open viewer
    // exists and is visible.
    ASSERT_TRUE(WaitUntil([] {
        auto* v = CShowHtmlImageWnd::GetOpenViewer();
        return v != nullptr && v->IsWindowVisible();
    }));
    CShowHtmlImageWnd* viewer = CShowHtmlImageWnd::GetOpenViewer();
    EXPECT_EQ(viewer->GetWindowText(), "图片展示");
    EXPECT_EQ(viewer->GetOwner(), nullptr);
    EXPECT_EQ(viewer->GetCurrentPath(), GetCachedImagePath(fig));
    // These checks make sure four fifths of the screen leaves room for 504×370. The expected
    // client size is then the picture's 480×270 plus 24 in width and 100 in height, with no
    // shrinking.
    ASSERT_GE(screen.cx * 4 / 5, 504);
    ASSERT_GE(screen.cy * 4 / 5, 370);
    EXPECT_EQ(clientSize(*viewer), (ViewerSize{480 + 24, 270 + 100}));
    // Opening the viewer leaves the block's own picture untouched.
    EXPECT_EQ(first->GetNormalImage(), "file='" + GetCachedImagePath(fig) + "'");
    KeepPicture(*viewer, "htmlimage-viewer.png");

    // Another picture replaces the open viewer.
    const std::weak_ptr<void> firstViewer = viewer->Lifetime();
    ClickControl(ButtonIn(Html().GetItemAt(1), "btnHtmlImage"));
    ASSERT_TRUE(WaitUntil([&] { return firstViewer.expired(); }));
    viewer = CShowHtmlImageWnd::GetOpenViewer();
    ASSERT_NE(viewer, nullptr);
    const std::string original = viewer->GetCurrentPath();
    EXPECT_EQ(original, GetCachedImagePath(large));
    // The 800×600 picture's expected size depends on the screen, so it is computed by
    // ViewerClientSize rather than written as a constant.
    EXPECT_EQ(clientSize(*viewer),
              ViewerClientSize(800, 600, static_cast<int>(screen.cx), static_cast<int>(screen.cy)));

    // Turned right, then left: new PNG files in start_delete_image, back to the original.
    ClickControl(viewer->GetPaintManager().FindControl("btnRightRotate"));
    const std::string right = viewer->GetCurrentPath();
    ASSERT_NE(right, original);
    EXPECT_EQ(fs::path(right).parent_path(), fs::path(GetStartDeleteImageFolder()).parent_path());
    EXPECT_EQ(fs::path(right).extension(), ".png");
    QImageReader reader(QString::fromStdString(right));
    EXPECT_EQ(reader.format(), "png");
    // A quarter turn swaps width and height, so 800×600 becomes 600×800, and the viewer resizes to
    // the turned picture.
    EXPECT_EQ(reader.size(), QSize(600, 800));
    EXPECT_EQ(clientSize(*viewer),
              ViewerClientSize(600, 800, static_cast<int>(screen.cx), static_cast<int>(screen.cy)));
    KeepPicture(*viewer, "htmlimage-viewer-turned.png");

    ClickControl(viewer->GetPaintManager().FindControl("btnLeftRotate"));
    const std::string back = viewer->GetCurrentPath();
    // Turning left after turning right writes another new file rather than returning to the
    // original path. Converting both pictures to ARGB32 compares their pixels regardless of how
    // each is stored.
    ASSERT_NE(back, right);
    EXPECT_EQ(QImage(QString::fromStdString(back)).convertToFormat(QImage::Format_ARGB32),
              QImage(QString::fromStdString(original)).convertToFormat(QImage::Format_ARGB32));

    // The snapshot is unchanged, so the turned copies went elsewhere and no installed file was
    // rewritten.
    EXPECT_EQ(Snapshot(GetInstallFolder()), installed);
}

TEST_F(HtmlUiTest, VideoBlockCallsTheInstalledOpenerAndOtherBlocksDoNothing) {
    const std::string video = ServiceUrl("/files/video/lesson-1.mp4");
    Fill("<p><video src=\"" + video + "\"></video></p><a href=\"" +
             ServiceUrl("/files/img/q-fig-3.png?v=2") + "\">x</a>",
         kHtmlVideoBlocks | kHtmlOtherBlocks);
    ASSERT_EQ(Html().GetCount(), 2);
    CButtonUI* play = ButtonIn(Html().GetItemAt(0), "btnHtmlVideo");
    CButtonUI* other = ButtonIn(Html().GetItemAt(1), "btnHtmlImage");
    ASSERT_NE(other, nullptr);

    // With no opener installed, the click has no visible effect. The pump lets any handling finish
    // before an opener is set.
    ClickControl(play);  // no opener installed
    PumpEvents(50);

    std::vector<std::string> opened;
    // The opener records every address it receives. After both clicks, only the video's address
    // appears, and only once. The other block's click opens nothing, not even a viewer, although
    // its link points at a PNG.
    CHtmlUI::SetVideoOpener([&](const std::string& address) { opened.push_back(address); });
    ClickControl(play);
    ClickControl(other);
    PumpEvents(50);
    EXPECT_EQ(opened, std::vector<std::string>{video});
    EXPECT_EQ(CShowHtmlImageWnd::GetOpenViewer(), nullptr);
}

// What the window shows where `control` is, as last painted: the screen's copy, which only a
// repaint of the window changes.
QImage Shown(WindowImplBase& window, CControlUI* control) {
    QWidget* widget = window.GetWidget();
    // The control's position inside the window serves as the grab rectangle, because grabWindow
    // takes coordinates relative to the window it is given.
    const RECT r = control->GetPos();
    return widget->screen()
        ->grabWindow(widget->winId(), static_cast<int>(r.left), static_cast<int>(r.top),
                     static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top))
        .toImage();
}

// Faults of the demo service for one test.
struct ServiceFault {
    explicit ServiceFault(const std::string& query) {
        // ok is true only when the service answers with a non-empty body, so tests assert it
        // before relying on the fault.
        ok = !SharedDemoService().Post("/control/fault?" + query).empty();
    }
    // Faults are cleared even if setting one failed, so no fault carries over into the next test.
    ~ServiceFault() { SharedDemoService().Post("/control/clear?what=faults"); }
    bool ok = false;
};

TEST_F(HtmlUiTest, APictureFromASlowServerDoesNotHoldUpThePage) {
    const std::string url = ServiceUrl("/files/img/q-fig-5.png");
    const std::string path = GetCachedImagePath(url);
    // The cache file must be absent at the start; otherwise the delay could not be seen.
    ASSERT_FALSE(fs::exists(path));
    // Its size and its file are each answered 3 seconds late.
    ServiceFault slow("target=/files/img/q-fig-5.png&kind=delay&ms=3000");
    ASSERT_TRUE(slow.ok);
    Fill("<p>题干</p>" + Img(url), kHtmlTextBlocks | kHtmlImageBlocks);

    // The page is built while the service still holds the picture.
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(Html().GetCount(), 2);
    // The image block takes the fixed media height before its picture is known.
    EXPECT_EQ(Html().GetTotalHeight(),
              Html().GetItemAt(0)->GetFixedHeight() + kHtmlMediaBlockHeight);
    CButtonUI* picture = ButtonIn(Html().GetItemAt(1), "btnHtmlImage");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetNormalImage(), "file='" + path + "'");
    // Records the button's pixels as painted without the picture, for comparison once the file
    // arrives.
    const QImage before = Shown(*m_host, picture);
    ASSERT_FALSE(before.isNull());

    // It shows once it arrives, with nothing else repainting the page.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(path); }, 20000));
    // The grab only changes when the window repaints, so the picture must appear within 5 seconds
    // of the file existing, without the test forcing a repaint.
    EXPECT_TRUE(WaitUntil([&] { return Shown(*m_host, picture) != before; }, 5000));
    KeepPicture(*m_host, "htmlui-slow-picture.png");
}

TEST_F(HtmlUiTest, OnlyHttpAndHttpsAddressesAreFetched) {
    // A local file that must never be copied into the cache.
    const std::string secret = GetTempFolder() + "secret-note.png";
    std::ofstream(secret) << "local secret";
    const std::string served = ServiceUrl("/files/img/q-fig-6.png");
    const struct {
        std::string address;
        unsigned kind;
        bool fetched;
    } cases[] = {
        {"file://" + secret, kHtmlImageBlocks, false},
        {"FILE://" + secret, kHtmlImageBlocks, false},
        {"ftp://127.0.0.1:1/ftp-note.png", kHtmlImageBlocks, false},
        {"file://" + secret + ".pdf", kHtmlOtherBlocks, false},
        {"HTTP" + served.substr(4), kHtmlImageBlocks, true},
    };
    for (const auto& c : cases) {
        // Image cases use an img tag and the other case uses an a tag. Only that one kind is asked
        // for, so exactly one block results.
        const std::string tag = c.kind == kHtmlImageBlocks ? "<img src=\"" : "<a href=\"";
        Fill("<p>" + tag + c.address + "\">x</p>", c.kind);
        ASSERT_EQ(Html().GetCount(), 1) << c.address;
        CButtonUI* button = ButtonIn(Html().GetItemAt(0), "btnHtmlImage");
        ASSERT_NE(button, nullptr) << c.address;
        // The cache path is computed even for refused addresses, so the test can check that
        // neither the file nor its ".idownloading" partial file ever appears.
        const std::string path = GetCachedImagePath(c.address);
        if (c.fetched) {
            EXPECT_EQ(button->GetUserData(), path);
            EXPECT_TRUE(WaitUntil([&] { return fs::exists(path); }, 20000)) << c.address;
        } else {
            // Shown as a block whose picture is missing; a click opens the viewer's logo.
            EXPECT_EQ(button->GetNormalImage(), "") << c.address;
            EXPECT_EQ(button->GetUserData(), "") << c.address;
            // Waiting 300 ms gives any wrongly started download time to create its files before
            // their absence is checked.
            PumpEvents(300);
            EXPECT_FALSE(fs::exists(path)) << c.address;
            EXPECT_FALSE(fs::exists(path + ".idownloading")) << c.address;
        }
    }
}

}  // namespace
}  // namespace ts::test
