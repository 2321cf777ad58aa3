// The caption's offline mark, the empty state ("无法连接到服务器", the reason, "重试") that
// stands in for a page whose requests found no service, and the bar over a page filled from
// replies kept earlier.
#pragma once

#include <string>

namespace ts {

class CPaintManagerUI;

class OfflineCover {
  public:
    explicit OfflineCover(CPaintManagerUI& pm) : m_pm(pm) {}

    // The caption's mark with that text; hidden for an empty text.
    void ShowMark(const std::string& text);
    // The empty state over the pages, with `reason` as its second line.
    void Show(const std::string& reason);
    void Hide();
    // Tells a screen-reader user that the service went away (the caption mark's tooltip) or
    // answers again.
    void TellReachable(bool reachable);
    // The bar above the pages with that text; hidden for an empty text.
    void ShowBrowsing(const std::string& text);

  private:
    CPaintManagerUI& m_pm;
};

}  // namespace ts
