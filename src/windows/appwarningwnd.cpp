#include "windows/appwarningwnd.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "core/log.h"
#include "toolkit/controlui.h"
#include "toolkit/uithread.h"

namespace ts {

namespace {

constexpr const char* kWarningLayout = ".\\system\\appwarning.xml";
constexpr const char* kNoticeLayout = ".\\system\\appwarning_ok.xml";
constexpr const char* kTitle = "应用提示";
constexpr UINT kAppIcon = 102;

CAppWarningWnd::AutoAnswer& AutoAnswerSlot() {
    static CAppWarningWnd::AutoAnswer answer;
    return answer;
}

// The boxes being shown: one owner, layout and text is one cause.
struct OpenBox {
    const WindowImplBase* owner;
    std::string layout;
    std::string text;
    bool operator==(const OpenBox&) const = default;
};
std::vector<OpenBox> g_open;

// Keeps the box listed while it runs.
class OpenBoxEntry {
  public:
    explicit OpenBoxEntry(OpenBox box) : m_box(std::move(box)) { g_open.push_back(m_box); }
    ~OpenBoxEntry() {
        auto it = std::find(g_open.begin(), g_open.end(), m_box);
        if (it != g_open.end()) g_open.erase(it);
    }
    OpenBoxEntry(const OpenBoxEntry&) = delete;
    OpenBoxEntry& operator=(const OpenBoxEntry&) = delete;

  private:
    OpenBox m_box;
};

}  // namespace

int CAppWarningWnd::ShowWarning(WindowImplBase* owner, const std::string& text) {
    return Show(owner, kWarningLayout, text);
}

int CAppWarningWnd::ShowNotice(WindowImplBase* owner, const std::string& text) {
    return Show(owner, kNoticeLayout, text);
}

int CAppWarningWnd::ShowOwnerlessWarning(const std::string& text) {
    return Show(nullptr, kWarningLayout, text);
}

int CAppWarningWnd::ShowOwnerlessNotice(const std::string& title, const std::string& text) {
    return Show(nullptr, kNoticeLayout, text, title);
}

void CAppWarningWnd::SetAutoAnswer(AutoAnswer answer) {
    AutoAnswerSlot() = std::move(answer);
}

CAppWarningWnd::CAppWarningWnd(std::string layout, std::string text)
    : m_layout(std::move(layout)), m_text(std::move(text)) {}

// A box asked for from another thread still runs its modal loop on the UI thread; the
// caller waits for the answer like any caller of a modal box.
int CAppWarningWnd::Show(WindowImplBase* owner, const char* layout, const std::string& text,
                         const std::string& title) {
    return CallOnUiThread([&]() -> int {
        if (const AutoAnswer& answer = AutoAnswerSlot()) {
            return answer(text);
        }
        OpenBox cause{owner, layout, text};
        if (std::find(g_open.begin(), g_open.end(), cause) != g_open.end()) {
            // Already on screen (asked again from a timer, a thread or another window while
            // it is open): not stacked; the caller takes it as not confirmed.
            TS_WRITE_LOG("box not shown again while open: " + text);
            return kCancel;
        }
        OpenBoxEntry shown(std::move(cause));
        std::unique_ptr<CAppWarningWnd> box(new (std::nothrow) CAppWarningWnd(layout, text));
        if (box == nullptr) {
            return kNotCreated;
        }
        box->m_title = title.empty() ? kTitle : title;
        if (box->Create(owner, box->m_title, WS_VISIBLE | WS_OVERLAPPEDWINDOW, WS_EX_WINDOWEDGE) ==
            0) {
            return kNotCreated;
        }
        box->SetIcon(kAppIcon);
        box->CenterWindow();
        return static_cast<int>(box->ShowModal());
    });
}

void CAppWarningWnd::InitWindow() {
    if (CControlUI* message = m_PaintManager.FindControl("edtMessageInAppWarning")) {
        message->SetText(m_text);
    }
    if (CControlUI* caption = m_PaintManager.FindControl("lblTitleInAppWarning")) {
        caption->SetText(m_title);
    }
}

void CAppWarningWnd::Notify(TNotifyUI& msg) {
    if (msg.sType == "click" && msg.pSender != nullptr) {
        const std::string name = msg.pSender->GetName();
        if (name == "btnOkInAppWarning") {
            Close(kOk);
        } else if (name == "btnCancelInAppWarning" || name == "closebtn") {
            Close(kCancel);
        }
    }
    WindowImplBase::Notify(msg);
}

}  // namespace ts
