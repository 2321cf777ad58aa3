// An X server of its own for a test (Xvfb on a free display number), optionally with a
// notification area: a stand-in that owns the system-tray selection, so the client sees a
// tray and really hides its window there.
#pragma once

#include <string>

#include "e2e/childprocess.h"

struct _XDisplay;

namespace ts::e2e {

class VirtualDisplay {
  public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // `screens` X screens of that size (":N.0", ":N.1", …).
    bool Start(int width, int height, std::string* error, int screens = 1);
    void Stop();
    // ":N"
    const std::string& Name() const { return m_name; }
    // Claims the notification-area selection of screen 0 until Stop.
    bool ProvideTray(std::string* error);
    // A PNG of the whole screen (ImageMagick's import); false when it could not be taken.
    bool Screenshot(const std::string& path, int screen = 0) const;

  private:
    ChildProcess m_server;
    std::string m_name;
    _XDisplay* m_trayConnection = nullptr;
};

}  // namespace ts::e2e
