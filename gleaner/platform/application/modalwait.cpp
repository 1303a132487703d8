/*
 * Waits in up to three phases that share one event loop: a short wait without a dialog, a wait
 * under the progress dialog, and a limited wait after a cancel. The loop's quit only wakes the
 * code, since a timer, a button or the work itself may have caused it. IsDone therefore decides
 * after each wake-up.
 */
#include "gleaner/platform/application/modalwait_p.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace Gleaner {

namespace {

constexpr int CancelRepeat = 50;

bool CanShowWindows()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr
           && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Processes events, input held back, until the loop is told to quit (Work done, a timer).
void RunWithoutInput(QEventLoop &Loop, TPendingWork &Work)
{
    // Work already over may have sent its Done before the connection existed, and the loop would
    // then wait for a quit that never comes. A Done emitted on another thread after this check is
    // queued and still ends the loop.
    if (!Work.IsDone())
        Loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool WaitModally(TPendingWork &Work)
{
    QEventLoop Loop;
    QObject::connect(&Work, &TPendingWork::Done, &Loop, &QEventLoop::quit);
    QTimer Delay;
    Delay.setSingleShot(true);
    QObject::connect(&Delay, &QTimer::timeout, &Loop, &QEventLoop::quit);
    Delay.start(ProgressDialogDelay);
    RunWithoutInput(Loop, Work);
    Delay.stop();
    if (!CanShowWindows()) {
        // Without a dialog nobody can cancel, so this wait has no time limit.
        while (!Work.IsDone())
            RunWithoutInput(Loop, Work);
        return true;
    }
    if (Work.IsDone())
        return true;

    QProgressDialog Progress(QCoreApplication::translate("TModalWait", "正在查询……"),
                             QCoreApplication::translate("TModalWait", "取消"), 0, 0, QApplication::activeWindow());
    Progress.setWindowTitle(QGuiApplication::applicationDisplayName());
    Progress.setWindowModality(Qt::ApplicationModal);
    Progress.setAutoReset(false);
    Progress.setAutoClose(false);
    Progress.setMinimumDuration(0);
    bool Cancelled = false;
    const auto Stop = [&] {
        Cancelled = true;
        Loop.quit();
    };
    QObject::connect(&Progress, &QProgressDialog::canceled, &Loop, Stop);
    QObject::connect(&Progress, &QDialog::rejected, &Loop, Stop);
    Progress.show();
    while (!Work.IsDone() && !Cancelled)
        Loop.exec();
    Progress.hide();
    // Work that ended just as the user cancelled counts as done and is not asked to stop.
    if (Work.IsDone())
        return true;

    Work.Cancel();
    QTimer Repeat;
    QObject::connect(&Repeat, &QTimer::timeout, &Work, [&Work] { Work.Cancel(); });
    Repeat.start(CancelRepeat);
    bool TimeIsUp = false;
    QTimer GiveUp;
    GiveUp.setSingleShot(true);
    QObject::connect(&GiveUp, &QTimer::timeout, &Loop, [&] {
        TimeIsUp = true;
        Loop.quit();
    });
    GiveUp.start(CancelAnswerTime);
    while (!Work.IsDone() && !TimeIsUp)
        RunWithoutInput(Loop, Work);
    // Work that ends right at the deadline still gives true.
    return Work.IsDone();
}

} // namespace Gleaner
