#include "toolkit/uidefer.h"

#include <QCoreApplication>
#include <QObject>

#include "toolkit/controlui.h"

namespace ts {

namespace {

class ControlReaper : public QObject {
  public:
    explicit ControlReaper(CControlUI* control) : m_control(control) {}
    ~ControlReaper() override { delete m_control; }

  private:
    CControlUI* m_control;
};

}  // namespace

void DestroyLater(CControlUI* pControl) {
    if (pControl == nullptr) return;
    if (QCoreApplication::instance() == nullptr) {
        delete pControl;
        return;
    }
    (new ControlReaper(pControl))->deleteLater();
}

}  // namespace ts
