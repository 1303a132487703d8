#include "gleaner/platform/data/enginethread_p.h"

#include "gleaner/platform/data/statementcancel_p.h"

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
    FDone = true;
    Q_EMIT Done();
}

void TEngineCall::RethrowError() const
{
    if (FError)
        std::rethrow_exception(FError);
}

TEngineThread::TEngineThread()
{
    setObjectName(QStringLiteral("Gleaner engine"));
    start();
}

TEngineThread::~TEngineThread()
{
    {
        const std::lock_guard Lock(FMutex);
        FCalls.push_back(nullptr);
    }
    FPosted.notify_one();
    wait();
}

std::shared_ptr<TEngineCall> TEngineThread::Post(std::function<void()> Work, std::shared_ptr<TStatementCancel> Cancel)
{
    auto Call = std::make_shared<TEngineCall>(std::move(Work), std::move(Cancel));
    {
        const std::lock_guard Lock(FMutex);
        FCalls.push_back(Call);
    }
    FPosted.notify_one();
    return Call;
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
        }
        if (!Call)
            return;
        Call->Run();
    }
}

} // namespace Gleaner
