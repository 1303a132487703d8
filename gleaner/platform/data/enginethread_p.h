// The thread on which a SQL dataset's engine calls run, so that the interface thread goes on
// painting while a statement works through a large table. A dataset has one while it is open:
// the reader (sqlreader.h) is made, used and destroyed on it, and everything a host sees stays
// on the interface thread. Calls run one after the other in the order they were posted.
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

    bool IsDone() const override { return FDone.load(); }
    /// Asks the statement of the dataset's connection to stop (see statementcancel.h).
    void Cancel() override;
    /// Runs the work, on the engine thread, and keeps what it raised.
    void Run();
    /// Once done: raises again what the work raised, if anything.
    void RethrowError() const;

private:
    std::function<void()> FWork;
    std::shared_ptr<TStatementCancel> FCancel;
    std::exception_ptr FError;
    std::atomic<bool> FDone{false};
};

class TEngineThread final : private QThread {
public:
    /// Starts the thread.
    TEngineThread();
    /// Runs what was posted and not run yet, then ends the thread.
    ~TEngineThread() override;

    /// Runs Work on the thread after what was posted before; Cancel is what stops it.
    std::shared_ptr<TEngineCall> Post(std::function<void()> Work, std::shared_ptr<TStatementCancel> Cancel);

private:
    void run() override;

    std::mutex FMutex;
    std::condition_variable FPosted;
    // Empty calls end the thread.
    std::deque<std::shared_ptr<TEngineCall>> FCalls;
};

} // namespace Gleaner
