// Actions of the click table that are not operations: opening a downloaded entry (a video in
// the player, anything else) or a file with the desktop's default program.
#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cctype>

#include "core/fileutil.h"
#include "pages/download/downloadrowinfo.h"
#include "pages/listitemrecord.h"
#include "player/playersection.h"
#include "toolkit/controlui.h"
#include "tsuimgr/duiframewnd.h"
#include "windows/appwarningwnd.h"

namespace ts::uimgr {

namespace {

// A function-local static, so the opener installed by SetFileOpener lasts for the whole program;
// it stays empty until one is installed.
CDuiFrameWnd::FileOpener& InstalledFileOpener() {
    static CDuiFrameWnd::FileOpener opener;
    return opener;
}

bool OpenWithDesktop(const std::string& path) {
    // An installed opener replaces the desktop service entirely, and its result alone decides
    // whether the warning is shown.
    if (const CDuiFrameWnd::FileOpener& opener = InstalledFileOpener()) {
        return opener(path);
    }
    // Gives false when the desktop could not open the file, which OpenFileWithShell turns into a
    // warning.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::string LowerExtension(const std::string& path) {
    std::string extension = GetExtension(GetFileName(path));
    // Each byte goes through unsigned char, so bytes above 127 do not reach tolower as negative
    // values; ".PDF" and ".pdf" then pick the same text.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// What is missing to open a file, by its extension.
std::string NoProgramText(const std::string& path) {
    const std::string extension = LowerExtension(path);
    if (extension == ".pdf") {
        return "没找到合适文件打开PDF文档文件，请安装合适软件";
    }
    if (extension == ".zip") {
        return "没找到合适文件打开zip压缩文件，请安装合适软件";
    }
    if (extension == ".jpg" || extension == ".png" || extension == ".jpeg") {
        return "没找到合适文件打开图片文件，请安装合适软件";
    }
    return "没找到合适文件打开指定文件，请安装合适软件";
}

}  // namespace

void CDuiFrameWnd::SetFileOpener(FileOpener opener) {
    InstalledFileOpener() = std::move(opener);
}

void CDuiFrameWnd::OpenDownloadedEntry(TNotifyUI& msg) {
    const auto row = GetRowRecordAs<DownloadedRowInfo>(msg.pSender);
    if (!row) {
        return;
    }
    // A downloadtype of 0 is played in the player by its cwid; any other value is opened as a file
    // at its path.
    if (row->item.downloadtype == 0) {
        m_playerSection->PlayDownloadedVideo(row->item.cwid);
        return;
    }
    OpenFileWithShell(row->item.path);
}

void CDuiFrameWnd::OpenFileWithShell(const std::string& path) {
    // An empty path gets the missing-file warning instead of asking the desktop to open nothing.
    if (path.empty()) {
        CAppWarningWnd::ShowWarning(this, "文件不存在");
        return;
    }
    if (!OpenWithDesktop(path)) {
        CAppWarningWnd::ShowWarning(this, NoProgramText(path));
    }
}

}  // namespace ts::uimgr
