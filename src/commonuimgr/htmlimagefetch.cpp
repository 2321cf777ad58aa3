#include "commonuimgr/htmlimagefetch.h"

#include <thread>

#include "httpmgr/fetchimage.h"
#include "httpmgr/httpmgr.h"

namespace ts {

std::string FetchHtmlImage(const std::string& url, std::chrono::milliseconds patience) {
    const std::string path = FetchImage(url);
    if (path.empty()) return {};
    const TaskManager& tasks = HTTPMgr::Instance().GetTaskManager();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The image task marks the address finished when its transfer ends, failed or not.
    while (!tasks.IsImageFinished(url) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return path;
}

}  // namespace ts
