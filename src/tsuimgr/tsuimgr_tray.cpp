// Closing the main window: to the tray, or out of the program when the settings say so.
#include "commonuimgr/showhtmlimagewnd.h"
#include "core/log.h"
#include "httpmgr/httpmgr.h"
#include "pages/download/downloadstatus.h"
#include "player/playersection.h"
#include "toolkit/applicationui.h"
#include "toolkit/trayiconui.h"
#include "tsuimgr/duiframewnd.h"
#include "windows/settinginfo.h"

namespace ts::uimgr {

void CDuiFrameWnd::OnCloseButton() {
    SettingInfo setting;
    if (!setting.exitApp) {
        HideToTray();
        return;
    }
    Quit();
}

// The one way out: the close button (with "exit" set), the tray's exit, the signals of a
// logout, shutdown or Ctrl+C and the end of the desktop session all come here. Transfers,
// players and task threads stop first; the lists are saved when the window's controls go,
// and the global store when main ends.
void CDuiFrameWnd::Quit() {
    if (m_quitting) {
        return;  // a second request while the first one waits for the task threads
    }
    m_quitting = true;
    TS_WRITE_LOG("quitting");
    if (m_pTray) {
        m_pTray->Hide();
    }
    ShowWindow(false);  // the downloads being started may still be waited for
    Shutdown();
    Close(IDOK);
    // A message box open meanwhile (its loop runs inside the window's) ends too.
    EndRunningLoops(0);
}

CTrayIconUI& CDuiFrameWnd::TrayIcon() {
    if (!m_pTray) {
        m_pTray = std::make_unique<CTrayIconUI>();
        m_pTray->Create(this, WM_TRAY_CALLBACK, 102, CApplicationUI::GetIconResource(102),
                        kMainWindowTitle);
    }
    return *m_pTray;
}

void CDuiFrameWnd::HideToTray() {
    TrayIcon().Show();
    if (CTrayIconUI::IsAvailable()) {
        ShowWindow(false);
    } else {
        // Without a notification area a hidden window could not be brought back: keep it
        // on the task bar instead.
        TS_WRITE_LOG("no notification area: minimising instead of hiding");
        Minimize();
    }
}

void CDuiFrameWnd::RestoreFromTray() {
    if (m_pTray) {
        m_pTray->Hide();
    }
    ShowWindow(true);
    if (IsMinimized()) {
        Restore();
    }
    BringToFront();
}

void CDuiFrameWnd::ExitFromTray() {
    Quit();
}

void CDuiFrameWnd::OnTrayCallback(LPARAM mouseMessage) {
    if (mouseMessage == WM_LBUTTONDOWN) {
        RestoreFromTray();
        return;
    }
    if (mouseMessage != WM_RBUTTONDOWN || !m_pTray) {
        return;
    }
    BringToFront();
    const UINT command =
        m_pTray->TrackPopupMenu({{kTrayMenuRestore, "还原程序"}, {kTrayMenuExit, "退出程序"}});
    if (command == kTrayMenuRestore) {
        RestoreFromTray();
    } else if (command == kTrayMenuExit) {
        ExitFromTray();
    }
}

void CDuiFrameWnd::ShowDownloadFinished(const std::string& name) {
    TS_WRITE_LOG("下载完成提示:" + name);
    if (CTrayIconUI::IsAvailable()) {
        TrayIcon().ShowMessage(kMainWindowTitle, DownloadFinishedText(name));
    }
}

void CDuiFrameWnd::ShowDownloadFailed(const std::string& name, const std::string& why) {
    TS_WRITE_LOG("下载出错提示:" + name + " " + why);
    if (CTrayIconUI::IsAvailable()) {
        TrayIcon().ShowMessage(kMainWindowTitle, DownloadFailedText(name, why));
    }
}

// The downloads being started are waited for first: they get their rows while the lists can
// still take them (the lists are saved when the window's controls go), and their tasks stop
// with the others.
void CDuiFrameWnd::Shutdown() {
    FinishTaskThreads();
    m_playerSection->CloseWindows();
    CShowHtmlImageWnd::CloseViewer();
    HTTPMgr::Instance().GetTaskManager().StopAllTasks();
}

}  // namespace ts::uimgr
