// The demo's figures as whole processes, beside their anchors in the same run:
//   - the demo's start until its window with the first rows is painted, over 1,000,000 rows,
//     beside a minimal window that shows the same first rows in a QTableWidget in the same font
//     (what showing them costs without the demo);
//   - the demo's peak memory over tables of 1,000, 1,000,000 and 10,000,000 rows.
// Every program runs offscreen. The sample databases are GleanerTest.db files in the folders
// rows-<count> below the folder given with --data (./run bench makes them).
//
//   process_bench --data=DIR [benchmark options]
#include "bench/support/childprocess.h"
#include "bench/support/datafolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

const std::vector<std::string> Offscreen = {"QT_QPA_PLATFORM=offscreen"};

std::string FolderOf(std::optional<long> RowCount)
{
    return RowCount ? RowsFolder(*RowCount) : std::string(".");
}

// Runs Command once per iteration in the folder of the sample database with RowCount rows (or in
// the current folder), timed until Marker (or its end).
void Measure(benchmark::State &State, const std::vector<std::string> &Command, std::optional<long> RowCount,
             const std::string &Marker)
{
    try {
        const std::string Folder = FolderOf(RowCount);
        for (auto _ : State)
            State.SetIterationTime(std::chrono::duration<double>(RunChild(Command, Folder, Offscreen, Marker)).count());
    } catch (const std::exception &Error) {
        State.SkipWithError(Error.what());
    }
}

void BM_GridWindowStart(benchmark::State &State)
{
    Measure(State, {GLEANER_GRID_WINDOW_PROGRAM}, std::nullopt, "painted");
}
BENCHMARK(BM_GridWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DemoStartToFirstRows(benchmark::State &State)
{
    Measure(State, {GLEANER_DEMO_PROGRAM, "--report-painted"}, State.range(0), "painted");
}
BENCHMARK(BM_DemoStartToFirstRows)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peak resident memory of the demo from its start to its first rows painted, as GNU time
// reports it. A child's peak counts the memory of the process that started it up to the moment
// it began the program, so the small time program starts the demo, not this one.
void BM_DemoPeakMemory(benchmark::State &State)
{
    try {
        const std::string Folder = FolderOf(State.range(0));
        const std::string Report = Folder + "/peak-memory.txt";
        long PeakKiB = 0;
        for (auto _ : State) {
            RunChild({"/usr/bin/time", "-f", "%M", "-o", Report, GLEANER_DEMO_PROGRAM, "--report-painted"}, Folder,
                     Offscreen, "painted");
            std::ifstream Reported(Report);
            if (!(Reported >> PeakKiB))
                throw std::runtime_error("/usr/bin/time reported no peak memory in " + Report);
        }
        State.counters["PeakKiB"] = static_cast<double>(PeakKiB);
    } catch (const std::exception &Error) {
        State.SkipWithError(Error.what());
    }
}
BENCHMARK(BM_DemoPeakMemory)->Arg(1000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

} // namespace
