/*
 * Runs posted work one call at a time on a thread of its own. Post appends a call to the queue,
 * run takes calls off the front, and each call announces its end through Done. The queue, the
 * running call and the ending flag are shared between threads and touched only under FMutex. A
 * null entry in the queue is the order to end, so whatever was posted before it still runs.
 */
#include "gleaner/platform/data/enginethread_p.h"

#include "gleaner/platform/data/statementcancel_p.h"

#include <QDeadlineTimer>

#include <vector>

namespace Gleaner {

TEngineCall::TEngineCall(std::function<void()> Work, std::shared_ptr<TStatementCancel> Cancel)
    : FWork(std::move(Work))
    , FCancel(std::move(Cancel))
{
}

void TEngineCall::Cancel()
{
    FCancel->Request();
}

void TEngineCall::Run()
{
    try {
        FWork();
    } catch (...) {
        FError = std::current_exception();
    }
    FWork = nullptr; // what it holds goes on the thread that used it
    // FError is written before this flag is set, so a thread that sees FDone set also sees the
    // exception that belongs to it.
    FDone = true;
    Q_EMIT Done();
}

void TEngineCall::GiveUp()
{
    FGivenUp = true;
    Q_EMIT Done();
}

void TEngineCall::RethrowError() const
{
    if (FError)
        std::rethrow_exception(FError);
}

TEngineThread::TEngineThread()
    : FCancel(std::make_shared<TStatementCancel>())
{
    setObjectName(QStringLiteral("Gleaner engine"));
    start();
}

TEngineThread::~TEngineThread()
{
    // With zero milliseconds this only queues the end; the wait after it has no limit and lasts as
    // long as the calls still queued.
    End(0);
    wait();
}

std::shared_ptr<TEngineCall> TEngineThread::Post(std::function<void()> Work)
{
    auto Call = std::make_shared<TEngineCall>(std::move(Work), FCancel);
    {
        const std::lock_guard Lock(FMutex);
        FCalls.push_back(Call);
    }
    FPosted.notify_one();
    return Call;
}

bool TEngineThread::End(int Milliseconds)
{
    {
        const std::lock_guard Lock(FMutex);
        // The thread leaves at the first null, so a second End, such as the destructor's, only
        // waits.
        if (!FEnding)
            FCalls.push_back(nullptr);
        FEnding = true;
    }
    FPosted.notify_one();
    return wait(QDeadlineTimer(Milliseconds));
}

void TEngineThread::GiveUp()
{
    FCancel->GiveUp();
    std::vector<std::shared_ptr<TEngineCall>> Pending;
    {
        const std::lock_guard Lock(FMutex);
        if (FRunning)
            Pending.push_back(FRunning);
        for (const std::shared_ptr<TEngineCall> &Call : FCalls) {
            if (Call)
                Pending.push_back(Call);
        }
    }
    // Outside the lock, because Done is emitted here and a directly connected slot that posts
    // again would need the same mutex.
    for (const std::shared_ptr<TEngineCall> &Call : Pending)
        Call->GiveUp();
}

void TEngineThread::run()
{
    for (;;) {
        std::shared_ptr<TEngineCall> Call;
        {
            std::unique_lock Lock(FMutex);
            FPosted.wait(Lock, [this] { return !FCalls.empty(); });
            Call = std::move(FCalls.front());
            FCalls.pop_front();
            if (!Call)
                return;
            FRunning = Call;
        }
        Call->Run();
        const std::lock_guard Lock(FMutex);
        FRunning.reset();
    }
}

} // namespace Gleaner
