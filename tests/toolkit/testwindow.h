// A window for tests: its layout is markup text given at construction; it records the
// notifications and window messages it receives and lets a test hook into them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/uilib.h"

namespace ts::test {

class TestWnd : public WindowImplBase {
  public:
    explicit TestWnd(std::string markup, std::string cls = "TestFrame")
        : m_markup(std::move(markup)), m_class(std::move(cls)) {}

    std::string GetSkinFolder() override { return ""; }
    std::string GetSkinFile() override { return m_markup; }
    std::string GetWindowClassName() const override { return m_class; }
    void InitWindow() override { events.push_back("InitWindow"); }
    void Notify(TNotifyUI& msg) override {
        events.push_back(msg.sType + ":" + (msg.pSender != nullptr ? msg.pSender->GetName() : ""));
        notes.push_back(msg);
        if (onNotify) onNotify(msg);
        WindowImplBase::Notify(msg);
    }
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override {
        if (onMessage) return onMessage(uMsg, wParam, lParam, bHandled);
        return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    }
    CControlUI* CreateControl(const std::string& cls) override {
        asked.push_back(cls);
        return createControl ? createControl(cls) : nullptr;
    }
    LRESULT ResponseDefaultKeyEvent(WPARAM vk) override {
        keys.push_back(vk);
        return WindowImplBase::ResponseDefaultKeyEvent(vk);
    }

    template <class T = CControlUI>
    T* Find(const std::string& name) {
        return static_cast<T*>(m_PaintManager.FindControl(name));
    }

    std::vector<std::string> events;
    std::vector<TNotifyUI> notes;
    std::vector<std::string> asked;
    std::vector<WPARAM> keys;
    std::function<void(TNotifyUI&)> onNotify;
    std::function<LRESULT(UINT, WPARAM, LPARAM, bool&)> onMessage;
    std::function<CControlUI*(const std::string&)> createControl;

  private:
    std::string m_markup;
    std::string m_class;
};

// Records every notification of a paint manager.
class Recorder : public INotifyUI {
  public:
    void Notify(TNotifyUI& msg) override {
        types.push_back(msg.sType + ":" + (msg.pSender != nullptr ? msg.pSender->GetName() : ""));
        msgs.push_back(msg);
    }
    std::vector<std::string> types;
    std::vector<TNotifyUI> msgs;
};

// Runs queued calls and deferred deletions until nothing is left.
void Drain();

}  // namespace ts::test
