#include "toolkit/uidefer.h"

#include <QCoreApplication>
#include <QObject>

#include "toolkit/controlui.h"

namespace ts {

namespace {

class ControlReaper : public QObject {
  public:
    explicit ControlReaper(std::vector<CControlUI*> controls) : m_controls(std::move(controls)) {}
    ~ControlReaper() override {
        for (CControlUI* c : m_controls) delete c;
    }

  private:
    std::vector<CControlUI*> m_controls;
};

}  // namespace

void DestroyLater(CControlUI* pControl) {
    if (pControl == nullptr) return;
    DestroyLater(std::vector<CControlUI*>{pControl});
}

void DestroyLater(std::vector<CControlUI*> controls) {
    if (controls.empty()) return;
    if (QCoreApplication::instance() == nullptr) {
        for (CControlUI* c : controls) delete c;
        return;
    }
    (new ControlReaper(std::move(controls)))->deleteLater();
}

}  // namespace ts
