/*
 * Holds the process's toolkit application object in a global pointer. It creates a QApplication,
 * and owns it, only when none exists yet. Construction turns off quitting on the last window's
 * close and applies the toolkit look. When the environment variable names a socket, it also starts
 * the automation server, keeping the error text and dropping the server if the start fails. Icon
 * resources live in a map guarded by a mutex, so any thread may register or look them up.
 */
#include "toolkit/applicationui.h"

#include <QEvent>

#include <QApplication>
#include <QEventLoop>
#include <cstdlib>
#include <map>
#include <mutex>

#include "core/log.h"
#include "core/mainwindowpost.h"
#include "toolkit/automationserver.h"
#include "toolkit/uiloops.h"
#include "toolkit/uistyle.h"

namespace ts {

namespace {

CApplicationUI* g_app = nullptr;

std::mutex& IconMutex() {
    static std::mutex m;
    return m;
}

std::map<UINT, std::string>& Icons() {
    // Entry 102 is present before any registration, and RegisterIconResource overwrites it.
    static std::map<UINT, std::string> icons{{102, "skins/appicon.png"}};
    return icons;
}

}  // namespace

struct CApplicationUI::Impl {
    std::unique_ptr<QApplication> ownedApp;
    std::unique_ptr<AutomationServer> automation;
    std::string automationError;
};

CApplicationUI::CApplicationUI(int& argc, char** argv) : d(std::make_unique<Impl>()) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr) {
        d->ownedApp = std::make_unique<QApplication>(argc, argv);
        app = d->ownedApp.get();
    }
    // Closing the last window does not end the loop; Run ends only when ui_loops finishes and
    // returns its quit code.
    app->setQuitOnLastWindowClosed(false);
    ApplyToolkitLook(app);
    g_app = this;
    const char* socket = std::getenv("TESSALY_AUTOMATION");
    if (socket != nullptr && socket[0] != '\0') {
        d->automation = std::make_unique<AutomationServer>();
        if (!d->automation->Start(socket)) {
            d->automationError = d->automation->Error();
            TS_WRITE_LOG("automation interface not started: " + d->automationError);
            d->automation.reset();
        }
    }
}

CApplicationUI::~CApplicationUI() {
    // The automation server stops first. The global pointer is cleared only if it still points at
    // this object.
    d->automation.reset();
    SetMainWindowPoster(nullptr);
    if (g_app == this) g_app = nullptr;
}

CApplicationUI* CApplicationUI::Instance() {
    return g_app;
}

int CApplicationUI::Run() {
    QEventLoop loop;
    ui_loops::Exec(loop);
    return ui_loops::QuitCode();
}

void CApplicationUI::RegisterIconResource(UINT nRes, const std::string& file) {
    std::lock_guard<std::mutex> lock(IconMutex());
    Icons()[nRes] = file;
}

std::string CApplicationUI::GetIconResource(UINT nRes) {
    std::lock_guard<std::mutex> lock(IconMutex());
    auto it = Icons().find(nRes);
    return it != Icons().end() ? it->second : std::string();
}

void CApplicationUI::StopAutomation() {
    d->automation.reset();
}

void CApplicationUI::DestroyClosedWindows() {
    // A destruction may close windows of its own: a few rounds.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool CApplicationUI::IsAutomationActive() const {
    return d->automation != nullptr;
}

std::string CApplicationUI::GetAutomationError() const {
    return d->automationError;
}

}  // namespace ts
