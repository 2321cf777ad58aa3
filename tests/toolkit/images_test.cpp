// Where picture references are looked up, and how image attribute strings are drawn.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "testwindow.h"
#include "toolkit/awaitedpictures.h"

namespace ts {
namespace {

// Points the installation folder at a temporary one for the test's duration.
class InstallFolder {
  public:
    // Saves the earlier TESSALY_HOME (empty when unset) so the destructor can put it back, then
    // points it at the temporary folder, which lives as long as this object.
    InstallFolder() {
        const char* old = getenv("TESSALY_HOME");
        m_old = old != nullptr ? old : "";
        setenv("TESSALY_HOME", m_dir.path().toUtf8().constData(), 1);
    }
    ~InstallFolder() { setenv("TESSALY_HOME", m_old.c_str(), 1); }
    std::string Path(const QString& rel) const { return m_dir.filePath(rel).toStdString(); }
    // Creates the missing parent folders first, so nested paths such as skins/btn.png can be
    // saved; the picture is one solid colour, 10x10 unless a size is given.
    void Picture(const QString& rel, QColor color, QSize size = QSize(10, 10)) const {
        QDir().mkpath(QFileInfo(m_dir.filePath(rel)).absolutePath());
        QImage img(size, QImage::Format_ARGB32);
        img.fill(color);
        ASSERT_TRUE(img.save(m_dir.filePath(rel), "PNG"));
    }

  private:
    QTemporaryDir m_dir;
    std::string m_old;
};

// The skin folder is searched before the installation root: both.png resolves to the skins copy
// with a folder and to the root copy without one, while btn.png exists only under skins and so is
// not found without a folder.
TEST(ResourcePath, SkinFolderFirstThenInstallationFolder) {
    InstallFolder home;
    home.Picture("homepage/pic.png", Qt::red);
    home.Picture("skins/btn.png", Qt::red);
    home.Picture("skins/both.png", Qt::red);
    home.Picture("both.png", Qt::blue);
    // The leading dot and backslashes still resolve under the installation folder, as the first
    // expectation shows for the homepage path.
    const std::string skins = ".\\skins\\";
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath(".\\homepage\\pic.png", skins),
              home.Path("homepage/pic.png"));
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath("homepage/pic.png", ""),
              home.Path("homepage/pic.png"));
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath("btn.png", skins), home.Path("skins/btn.png"));
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath("both.png", skins), home.Path("skins/both.png"));
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath("both.png", ""), home.Path("both.png"));
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath("btn.png", ""), "");
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath("missing.png", skins), "");
    // An absolute path that exists comes back unchanged; one that does not exist comes back empty.
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath(home.Path("both.png"), skins),
              home.Path("both.png"));
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath("/no/such/file.png", skins), "");
    EXPECT_EQ(CPaintManagerUI::ResolveResourcePath("homepage", ""), "");  // a folder is no picture
}

// Paints onto a transparent image of the control's fixed size, so a pixel the drawing never
// touched keeps alpha 0.
QImage Render(CControlUI* c) {
    QWidget* w = c->GetWidget();
    w->resize(c->GetFixedWidth(), c->GetFixedHeight());
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    c->DoPaint(p);
    return img;
}

TEST(ImageDrawing, DestFadeTilesAndLateFiles) {
    InstallFolder home;
    home.Picture("red.png", QColor(255, 0, 0));
    home.Picture("tile.png", QColor(0, 0, 255), QSize(4, 4));
    CPaintManagerUI pm;

    CControlUI c;
    c.SetFixedWidth(20);
    c.SetFixedHeight(20);
    // dest places the picture in the 5..15 square only: (10,10) is red, while (2,2) and (17,17)
    // lie outside it and stay transparent.
    c.SetBkImage("file='red.png' dest='5,5,15,15'");
    QImage img = Render(&c);
    EXPECT_EQ(img.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(2, 2).alpha(), 0);
    EXPECT_EQ(img.pixelColor(17, 17).alpha(), 0);

    // Without dest the picture fills the whole control at fade 128, so both corners come out near
    // alpha 128; the tolerance of 2 absorbs rounding.
    c.SetBkImage("file='red.png' fade='128'");
    img = Render(&c);
    EXPECT_NEAR(img.pixelColor(1, 1).alpha(), 128, 2);
    EXPECT_NEAR(img.pixelColor(18, 18).alpha(), 128, 2);

    // A 4x4 tile over 20 pixels repeats five times each way, so the far corner (19,19) is still
    // pure blue.
    c.SetBkImage("file='tile.png' xtiled='true' ytiled='true'");
    img = Render(&c);
    EXPECT_EQ(img.pixelColor(19, 19), QColor(0, 0, 255));  // repeated, not just stretched

    // A picture that is not there yet draws nothing, and is drawn as soon as it has arrived.
    c.SetBkImage("file='later.png' dest='0,0,20,20'");
    img = Render(&c);
    EXPECT_EQ(img.pixelColor(10, 10).alpha(), 0);
    // The bkimage string is not set again; the next render finds the file on its own.
    home.Picture("later.png", QColor(0, 128, 0));
    img = Render(&c);
    EXPECT_EQ(img.pixelColor(10, 10), QColor(0, 128, 0));
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    // Returns false, so the widget still gets every paint it is sent.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST(ImageDrawing, ShownControlRepaintsWhenItsDownloadedPictureArrives) {
    QTemporaryDir dir;
    const QString late = dir.filePath("late.png");
    const QString never = dir.filePath("never.png");
    test::TestWnd wnd(QString(R"(<Window size="60,40"><HorizontalLayout>
        <Control name="late" width="30" bkimage="file='%1'"/>
        <Control name="never" width="30" bkimage="file='%2'"/>
      </HorizontalLayout></Window>)")
                          .arg(late, never)
                          .toStdString());
    ASSERT_NE(wnd.Create(nullptr, "迟到的图片", UI_WNDSTYLE_FRAME, 0), 0u);
    wnd.ShowWindow(true);
    // Lets the window settle first, so the paints of showing it are over before the counter goes
    // in.
    test::Drain();
    QWidget* widget = wnd.Find("late")->GetWidget();
    ASSERT_NE(widget, nullptr);
    // Both bkimage files are still missing at this point, so both controls are waiting for their
    // pictures.
    EXPECT_EQ(AwaitedPictures::Count(), 2);

    PaintCounter counter;
    widget->installEventFilter(&counter);
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(late, "PNG"));
    // Nothing else happens to the window: the arrival alone repaints the control.
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 2000));
    // never.png is never written, so one awaited picture remains.
    EXPECT_EQ(AwaitedPictures::Count(), 1) << "the missing one is still looked for";
    widget->removeEventFilter(&counter);
    // Closing and draining here lets the window's deferred deletions finish inside the test,
    // before the temporary folder is removed.
    wnd.Close(IDOK);
    test::Drain();
}

}  // namespace
}  // namespace ts
