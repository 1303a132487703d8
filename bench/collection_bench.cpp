// Adding, clearing and destroying 200,000 field definitions: emptying a collection must cost no
// more than filling it (a crafted form file can hold that many).
#include "gleaner/component/glClass.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace Gleaner;

namespace {

using TClock = std::chrono::steady_clock;

// Appends Count definitions to what the collection already holds, so a benchmark that wants
// exactly Count must hand over an empty one.
void Fill(TDataFields &Fields, int Count)
{
    for (int I = 0; I < Count; ++I)
        Fields.Add();
}

double Seconds(TClock::time_point Start)
{
    return std::chrono::duration<double>(TClock::now() - Start).count();
}

void BM_AddDefinitions(benchmark::State &State)
{
    for (auto _ : State) {
        // Each round gets a new collection, so adding starts from empty every time.
        auto Fields = std::make_unique<TDataFields>(nullptr);
        const auto Start = TClock::now();
        Fill(*Fields, static_cast<int>(State.range(0)));
        State.SetIterationTime(Seconds(Start));
        // Destroyed only after the time has been taken, which keeps the cost of destruction out of
        // the figure for adding.
        Fields.reset();
    }
}
BENCHMARK(BM_AddDefinitions)->Arg(200'000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ClearDefinitions(benchmark::State &State)
{
    // One collection serves all rounds: the timed Clear empties it for the next Fill, which runs
    // before the clock starts.
    TDataFields Fields(nullptr);
    for (auto _ : State) {
        Fill(Fields, static_cast<int>(State.range(0)));
        const auto Start = TClock::now();
        Fields.Clear();
        State.SetIterationTime(Seconds(Start));
    }
}
BENCHMARK(BM_ClearDefinitions)->Arg(200'000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DestroyDefinitions(benchmark::State &State)
{
    for (auto _ : State) {
        auto Fields = std::make_unique<TDataFields>(nullptr);
        Fill(*Fields, static_cast<int>(State.range(0)));
        const auto Start = TClock::now();
        // An explicit reset puts the destructor inside the timed span; left to the end of the
        // scope, it would run after the clock was read.
        Fields.reset();
        State.SetIterationTime(Seconds(Start));
    }
}
BENCHMARK(BM_DestroyDefinitions)->Arg(200'000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
