// Pictures a control wanted to draw before their file existed: a download that is still
// running. While any is awaited, a timer looks for the files a few times a second and
// repaints the controls whose picture has arrived, so a page filled before its pictures
// shows them without waiting for the user to move the mouse. A picture that has not come
// within a minute is no longer looked for (the control's next repaint asks again).
//
// Code that chose a picture once, when a row was built, asks to be called back instead
// (WhenArrived) and builds the row's pictures again.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace ts {

class AwaitedPictures {
  public:
    // UI thread. `path` is absolute; `widget` is repainted when the file appears.
    static void Await(const std::string& path, QWidget* widget);
    // UI thread. Runs `then` on the UI thread once the file at `path` exists, while `owner`
    // (a control's lifetime token) is alive; given up like a repaint after a minute.
    static void WhenArrived(const std::string& path, std::weak_ptr<void> owner,
                            std::function<void()> then);
    // How many pictures are awaited now (tests).
    static int Count();

  private:
    static void StartLooking();
    static void Look();
};

}  // namespace ts
