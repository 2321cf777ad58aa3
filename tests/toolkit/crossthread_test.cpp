// Messages posted from other threads, and toolkit calls made off the UI thread.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <atomic>
#include <thread>

#include "core/mainwindowpost.h"
#include "testwindow.h"

namespace ts {
namespace {

// Counts destroyed Numbered records. It is atomic because records can be freed on the worker
// threads or on the UI thread.
std::atomic<int> g_destroyed{0};

// Posted record that carries its thread and sequence number, so the test can check per-thread
// order and count frees.
struct Numbered : PostedRecord {
    Numbered(int t, int s) : thread(t), seq(s) {}
    ~Numbered() override { ++g_destroyed; }
    int thread;
    int seq;
};

const char* kListSkin = R"(<Window><VerticalLayout><List name="list"/></VerticalLayout></Window>)";

TEST(CrossThread, PostsReachTheWindowByTitleInOrderAndRecordsAreOwned) {
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    g_destroyed = 0;
    // The title is registered before any window has it, so the first post has nowhere to go.
    CWindowRegistry::RegisterMainWindowPoster("岚拓教育");
    // Nobody registered under that title yet: the post fails and the record is freed.
    EXPECT_FALSE(PostToMainWindow(1125, std::make_unique<Numbered>(-1, 0)));
    EXPECT_EQ(g_destroyed.load(), 1);

    test::TestWnd wnd(kListSkin);
    ASSERT_NE(wnd.Create(nullptr, "岚拓教育", 0, 0), 0u);
    std::vector<std::unique_ptr<Numbered>> taken;
    int untaken = 0;
    // 1125 takes the posted record and keeps it in taken. 1126 leaves its record with the toolkit,
    // which frees it.
    wnd.onMessage = [&](UINT msg, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (msg == 1125) {
            auto record = wnd.TakePostedRecord();
            if (auto* n = dynamic_cast<Numbered*>(record.get())) {
                // The unique_ptr in taken now owns the record, so release it here to avoid freeing
                // it twice.
                record.release();
                taken.emplace_back(n);
            }
            handled = true;
        } else if (msg == 1126) {
            ++untaken;  // left for the toolkit to free
            handled = true;
        }
        return 0;
    };
    g_destroyed = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int s = 0; s < kEach; ++s) {
                PostToMainWindow(1125, std::make_unique<Numbered>(t, s));
                PostToMainWindow(1126, std::make_unique<Numbered>(t, s));
            }
        });
    }
    for (auto& th : threads) th.join();
    // Waits at most 5000 ms for all 800 posts of each message to arrive.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return taken.size() == kThreads * kEach && untaken == kThreads * kEach; }, 5000));
    std::vector<int> next(kThreads, 0);
    // Posts from different threads may interleave, but each thread's sequence must arrive in order
    // 0, 1, 2 and so on.
    for (const auto& n : taken) {
        ASSERT_EQ(n->seq, next[static_cast<size_t>(n->thread)]) << "thread " << n->thread;
        ++next[static_cast<size_t>(n->thread)];
    }
    // At this point only the 800 untaken records are freed. Clearing taken frees the other 800.
    EXPECT_EQ(g_destroyed.load(), kThreads * kEach);  // the untaken ones only
    taken.clear();
    EXPECT_EQ(g_destroyed.load(), 2 * kThreads * kEach);

    // After the window is gone, posts fail instead of reaching a dead window.
    wnd.Close(IDOK);
    test::Drain();
    // Once the window is closed, posting fails and frees the record instead of reaching the
    // window.
    EXPECT_FALSE(PostToMainWindow(1125, std::make_unique<Numbered>(0, 0)));
    CWindowRegistry::UnregisterMainWindowPoster();
}

TEST(CrossThread, ToolkitCallsFromAWorkerRunOnTheUiThreadInOrder) {
    test::TestWnd wnd(kListSkin);
    ASSERT_NE(wnd.Create(nullptr, "worker", 0, 0), 0u);
    auto* list = wnd.Find<CListUI>("list");
    ASSERT_NE(list, nullptr);
    std::atomic<int> countSeenByWorker{-1};
    std::atomic<bool> onUiThread{true};
    QEventLoop loop;
    std::thread worker([&] {
        // The worker must not count as the UI thread. The list calls below are run on the UI
        // thread for it, in the order made.
        onUiThread = IsUiThread();
        CDialogBuilder rows;
        for (int i = 0; i < 100; ++i) {
            // Even rows are created directly and odd rows come from the builder, so both kinds
            // cross threads.
            CControlUI* row = i % 2 == 0 ? new CListLabelElementUI
                                         : rows.Create("<ListLabelElement/>", "", nullptr,
                                                       &wnd.GetPaintManager());
            list->Add(row);
            row->SetText("row " + std::to_string(i));
            row->SetTag(std::make_shared<int>(i));
        }
        list->GetItemAt(0)->SetText("first");
        countSeenByWorker = list->GetCount();  // blocks until the UI thread answered
        // Queued after every earlier call, so the loop ends only once all of them have run.
        RunOnUiThread([&loop] { loop.quit(); });
    });
    loop.exec();
    worker.join();
    EXPECT_FALSE(onUiThread.load());
    EXPECT_EQ(countSeenByWorker.load(), 100);
    ASSERT_EQ(list->GetCount(), 100);
    EXPECT_EQ(list->GetItemAt(0)->GetText(), "first");
    for (int i = 1; i < 100; ++i) {
        EXPECT_EQ(list->GetItemAt(i)->GetText(), "row " + std::to_string(i));
        EXPECT_EQ(*list->GetItemAt(i)->GetTag<int>(), i);
    }
}

}  // namespace
}  // namespace ts
