// Waiting for work that runs on another thread the way a Qt program waits for a modal dialog:
// the windows go on painting and no input reaches them, so nothing new can start meanwhile. Work
// that takes long enough to be noticed gets a progress dialog from which the user can stop it; work
// that does not stop soon after is given up, so that the program never hangs on it.
#pragma once

#include <QObject>

namespace Gleaner {

/// Work going on elsewhere that says when it is over.
class TPendingWork : public QObject {
    Q_OBJECT
public:
    /// Whether the work is over; from any thread.
    virtual bool IsDone() const = 0;
    /// Asks the work to stop; it still ends with Done. Called again while it has not ended, for work
    /// whose stop can miss.
    virtual void Cancel() = 0;

Q_SIGNALS:
    /// The work is over; emitted on the thread that did it.
    void Done();
};

/// How long work runs before the progress dialog shows, in milliseconds.
inline constexpr int ProgressDialogDelay = 100;
/// How long work asked to stop may take to end before the wait for it is given up, in milliseconds.
inline constexpr int CancelAnswerTime = 100;

/// Returns once Work is done: true. Meanwhile the calling thread's events are processed but input
/// is held back; after ProgressDialogDelay an application-modal progress dialog (a busy bar,
/// "正在查询……" and a "取消" button; Esc as well) shows when this is a widgets program's interface
/// thread. Cancelling asks Work to stop, every 50 ms until it has, and waits for it with input held
/// back; when it has not ended after CancelAnswerTime the wait returns false, and the caller gives
/// the work up.
bool WaitModally(TPendingWork &Work);

} // namespace Gleaner
