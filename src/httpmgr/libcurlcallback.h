// Receiver of a transfer's progress reports.
#pragma once

#include <memory>

#include "httpmgr/callbackparam.h"

namespace ts {

class CLibcurlCallback {
  public:
    virtual ~CLibcurlCallback() = default;
    virtual void Progress(const std::shared_ptr<CallBackParam>& param, double total,
                          double received) = 0;
};

}  // namespace ts
