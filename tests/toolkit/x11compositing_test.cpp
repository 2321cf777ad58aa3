// Windows on a real X server (Xvfb with two screens, the client on the second one by its
// -display argument while DISPLAY names the first): a stand-in compositing manager, an X client
// of its own, claims and leaves the screen's _NET_WM_CM_S<n> selection, and an open window
// switches between its opaque border and its shadow each time.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/virtualdisplay.h"
#include "testwindow.h"
#include "toolkit/applicationui.h"

namespace ts {
namespace {

e2e::VirtualDisplay g_display;
constexpr int kClientScreen = 1;

// What a compositing manager does to say it runs: own the screen's selection with a window of
// its own, until it lets go or its connection ends.
class ManagerStandIn {
  public:
    ~ManagerStandIn() { Quit(); }
    bool Claim(int screen) {
        m_connection = xcb_connect(g_display.Name().c_str(), nullptr);
        if (xcb_connection_has_error(m_connection) != 0) return false;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, it.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
            nullptr);
        if (atom == nullptr) return false;
        m_selection = atom->atom;
        free(atom);
        xcb_set_selection_owner(m_connection, window, m_selection, XCB_CURRENT_TIME);
        return Owner() == window;
    }
    void Release() {
        xcb_set_selection_owner(m_connection, XCB_WINDOW_NONE, m_selection, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }
    // As when the manager's process ends.
    void Quit() {
        if (m_connection != nullptr) xcb_disconnect(m_connection);
        m_connection = nullptr;
    }

  private:
    xcb_window_t Owner() {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr);
        const xcb_window_t owner = reply != nullptr ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
        free(reply);
        return owner;
    }
    xcb_connection_t* m_connection = nullptr;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
};

// What the X server shows on the client's screen once `ready` holds for it, or after a few
// seconds of waiting for the window to paint.
QImage ScreenOnce(const std::function<bool(const QImage&)>& ready, const std::string& shot) {
    QImage screen;
    (void)QTest::qWaitFor(
        [&] {
            if (!g_display.Screenshot(shot, kClientScreen)) return false;
            screen = QImage(QString::fromStdString(shot)).convertToFormat(QImage::Format_RGB32);
            return ready(screen);
        },
        5000);
    return screen;
}

// Bits per pixel of a window on the X server: 32 when it has an alpha channel.
int WindowDepth(WId window) {
    xcb_connection_t* c = xcb_connect(g_display.Name().c_str(), nullptr);
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, static_cast<xcb_window_t>(window)), nullptr);
    const int depth = reply != nullptr ? reply->depth : 0;
    free(reply);
    xcb_disconnect(c);
    return depth;
}

// A grey desktop, so that what a window leaves black shows on the pictures.
void PaintDesktopGrey() {
    xcb_connection_t* c = xcb_connect(g_display.Name().c_str(), nullptr);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < kClientScreen; ++i) xcb_screen_next(&it);
    const uint32_t grey = 0x808080;
    xcb_change_window_attributes(c, it.data->root, XCB_CW_BACK_PIXEL, &grey);
    xcb_clear_area(c, 0, it.data->root, 0, 0, 0, 0);
    xcb_flush(c);
    xcb_disconnect(c);
}

std::string ShotPath(const char* name) {
    const char* folder = std::getenv("TESSALY_E2E_ARTIFACTS");
    const std::filesystem::path dir = folder != nullptr ? folder : "e2e-artifacts";
    std::filesystem::create_directories(dir);
    return (dir / (std::string("compositing-") + name + ".png")).string();
}

TEST(X11Compositing, AWindowSwitchesAsAManagerClaimsAndLeavesItsScreen) {
    test::TestWnd wnd(R"(<Window size="200,120" shadow="6" roundcorner="8,8"
        bordercolor="#FF336699"><VerticalLayout bkcolor="#FFFFFFFF"/></Window>)");
    PaintDesktopGrey();
    ASSERT_NE(wnd.Create(nullptr, "合成", 0, 0, 100, 100), 0u);
    wnd.ShowWindow();
    QWidget* host = wnd.GetWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->windowHandle()));
    const auto margin = [&] { return (host->width() - 200) / 2; };
    const auto waitForMargin = [&](int m) {
        (void)QTest::qWaitFor([&] { return margin() == m; }, 5000);
        return margin();
    };
    EXPECT_EQ(margin(), 1) << "no manager at start: border";
    EXPECT_EQ(WindowDepth(host->winId()), 32) << "alpha for a shadow once a manager starts";
    // On a screen without a compositor the border shows as drawn, not black.
    const QPoint corner = host->geometry().topLeft();
    const auto showsBorder = [&](const QImage& screen) {
        return screen.pixel(corner) == 0xff336699u;
    };
    EXPECT_TRUE(showsBorder(ScreenOnce(showsBorder, ShotPath("border"))));

    ManagerStandIn otherScreen;
    ASSERT_TRUE(otherScreen.Claim(0));
    QTest::qWait(300);
    EXPECT_EQ(margin(), 1) << "a manager of the screen DISPLAY names, not the client's";

    ManagerStandIn manager;
    ASSERT_TRUE(manager.Claim(kClientScreen));
    EXPECT_EQ(waitForMargin(6), 6) << "manager started: shadow";
    // The window grew by the shadow around its client, which stays where it was.
    EXPECT_EQ(host->geometry().topLeft(), corner - QPoint(5, 5));
    // Kept as a picture only: with no real compositor here the shadow's rings show black.
    ScreenOnce([&](const QImage& screen) { return !showsBorder(screen); }, ShotPath("shadow"));
    manager.Release();
    EXPECT_EQ(waitForMargin(1), 1) << "selection released: border";
    EXPECT_EQ(host->geometry().topLeft(), corner);
    EXPECT_TRUE(showsBorder(ScreenOnce(showsBorder, ShotPath("border-again"))));

    ManagerStandIn next;
    ASSERT_TRUE(next.Claim(kClientScreen));
    EXPECT_EQ(waitForMargin(6), 6);
    next.Quit();
    EXPECT_EQ(waitForMargin(1), 1) << "manager's client gone: border";
    wnd.Close(IDOK);
}

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string error;
    if (!ts::g_display.Start(640, 480, &error, 2)) {
        fprintf(stderr, "no X server: %s\n", error.c_str());
        return 1;
    }
    setenv("DISPLAY", (ts::g_display.Name() + ".0").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    char tmpl[] = "/tmp/tessaly-x11-XXXXXX";
    if (const char* dir = mkdtemp(tmpl)) {
        for (const char* var : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            setenv(var, (std::string(dir) + "/" + var).c_str(), 1);
    }
    // Qt's display by its argument, so it differs from the environment's.
    const std::string display = ts::g_display.Name() + "." + std::to_string(ts::kClientScreen);
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1,
                {const_cast<char*>("-display"), const_cast<char*>(display.c_str())});
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    int result = 0;
    {
        ts::CApplicationUI app(count, args.data());
        result = RUN_ALL_TESTS();
    }
    ts::g_display.Stop();
    return result;
}
