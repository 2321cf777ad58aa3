// Calls that make the UI thread wait (a request to the service) without freezing the windows:
// the work runs on a helper thread while the UI thread goes on painting and answering the
// automation socket. Meanwhile user input is dropped (the cursor shows that the program is
// busy), and timer ticks, posted window messages and calls queued from other threads wait
// until the work is done, so what the windows do still happens in its order.
#pragma once

#include <functional>

namespace ts {

// Runs `work` and returns when it is done. Off the UI thread, without an application or
// while the UI thread already waits, `work` simply runs here.
void RunWhileUiWaits(const std::function<void()>& work);

// True while the UI thread waits for such work.
bool IsUiWaiting();

// Runs `fn` at once, or, while the UI thread waits, once the wait is over (in the order
// deferred). UI thread only.
void RunUnlessUiWaits(std::function<void()> fn);

}  // namespace ts
