/*
 * An event filter that turns a paint event into a later callback. Arm starts the wait, eventFilter
 * ends it at the first matching paint and queues Finish, and Finish notes the time and runs the
 * callback. An event loop must therefore run after Arm.
 */
#include "demo/paintprobe.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>

TPaintProbe::TPaintProbe(QWidget *Widget)
    : FAnyWindow(Widget == nullptr)
    , FWidget(Widget)
{
    if (FAnyWindow)
        qApp->installEventFilter(this);
    else
        Widget->installEventFilter(this);
}

TPaintProbe::~TPaintProbe()
{
    // FWidget is a guarded pointer and reads null once the widget is gone, so a probe that
    // outlives its widget touches nothing.
    if (FAnyWindow)
        qApp->removeEventFilter(this);
    else if (FWidget)
        FWidget->removeEventFilter(this);
}

void TPaintProbe::Arm(TPainted OnPainted)
{
    FOnPainted = std::move(OnPainted);
    FArmed = true;
    FPainted = false;
}

void TPaintProbe::Disarm()
{
    FOnPainted = {};
    FArmed = false;
}

bool TPaintProbe::eventFilter(QObject *Watched, QEvent *Event)
{
    if (FArmed && Event->type() == QEvent::Paint && Watched->isWidgetType()) {
        auto *Widget = static_cast<QWidget *>(Watched);
        if (FAnyWindow ? Widget->isWindow() : Widget == FWidget) {
            // Disarmed before the call is queued, so a further paint in the meantime cannot queue
            // a second Finish.
            FArmed = false;
            // A queued call runs once the pass that paints the widget is over.
            QPointer<QWidget> Painted(Widget);
            QMetaObject::invokeMethod(
                this, [this, Painted] { Finish(Painted); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(Watched, Event);
}

void TPaintProbe::Finish(QWidget *Painted)
{
    FPaintedAt = TClock::now();
    FPainted = true;
    if (FOnPainted)
        FOnPainted(Painted);
}

void ReportFirstPaint(QWidget &Widget)
{
    auto *Probe = new TPaintProbe(&Widget);
    // The widget owns the probe and deletes it with itself.
    Probe->setParent(&Widget);
    Probe->Arm([](QWidget *) {
        std::puts("painted");
        std::fflush(stdout);
        QApplication::exit(0);
    });
}
