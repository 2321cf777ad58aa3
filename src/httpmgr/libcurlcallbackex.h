// Turns progress reports into speed and remaining-time texts and hands video and document
// progress to the task manager.
#pragma once

#include <cstdint>
#include <string>

#include "httpmgr/libcurlcallback.h"

namespace ts {

class TaskManager;

class CLibcurlCallbackEx : public CLibcurlCallback {
  public:
    explicit CLibcurlCallbackEx(TaskManager* manager) : m_manager(manager) {}
    void Progress(const std::shared_ptr<CallBackParam>& param, double total,
                  double received) override;

    // "%.2f%s/s" in B, KB, MB or GB (powers of 1024, the unit chosen by strict comparison).
    static std::string FormatSpeedText(double bytesPerSecond);
    // "%02d:%02d:%02d" of (total - start - received) / speed; hours are not limited.
    static std::string FormatRemainingText(std::int64_t total, std::int64_t start,
                                           std::int64_t received, double bytesPerSecond);

  private:
    TaskManager* m_manager;
};

}  // namespace ts
