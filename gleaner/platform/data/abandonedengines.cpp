#include "gleaner/platform/data/abandonedengines_p.h"

#include "gleaner/platform/data/enginethread_p.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Gleaner {

namespace {

struct TAbandonedEngines {
    std::mutex Mutex;
    std::vector<std::unique_ptr<TEngineThread>> Engines;
};

// Never destroyed: a thread still running when the program ends must not have its object go
// under it.
TAbandonedEngines &Abandoned()
{
    static auto *Engines = new TAbandonedEngines;
    return *Engines;
}

// Takes the engines that have ended out of the list, to be destroyed outside its lock.
std::vector<std::unique_ptr<TEngineThread>> TakeEnded(std::vector<std::unique_ptr<TEngineThread>> &Engines)
{
    const auto Running = std::stable_partition(
        Engines.begin(), Engines.end(),
        [](const std::unique_ptr<TEngineThread> &Engine) { return !Engine->HasEnded(); });
    std::vector<std::unique_ptr<TEngineThread>> Ended(std::make_move_iterator(Running),
                                                      std::make_move_iterator(Engines.end()));
    Engines.erase(Running, Engines.end());
    return Ended;
}

} // namespace

void KeepUntilEnded(std::unique_ptr<TEngineThread> Engine)
{
    TAbandonedEngines &Store = Abandoned();
    std::vector<std::unique_ptr<TEngineThread>> Ended; // destroyed after the lock is released
    const std::lock_guard Lock(Store.Mutex);
    Ended = TakeEnded(Store.Engines);
    Store.Engines.push_back(std::move(Engine));
}

int AbandonedEnginesRunning()
{
    TAbandonedEngines &Store = Abandoned();
    std::vector<std::unique_ptr<TEngineThread>> Ended; // destroyed after the lock is released
    const std::lock_guard Lock(Store.Mutex);
    Ended = TakeEnded(Store.Engines);
    return static_cast<int>(Store.Engines.size());
}

} // namespace Gleaner
