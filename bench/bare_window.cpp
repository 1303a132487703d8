// The anchor of the demo's start: the smallest Qt Widgets program that shows a window of the
// demo's size. Once the window has been painted it prints "painted" on standard output and ends.
#include "demo/paintprobe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.resize(696, 480);
    ReportFirstPaint(Window);
    Window.show();
    return QApplication::exec();
}
