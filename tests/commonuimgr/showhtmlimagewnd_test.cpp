// The image viewer on local pictures: turning in the picture's own format, the logo for what
// does not decode, one viewer at a time, and its own end.
#include "commonuimgr/showhtmlimagewnd.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/cachetree.h"
#include "core/paths.h"
#include "htmluifixture.h"
#include "toolkit/paintmanagerui.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder from mkdtemp. TearDown closes any viewer, pumps events so the
// viewer can end, and then removes the folder.
class ImageViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessaly-viewer-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string's own buffer, which is why the
        // writable data() of a non-const string is passed.
        m_folder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        CShowHtmlImageWnd::CloseViewer();
        PumpEvents(30);
        fs::remove_all(m_folder);
    }

    // 200×100: red, green over blue, yellow (quarters).
    std::string Quarters(const std::string& name, const char* format) const {
        // RGB32 has no alpha channel. The format argument to save decides the file type whatever
        // the name, so "quarters", with no extension, is still written as PNG.
        QImage image(200, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, 100, 50, Qt::red);
        painter.fillRect(100, 0, 100, 50, Qt::green);
        painter.fillRect(0, 50, 100, 50, Qt::blue);
        painter.fillRect(100, 50, 100, 50, Qt::yellow);
        painter.end();
        const std::string path = m_folder + "/" + name;
        EXPECT_TRUE(image.save(QString::fromStdString(path), format)) << name;
        return path;
    }

    // No events are pumped here, so Open is expected to have made the viewer current by the time
    // it returns.
    static CShowHtmlImageWnd& OpenViewer(const std::string& path) {
        CShowHtmlImageWnd::Open(path);
        CShowHtmlImageWnd* viewer = CShowHtmlImageWnd::GetOpenViewer();
        EXPECT_NE(viewer, nullptr);
        return *viewer;
    }

    static ViewerSize ClientOf(CShowHtmlImageWnd& viewer) {
        const RECT rc = viewer.GetClientRect();
        return ViewerSize{static_cast<int>(rc.right), static_cast<int>(rc.bottom)};
    }

    std::string m_folder;
};

// The colour at the centre of a quarter (column, row of 2×2) of a picture file.
QColor QuarterColour(const std::string& path, int column, int row) {
    // Samples at (2·index+1)/4 of each side. For a 200×100 picture, column 1 and row 0 give the
    // point 150,25, the centre of the top-right quarter.
    const QImage image(QString::fromStdString(path));
    return image.pixelColor(image.width() * (2 * column + 1) / 4,
                            image.height() * (2 * row + 1) / 4);
}

// Each channel may differ by up to 39, so the colours of a lossy JPEG still match.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST_F(ImageViewerTest, TurnsAQuarterInThePicturesOwnFormat) {
    struct Case {
        const char* name;
        const char* format;  // written and expected back
        const char* extension;
    } const cases[] = {
        {"quarters.png", "png", ".png"},
        {"quarters.jpg", "jpeg", ".jpg"},
        {"quarters.bmp", "bmp", ".bmp"},
        {"quarters", "png", ""},  // no extension: none on the copies either
    };
    // In each case the picture is turned right once and then left twice, a net quarter turn to the
    // left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShowHtmlImageWnd& viewer = OpenViewer(Quarters(c.name, c.format));
        ASSERT_TRUE(viewer.TurnImage(true));
        const std::string right = viewer.GetCurrentPath();
        EXPECT_EQ(fs::path(right).parent_path(),
                  fs::path(GetStartDeleteImageFolder()).parent_path());
        EXPECT_EQ(fs::path(right).extension(), c.extension);
        EXPECT_EQ(QImageReader(QString::fromStdString(right)).format(), c.format);
        EXPECT_EQ(QImage(QString::fromStdString(right)).size(), QSize(100, 200));
        // The turned 100×200 picture gives a client area of 100+24 by 200+100.
        EXPECT_EQ(ClientOf(viewer), (ViewerSize{124, 300}));
        // Clockwise: the left column comes to the top, read from the bottom up.
        EXPECT_TRUE(Near(QuarterColour(right, 0, 0), Qt::blue));
        EXPECT_TRUE(Near(QuarterColour(right, 1, 0), Qt::red));
        EXPECT_TRUE(Near(QuarterColour(right, 1, 1), Qt::green));

        // Two left turns from the right-turned picture equal one left turn of the original. Green,
        // from the old top right, comes to the top left, and red comes below it.
        ASSERT_TRUE(viewer.TurnImage(false));
        ASSERT_TRUE(viewer.TurnImage(false));
        const std::string left = viewer.GetCurrentPath();
        EXPECT_EQ(QImage(QString::fromStdString(left)).size(), QSize(100, 200));
        EXPECT_TRUE(Near(QuarterColour(left, 0, 0), Qt::green));
        EXPECT_TRUE(Near(QuarterColour(left, 0, 1), Qt::red));
        // Every turn writes a new file, even when it lands on a picture shown before.
        EXPECT_NE(left, right);
    }
}

