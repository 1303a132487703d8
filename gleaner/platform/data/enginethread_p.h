// The thread on which a SQL dataset's engine calls run, so that the interface thread goes on
// painting while a statement works through a large table. A dataset has one while it is open:
// the reader (sqlreader.h) is made, used and destroyed on it, and everything a host sees stays
// on the interface thread. Calls run one after the other in the order they were posted.
//
// Nobody waits for the thread longer than the cancel gives it (CancelAnswerTime): a thread that
// does not end by then, because its server does not answer, is given up. Its connection's socket
// is shut down, the waits for its calls return, and it ends on its own, later
// (abandonedengines.h).
#pragma once

#include "gleaner/platform/application/modalwait_p.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace Gleaner {

class TStatementCancel;

/// One call posted to an engine thread: the work, what it raised, and whether it is over.
class TEngineCall final : public TPendingWork {
    Q_OBJECT
public:
    TEngineCall(std::function<void()> Work, std::shared_ptr<TStatementCancel> Cancel);

    /// Whether the work is over, or was given up.
    bool IsDone() const override { return FDone.load() || FGivenUp.load(); }
    /// Asks the statement of the dataset's connection to stop (see statementcancel.h).
    void Cancel() override;
    /// Runs the work, on the engine thread, and keeps what it raised.
    void Run();
    /// Ends the waits for the call without its work: the thread was given up.
    void GiveUp();
    /// Once done: raises again what the work raised, if anything.
    void RethrowError() const;

private:
    std::function<void()> FWork;
    std::shared_ptr<TStatementCancel> FCancel;
    std::exception_ptr FError;
    std::atomic<bool> FDone{false};
    std::atomic<bool> FGivenUp{false};
};

class TEngineThread final : private QThread {
public:
    /// Starts the thread, with the cancel of the statements its calls run.
    TEngineThread();
    /// Ends the thread after what was posted and waits for it: once it has ended, or for a thread
    /// that was never given up.
    ~TEngineThread() override;

    /// What stops the statements of the calls; the reader arms it (sqlreader.h).
    TStatementCancel &Cancel() const { return *FCancel; }
    /// Runs Work on the thread after what was posted before.
    std::shared_ptr<TEngineCall> Post(std::function<void()> Work);
    /// Has the thread end after what was posted and waits up to Milliseconds for that; whether it
    /// has ended.
    bool End(int Milliseconds);
    /// Whether the thread has ended.
    bool HasEnded() const { return isFinished(); }
    /// For a thread that did not end in time: gives its connection up (TStatementCancel::GiveUp)
    /// and ends the waits for the calls not over yet. The thread runs what was posted and ends on
    /// its own.
    void GiveUp();

private:
    void run() override;

    std::shared_ptr<TStatementCancel> FCancel;
    std::mutex FMutex;
    std::condition_variable FPosted;
    // Empty calls end the thread.
    std::deque<std::shared_ptr<TEngineCall>> FCalls;
    std::shared_ptr<TEngineCall> FRunning;
    bool FEnding = false;
};

} // namespace Gleaner
