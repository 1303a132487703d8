// The anchor of the demo's start: the smallest Qt Widgets program that shows a window of the
// demo's size. Once the window has been painted it prints "painted" on standard output and ends.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class TBareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *Event) override
    {
        QWidget::paintEvent(Event);
        if (FPainted)
            return;
        FPainted = true;
        QTimer::singleShot(0, qApp, [] {
            std::puts("painted");
            std::fflush(stdout);
            QApplication::quit();
        });
    }

private:
    bool FPainted = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication App(argc, argv);
    TBareWindow Window;
    Window.resize(696, 480);
    Window.show();
    return QApplication::exec();
}
