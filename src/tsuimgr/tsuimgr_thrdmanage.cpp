// Task-loading threads: the heavy part of a download operation runs on its own detached
// thread while the tips overlay tells the user to wait.
#include <QCoreApplication>
#include <chrono>
#include <system_error>
#include <thread>

#include "core/log.h"
#include "toolkit/controlui.h"
#include "toolkit/uithread.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

namespace {

constexpr auto kTaskWaitLimit = std::chrono::seconds(30);

}  // namespace

void CDuiFrameWnd::RunTask(std::int32_t type, const UPageParamPtr& param) {
    ShowTips("任务加载中...", true);
    TS_WRITE_LOG("任务加载线程执行开始");
    // The window waits for its task threads before it goes (FinishTaskThreads), so `this`
    // outlives the thread.
    std::shared_ptr<std::atomic<int>> running = m_runningTasks;
    ++*running;
    // The thread works on its own copy: the UI thread goes on with the operation (the history
    // keeps an id chosen meanwhile).
    UPageParamPtr own = param ? std::make_shared<UPageParam>(*param) : nullptr;
    try {
        std::thread([this, type, own, running] {
            RunTaskForThread(type, own);
            --*running;
        }).detach();
    } catch (const std::system_error& error) {
        --*running;
        TS_WRITE_LOG(std::string("任务加载线程无法启动:") + error.what());
        ShowTips("", false);
    }
}

void CDuiFrameWnd::RunTaskForThread(std::int32_t type, const UPageParamPtr& param) {
    if ((type >= UT_COURSE_INIT && type <= UT_COURSE_OPER_DOWNLOADVIDEO) ||
        (type >= UT_DOWNLOAD_INIT && type <= UT_DOWNLOAD_OPER_DOWNLOADDOWNITEM)) {
        RunSectionTask(type, param);
    }
    ShowTips("", false);
    TS_WRITE_LOG("任务加载线程执行完成");
}

void CDuiFrameWnd::FinishTaskThreads() {
    m_bClosing = true;
    // A thread may be waiting for the UI thread: keep running its calls until it ends.
    const auto deadline = std::chrono::steady_clock::now() + kTaskWaitLimit;
    while (m_runningTasks->load() > 0 && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (m_runningTasks->load() > 0) {
        TS_WRITE_LOG("task-loading threads still running at exit");
    }
}

void CDuiFrameWnd::ShowTips(const std::string& text, bool bShow) {
    // Worker threads reach the overlay through the UI thread, in the order they call; a
    // window that is gone by then is left alone.
    if (!IsUiThread()) {
        ui_detail::PostGuarded(Lifetime(), [this, text, bShow] { ShowTips(text, bShow); });
        return;
    }
    CControlUI* blank = m_PaintManager.FindControl("lblBlank");
    if (blank == nullptr) {
        return;
    }
    CControlUI* tips = m_PaintManager.FindControl("lblTips");
    blank->SetVisible(bShow);
    if (tips != nullptr) {
        tips->SetVisible(bShow);
        tips->SetText(bShow ? text : std::string("提示信息"));
    }
}

}  // namespace ts::uimgr
