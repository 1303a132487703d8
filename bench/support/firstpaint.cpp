/*
 * Filters the application's events for the first paint of a window after Arm, then notes the time
 * and closes that window from a queued call.
 */
#include "bench/support/firstpaint.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

TFirstPaintProbe::TFirstPaintProbe()
{
    qApp->installEventFilter(this);
}

TFirstPaintProbe::~TFirstPaintProbe()
{
    qApp->removeEventFilter(this);
}

void TFirstPaintProbe::Arm()
{
    FArmed = true;
    FPainted = false;
}

bool TFirstPaintProbe::eventFilter(QObject *Watched, QEvent *Event)
{
    if (FArmed && Event->type() == QEvent::Paint && Watched->isWidgetType()) {
        auto *Widget = static_cast<QWidget *>(Watched);
        if (Widget->isWindow()) {
            // Disarmed at once, so later paints queue no second Finish.
            FArmed = false;
            // The window's children paint in the same pass, right after the window itself; a
            // queued call runs once that pass is over.
            QPointer<QWidget> Window(Widget);
            QMetaObject::invokeMethod(
                this, [this, Window] { Finish(Window); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(Watched, Event);
}

void TFirstPaintProbe::Finish(QWidget *Window)
{
    // The time is taken before closing, which would otherwise count. Window is null if it was
    // destroyed while the call was queued; then nothing is closed.
    FPaintedAt = TClock::now();
    FPainted = true;
    if (auto *Dialog = qobject_cast<QDialog *>(Window))
        Dialog->reject();
    else if (Window)
        Window->close();
}
