// Sign-in by QR code: a code from the service shown as a picture, then polled every two
// seconds until the phone app confirms it or the service declares it expired.
#include <chrono>
#include <thread>

#include "core/cachetree.h"
#include "core/deviceid.h"
#include "core/log.h"
#include "httpmgr/homepagedatamgr.h"
#include "toolkit/buttonui.h"
#include "toolkit/imagefileattr.h"
#include "windows/loginframewnd.h"
#include "windows/loginstore.h"
#include "windows/qrbitmapwriter.h"

namespace ts {

namespace {

constexpr const char* kRefreshButton = "btn_login_refresh_scanqrlogon";
constexpr const char* kQrButton = "btn_show_and_refresh_scanqrlogon";
constexpr const char* kQrVeil = "file='.\\login\\qr_veil.png' dest='8,8,162,162'";
constexpr unsigned kQrPollMilliseconds = 2000;

}  // namespace

void CLoginFrameWnd::ShowNewQrCode() {
    KillTimer(kQrPollTimer);
    SetQrButtonsEnabled(false);
    SetQrStatus("");  // an "expired" left from the previous code would belie the new one

    UuidReply reply;
    RequestUnlogged({DeviceModel()}, reply, "getUuidApp");
    m_qrCodeId = reply.uuid;

    // The per-user folder that is emptied at every start, never the installation folder.
    const std::string path = GetStartDeleteImageFolder() + QrPictureName(m_qrCodeId);
    const bool written = WriteQrBitmap(m_qrCodeId + "#pc", path);
    if (!written) {
        TS_WRITE_LOG("QR picture not written: " + path);
    }
    if (CControlUI* qr = m_PaintManager.FindControl(kQrButton)) {
        // Without a new picture the old code must not stay on show.
        qr->SetBkImage(written ? ImageFileAttr(path) + " dest='8,8,162,162'" : std::string());
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetQrButtonsEnabled(true);
    SetTimer(kQrPollTimer, kQrPollMilliseconds);
}

void CLoginFrameWnd::PollQrCode() {
    LoginReply reply;
    HomePageDataMgr::Instance().getQRCodeFlag(m_qrCodeId, reply);
    if (!reply.codeFlag) {
        return;
    }
    if (reply.timeFlag && !reply.loginFlag) {
        SetQrStatus("二维码失效");
        KillTimer(kQrPollTimer);
        return;
    }
    if (!reply.timeFlag && reply.loginFlag) {
        SetQrStatus("登录成功");
        login::SignInResult result;
        result.memberId = reply.memberId;
        result.userName = reply.memberName;
        result.validTime = reply.validTime;
        result.limits = reply.configInfo;
        login::StoreSignIn(result);
        StopTimers();
        Close(IDOK);
        return;
    }
    // Scanned, waiting for the phone to confirm.
    SetQrStatus(reply.timeFlag ? "" : "已扫描");
}

void CLoginFrameWnd::SetQrButtonsEnabled(bool enabled) {
    for (const char* name : {kRefreshButton, kQrButton}) {
        if (CControlUI* button = m_PaintManager.FindControl(name)) {
            button->SetEnabled(enabled);
        }
    }
}

void CLoginFrameWnd::SetQrStatus(const std::string& text) {
    CControlUI* qr = m_PaintManager.FindControl(kQrButton);
    if (qr == nullptr) {
        return;
    }
    qr->SetText(text);
    // A white veil over the code keeps the status readable on the black and white modules.
    if (auto* button = static_cast<CButtonUI*>(qr->GetInterface("Button"))) {
        button->SetForeImage(text.empty() ? "" : kQrVeil);
    }
}

}  // namespace ts
