// The toolkit gallery: shows every control kind. With "--grab file.png" it writes a picture of
// the window and ends; otherwise it runs until the window is closed (the automation tests
// drive it through TESSALY_AUTOMATION).
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <string>

#include "gallery/gallerywnd.h"
#include "toolkit/applicationui.h"

int main(int argc, char** argv) {
    ts::CApplicationUI app(argc, argv);
    std::string grab;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--grab") == 0) grab = argv[i + 1];
    ts::gallery::CGalleryWnd wnd;
    if (wnd.Create(nullptr, "控件一览", ts::UI_WNDSTYLE_FRAME, 0) == 0) return 2;
    wnd.CenterWindow();
    if (!grab.empty()) {
        QTimer::singleShot(600, [&wnd, grab] {
            bool ok = wnd.GetWidget()->grab().save(QString::fromStdString(grab), "PNG");
            wnd.Close(ok ? 0 : 3);
        });
    }
    return static_cast<int>(wnd.ShowModal());
}
