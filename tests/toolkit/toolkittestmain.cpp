// Test entry of the toolkit tests: an offscreen application object and per-user folders in a
// fresh temporary folder (the toolkit writes log lines there).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include <QCoreApplication>
#include <QEvent>

#include "testwindow.h"
#include "toolkit/applicationui.h"

namespace ts::test {
void Drain() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
}  // namespace ts::test

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char tmpl[] = "/tmp/tessaly-toolkit-XXXXXX";
    if (const char* dir = mkdtemp(tmpl)) {
        for (const char* var : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            setenv(var, (std::string(dir) + "/" + var).c_str(), 1);
    }
    ts::CApplicationUI app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
