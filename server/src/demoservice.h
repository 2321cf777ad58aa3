// The demo service: prepares its data folder, seeds the database, generates the media and
// serves the interfaces, the files and the control surface on one HTTP port.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "serviceoptions.h"

namespace demo {

class DemoService {
  public:
    explicit DemoService(ServiceOptions options);
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    // Prepares everything and starts listening on a thread of its own; false with a message.
    bool Start(std::string* error);
    // Stops serving and waits for the listening thread (safe to call more than once).
    void Stop();

    int Port() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT"
    const ServiceOptions& Options() const;
    // Restores the seeded sample data while running (what /control/reset does).
    void ResetData();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::thread listener_;
};

}  // namespace demo
