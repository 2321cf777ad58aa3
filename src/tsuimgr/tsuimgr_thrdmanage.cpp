// Task-loading threads: the heavy part of a download operation runs on its own detached
// thread while the tips overlay tells the user to wait. A thread reaches the window only
// through its TaskLink; the window waits for its threads before the program quits, so the
// downloads they start still get their rows in the lists saved last.
#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "core/log.h"
#include "httpmgr/httpmgr.h"
#include "httpmgr/libcurl.h"
#include "pages/download/downloadsection.h"
#include "pages/download/tasklink.h"
#include "toolkit/controlui.h"
#include "toolkit/uithread.h"
#include "tsuimgr/duiframewnd.h"

namespace ts::uimgr {

namespace {

std::atomic<long long> g_taskWaitLimitMs{30000};
// Task-loading threads of every window still running: main waits for them before it tears
// down the managers they use.
std::atomic<int> g_liveTaskThreads{0};
// A size query that is told to give up ends within about a second.
constexpr auto kAbortedQueryGrace = std::chrono::seconds(3);

}  // namespace

void CDuiFrameWnd::SetTaskWaitLimit(std::chrono::milliseconds limit) {
    g_taskWaitLimitMs.store(limit.count());
}

bool CDuiFrameWnd::WaitForTaskThreads(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (g_liveTaskThreads.load() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return g_liveTaskThreads.load() == 0;
}

void CDuiFrameWnd::RunTask(std::int32_t type, const UPageParamPtr& param) {
    ShowTips("任务加载中...", true);
    TS_WRITE_LOG("任务加载线程执行开始");
    // The thread works on its own copy: the UI thread goes on with the operation (the history
    // keeps an id chosen meanwhile).
    UPageParamPtr own = param ? std::make_shared<UPageParam>(*param) : nullptr;
    TaskWork work = IsClosing() ? TaskWork{} : SectionTaskFor(type, own);
    const TaskLink link(m_taskToken, m_closing);
    m_downloads->BeginStarts();
    std::function<void()> done = [this] {
        ShowTips("", false);
        m_downloads->EndStarts();
    };
    std::shared_ptr<std::atomic<int>> running = m_runningTasks;
    ++*running;
    ++g_liveTaskThreads;
    try {
        std::thread([work, link, done, running] {
            RunTaskForThread(work, link, done);
            --*running;
            --g_liveTaskThreads;
        }).detach();
    } catch (const std::system_error& error) {
        --*running;
        --g_liveTaskThreads;
        TS_WRITE_LOG(std::string("任务加载线程无法启动:") + error.what());
        done();
    }
}

void CDuiFrameWnd::RunTaskForThread(const TaskWork& work, const TaskLink& link,
                                    std::function<void()> done) {
    if (work) {
        work(link);
    }
    link.Post(std::move(done));
    TS_WRITE_LOG("任务加载线程执行完成");
}

void CDuiFrameWnd::FinishTaskThreads() {
    m_closing->store(true);
    // A thread may be waiting for the UI thread: keep running its calls until it ends.
    const auto waitFor = [this](std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (m_runningTasks->load() > 0 && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    waitFor(std::chrono::milliseconds(g_taskWaitLimitMs.load()));
    if (m_runningTasks->load() > 0) {
        // A file server that does not answer holds a start in its size query: end it, so the
        // thread is done with the task manager before that goes. (A closing window starts no
        // new query.)
        // The same for an interface request the thread waits on.
        CLibcurl::AbortSizeQueries(true);
        HTTPMgr::AbortRequests(true);
        waitFor(kAbortedQueryGrace);
        CLibcurl::AbortSizeQueries(false);
        HTTPMgr::AbortRequests(false);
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
