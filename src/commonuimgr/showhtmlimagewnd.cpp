/*
 * Keeps at most one viewer open through a function-static slot that pairs the raw window pointer
 * with a weak lifetime token, so GetOpenViewer can tell a live viewer from one that has already
 * deleted itself. Open closes any earlier viewer, creates the window and records it. ShowImage
 * then decodes the picture with Qt, sizes the client area and sets the picture as the label's
 * background. TurnImage decodes the current file again, rotates it, writes the result under a
 * fresh unique name in the start-delete cache folder and shows that file, so each later turn
 * starts from the last turned copy.
 */
#include "commonuimgr/showhtmlimagewnd.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <memory>

#include "core/cachetree.h"
#include "core/fileutil.h"
#include "core/format.h"
#include "core/log.h"
#include "toolkit/controlui.h"
#include "toolkit/imagefileattr.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {

constexpr const char* kTitle = "图片展示";
constexpr UINT kAppIcon = 102;
// Below the installation folder, not the viewer's skin folder.
constexpr const char* kLogo = ".\\Config\\skins\\system\\logoforhtml.png";
constexpr const char* kPictureLabel = "lblShowHtmlImage";

// The weak token is checked before the raw pointer is used; a default slot has an empty token,
// which counts as expired.
struct ViewerSlot {
    CShowHtmlImageWnd* window = nullptr;
    std::weak_ptr<void> life;
};

// Function-static, so the slot exists on first use and is shared by Open, GetOpenViewer and
// CloseViewer.
ViewerSlot& OpenViewer() {
    static ViewerSlot slot;
    return slot;
}

std::string LogoPath() {
    return CPaintManagerUI::ResolveResourcePath(kLogo, "");
}

// `format`: the format the content is in (whatever the file name says).
QImage Decode(const std::string& path, QByteArray* format = nullptr) {
    // A missing or unreadable file yields a null QImage whose width and height are 0, which
    // ShowImage tests for.
    if (format != nullptr) *format = QImageReader::imageFormat(ui_util::Q(path));
    return QImage(ui_util::Q(path));
}

// Saves in the picture's own format; a format Qt reads but cannot write (GIF) becomes PNG.
bool SaveLike(const QImage& image, const std::string& path, QByteArray format) {
    // A format name absent from the writer list, an empty one included, is replaced by "png"
    // before saving.
    if (!QImageWriter::supportedImageFormats().contains(format)) format = "png";
    return image.save(ui_util::Q(path), format.constData());
}

}  // namespace

void CShowHtmlImageWnd::Open(const std::string& path) {
    // Closing first keeps a single viewer; the slot is reset even when none was open, so a failed
    // Create below leaves it empty.
    CloseViewer();
    auto* viewer = new CShowHtmlImageWnd;
    // Create returns 0 when no window was made; no final message will arrive to delete the object,
    // so it is deleted here.
    if (viewer->Create(nullptr, kTitle, UI_WNDSTYLE_FRAME, WS_EX_WINDOWEDGE) == 0) {
        delete viewer;
        return;
    }
    OpenViewer() = ViewerSlot{viewer, viewer->Lifetime()};
    viewer->SetIcon(kAppIcon);
    viewer->ShowImage(path);
    // ShowImage has already resized the window, so centring uses the final size.
    viewer->CenterWindow();  // after sizing, so the picture is centred as shown
    viewer->ShowWindow();
}

CShowHtmlImageWnd* CShowHtmlImageWnd::GetOpenViewer() {
    const ViewerSlot& slot = OpenViewer();
    // expired() is tested first, so slot.window is dereferenced only while its object still
    // exists; IsWindow then also rejects a viewer whose window is already destroyed.
    if (slot.life.expired() || !slot.window->IsWindow()) return nullptr;
    return slot.window;
}

void CShowHtmlImageWnd::CloseViewer() {
    if (CShowHtmlImageWnd* viewer = GetOpenViewer()) viewer->Close(IDOK);
    // Reset unconditionally, because Close only asks the window to close and the object lives on
    // until its final message.
    OpenViewer() = ViewerSlot{};
}

void CShowHtmlImageWnd::OnFinalMessage(WindowId hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    // Last action: the object is freed here, so the base call must come first and no member may be
    // used afterwards.
    delete this;
}

void CShowHtmlImageWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "click" && msg.pSender != nullptr) {
        const std::string name = msg.pSender->GetName();
        if (name == "btnLeftRotate") {
            TurnImage(false);
        } else if (name == "btnRightRotate") {
            TurnImage(true);
        } else if (name == "closebtn") {
            Close(IDOK);
        }
    }
    // Every message, the handled clicks included, still reaches the base class.
    WindowImplBase::Notify(msg);
}

ViewerSize CShowHtmlImageWnd::ShowImage(const std::string& path) {
    // An empty path goes straight to the logo.
    std::string shown = path.empty() ? LogoPath() : path;
    QImage image = Decode(shown);
    // A decode failure gives a 0×0 image; the logo is shown instead and becomes m_currentPath, so
    // a later turn works on the logo.
    if (image.width() == 0 || image.height() == 0) {
        shown = LogoPath();
        image = Decode(shown);
    }
    const SIZE screen = ui_util::GetScreenSize();
    const ViewerSize size = ViewerClientSize(
        image.width(), image.height(), static_cast<int>(screen.cx), static_cast<int>(screen.cy));
    ResizeClient(size.cx, size.cy);
    if (CControlUI* picture = m_PaintManager.FindControl(kPictureLabel)) {
        picture->SetBkImage(ImageFileAttr(shown));
    }
    // Stored only after the picture is chosen, so TurnImage always reads the file that is on
    // screen.
    m_currentPath = shown;
    return size;
}

bool CShowHtmlImageWnd::TurnImage(bool right) {
    // Empty until ShowImage has run once, so there is nothing to turn.
    if (m_currentPath.empty()) return false;
    QByteArray format;
    const QImage image = Decode(m_currentPath, &format);
    if (image.isNull()) {
        TS_WRITE_LOG("cannot decode " + m_currentPath);
        return false;
    }
    // In Qt's y-down coordinates +90 turns clockwise; an 800×600 picture becomes 600×800.
    const QImage turned = image.transformed(QTransform().rotate(right ? 90 : -90));
    const std::string folder = GetStartDeleteImageFolder();
    CreateDirectories(folder);
    // A new unique name for every turn means no earlier turned copy is overwritten.
    const std::string target = folder + TurnedImageName(NewUniqueId(), m_currentPath);
    if (!SaveLike(turned, target, format)) {
        TS_WRITE_LOG("cannot write " + target);
        return false;
    }
    // The window keeps its centre while its size follows the turned picture.
    const RECT before = GetWindowRect();
    const ViewerSize size = ShowImage(target);
    // Recentres only when the earlier rectangle has positive width; left 100, right 900, top 50,
    // bottom 650 give centre (500, 350), and a 600×400 size places the window at (200, 150).
    if (before.right > before.left) {
        const long centreX = (before.left + before.right) / 2;
        const long centreY = (before.top + before.bottom) / 2;
        MoveWindow(static_cast<int>(centreX - size.cx / 2), static_cast<int>(centreY - size.cy / 2),
                   size.cx, size.cy);
    }
    return true;
}

}  // namespace ts
