// The floor of the start-up benchmark: a bare Qt window of the main window's size that says
// "ready" once it has painted for the first time.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

class BareWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xF5, 0xF6, 0xF8));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("岚拓教育"));
        if (!m_reported) {
            m_reported = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }

  private:
    bool m_reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