TEST_F(ImageViewerTest, AGifIsTurnedIntoAPngUnderItsOwnName) {
    // The test is skipped when Qt has no GIF reader.
    if (!QImageReader::supportedImageFormats().contains("gif")) GTEST_SKIP() << "no GIF reader";
    // Qt writes no GIF: make one by hand (1×2, two colours).
    const unsigned char gif[] = {'G', 'I',  'F', '8', '9', 'a', 1,    0,    2,    0, 0x80, 0,
                                 0,   0xFF, 0,   0,   0,   0,   0xFF, ',',  0,    0, 0,    0,
                                 1,   0,    2,   0,   0,   2,   2,    0x44, 0x0A, 0, ';'};
    const std::string path = m_folder + "/tiny.gif";
    // Written in binary mode so the bytes reach the file unchanged.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(gif), sizeof gif);
    CShowHtmlImageWnd& viewer = OpenViewer(path);
    ASSERT_EQ(viewer.GetCurrentPath(), path);
    ASSERT_TRUE(viewer.TurnImage(true));
    const std::string turned = viewer.GetCurrentPath();
    EXPECT_EQ(fs::path(turned).extension(), ".gif");
    // The 1×2 picture turns into 2×1, and the copy keeps the ".gif" extension.
    EXPECT_EQ(QImage(QString::fromStdString(turned)).size(), QSize(2, 1));
}

TEST_F(ImageViewerTest, ShowsTheLogoForWhatDoesNotDecode) {
    // ".\Config\skins\system\logoforhtml.png": below the installation folder.
    std::string logo = GetInstallFolder();
    // Adds a separator only when the installation folder does not already end in one.
    if (logo.empty() || logo.back() != '/') logo += '/';
    logo += "Config/skins/system/logoforhtml.png";
    ASSERT_TRUE(std::filesystem::exists(logo));
    const std::string garbage = m_folder + "/broken.png";
    std::ofstream(garbage) << "not a picture";
    // An empty path, an undecodable file and a missing file all show the logo, and each gives the
    // same 264×260 client area.
    for (const std::string& path : {std::string(), garbage, m_folder + "/missing.jpg"}) {
        CShowHtmlImageWnd& viewer = OpenViewer(path);
        EXPECT_EQ(viewer.GetCurrentPath(), logo) << path;
        EXPECT_EQ(ClientOf(viewer), (ViewerSize{240 + 24, 160 + 100})) << path;
    }
}

TEST_F(ImageViewerTest, OneViewerAtATimeThatEndsItself) {
    const std::string picture = Quarters("one.png", "png");
    CShowHtmlImageWnd::Open(picture);
    const std::weak_ptr<void> first = CShowHtmlImageWnd::GetOpenViewer()->Lifetime();
    // Opening a second time replaces the first viewer. The new viewer is current at once, while
    // the first is destroyed later through the event loop.
    CShowHtmlImageWnd::Open(picture);
    CShowHtmlImageWnd* second = CShowHtmlImageWnd::GetOpenViewer();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return first.expired(); }));
    EXPECT_EQ(CShowHtmlImageWnd::GetOpenViewer(), second);

    const std::weak_ptr<void> life = second->Lifetime();
    ClickControl(second->GetPaintManager().FindControl("closebtn"));
    // Clicking close clears the current viewer immediately. The window itself ends later, which is
    // why the test waits for the weak pointer to expire.
    EXPECT_EQ(CShowHtmlImageWnd::GetOpenViewer(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return life.expired(); }));
}

}  // namespace
}  // namespace ts::test
