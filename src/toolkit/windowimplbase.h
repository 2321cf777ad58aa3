// WindowImplBase: a top-level window laid out from a skin file. A subclass names its skin
// folder, skin file and class name, finds its controls in InitWindow, and handles the
// notifications of its controls in Notify and other window messages in HandleCustomMessage.
// The window draws its own caption from the skin (no system frame).
//
// Life: Create builds the layout, runs InitWindow and queues "windowinit" (delivered once
// the event loop runs). ShowModal runs a nested loop until Close(code) and returns the code;
// loops nest. The window's widgets are destroyed after the event that closed it has been
// handled, then OnFinalMessage runs (a subclass allocated with new may delete itself there,
// as long as nobody else deletes it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/mainwindowpost.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uinotify.h"
#include "toolkit/uitypes.h"

class QWidget;

namespace ts {

class WindowHost;

class WindowImplBase : public INotifyUI, public IMessageFilterUI, public IDialogBuilderCallback {
  public:
    WindowImplBase();
    ~WindowImplBase() override;
    WindowImplBase(const WindowImplBase&) = delete;
    WindowImplBase& operator=(const WindowImplBase&) = delete;

    // What the subclass names. The skin file is looked up in the skin folder, then in the
    // installation folder; the folder may be ".\\skins\\" style, relative or absolute.
    virtual std::string GetSkinFolder() = 0;
    virtual std::string GetSkinFile() = 0;
    virtual std::string GetWindowClassName() const = 0;
    virtual UINT GetClassStyle() const { return 0; }

    // Called once the layout is built and attached.
    virtual void InitWindow() {}
    // Called after the window is gone; the object is no longer used by the toolkit.
    virtual void OnFinalMessage(WindowId hWnd) {}

    // Default handling of notifications: "minbtn", "maxbtn" and "restorebtn" clicks
    // minimise, maximise and restore. ("closebtn" is the subclass's: closing is a decision.)
    void Notify(TNotifyUI& msg) override;
    // Unknown skin classes; nullptr skips the element.
    CControlUI* CreateControl(const std::string& pstrClass) override { return nullptr; }

    // Every window message: HandleCustomMessage first, then the default handling (WM_SIZE to
    // OnSize, WM_CLOSE closes with IDCANCEL). A posted message's record is available through
    // TakePostedRecord while it is being handled; a record nobody takes is freed afterwards.
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    std::unique_ptr<PostedRecord> TakePostedRecord();
    virtual LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    // Keys the filters and controls left alone: Esc closes with IDCANCEL, Return does
    // nothing. Returns nonzero when the key was used.
    virtual LRESULT ResponseDefaultKeyEvent(WPARAM wParam);
    // Where a point of the client area is: the size box edges (when not maximised), the
    // caption band unless over a "Button", "Option", "Text" or "Edit" control, else client.
    virtual LRESULT OnNcHitTest(POINT pt);
    // The pre-message filter of the window itself: routes key presses to
    // ResponseDefaultKeyEvent.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // Creates the window, owned by pOwner (may be nullptr). Sizes of 0 take the skin's
    // "size"; x/y of −1 centre it. Returns 0 when the layout cannot be built.
    WindowId Create(WindowImplBase* pOwner, const std::string& title,
                    DWORD dwStyle = UI_WNDSTYLE_FRAME, DWORD dwExStyle = UI_WNDSTYLE_EX_FRAME,
                    int x = -1, int y = -1, int cx = 0, int cy = 0);
    WindowId GetHWND() const;
    bool IsWindow() const;  // created and not yet closed
    WindowImplBase* GetOwner() const;
    void ShowWindow(bool bShow = true, bool bTakeFocus = true);
    bool IsWindowVisible() const;
    UINT ShowModal();
    bool IsModal() const;
    void Close(UINT nRet = IDOK);
    void CenterWindow();  // over the owner, else on the screen
    void ResizeClient(int cx = -1, int cy = -1);
    void MoveWindow(int x, int y, int cx, int cy);
    void SetWindowPos(int x, int y);  // top-left on the screen, size unchanged
    RECT GetWindowRect() const;       // screen coordinates
    RECT GetClientRect() const;       // 0, 0, width, height
    POINT ClientToScreen(POINT pt) const;
    POINT ScreenToClient(POINT pt) const;
    void SetWindowText(const std::string& title);
    std::string GetWindowText() const;
    // Icon by resource number (CApplicationUI::RegisterIconResource) or by file.
    void SetIcon(UINT nRes);
    void SetIconFile(const std::string& file);
    void Minimize();
    void Maximize();
    void Restore();
    bool IsMaximized() const;
    bool IsMinimized() const;
    void SetTopMost(bool bTopMost);
    // Where the window is when not maximised or full screen, and whether it is maximised:
    // saved before going full screen and put back afterwards.
    struct Placement {
        RECT normal{0, 0, 0, 0};  // host geometry, screen coordinates
        bool maximized = false;
    };
    Placement GetPlacement() const;
    void SetPlacement(const Placement& placement);
    void SetFullScreen(bool bFullScreen);
    bool IsFullScreen() const;
    void BringToFront();

    // Window timers: WM_TIMER with wParam the id every uElapse ms; setting an id again
    // restarts it.
    bool SetTimer(UINT nTimerID, UINT uElapse);
    bool KillTimer(UINT nTimerID);
    // Thread-safe: queues the message for HandleMessage; false when the window is gone.
    bool PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0,
                     std::unique_ptr<PostedRecord> record = nullptr);
    // Handles the message now (UI thread).
    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

    CPaintManagerUI& GetPaintManager() { return m_PaintManager; }
    // The top-level widget (parent for dialogs of the platform); nullptr before Create.
    QWidget* GetWidget() const;

    std::weak_ptr<void> Lifetime() const { return m_life; }

  protected:
    CPaintManagerUI m_PaintManager;

  private:
    friend class WindowHost;
    void DestroyNow();
    // Gives the keyboard to the nearest owner still shown (this window, the active one, goes).
    void ActivateNearestShownOwner();
    // Modal boxes owned by this window end with IDCANCEL when it closes.
    void CloseOwnedModals();
    std::vector<WindowImplBase*> OwnedModals() const;
    // Windows owned by this one close with it.
    void ReleaseOwnedWindows();
    void DeliverPosted(UINT uMsg, WPARAM wParam, LPARAM lParam,
                       std::unique_ptr<PostedRecord> record);
    void OnTimerFired(UINT nTimerID);

    struct Impl;
    std::unique_ptr<Impl> d;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// Ends the innermost modal loop, and every loop around it (the quit request travels outward);
// the code becomes the result of the outermost ShowModal / CApplicationUI::Run.
void PostQuitMessage(int nExitCode);
// As PostQuitMessage, but only while a loop runs: with none running, nothing is left pending
// for the next one.
void EndRunningLoops(int nExitCode);

}  // namespace ts
