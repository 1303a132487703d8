// The demo beside the program its users would pick instead, DB Browser for SQLite, on a real X
// server (the one DISPLAY names; ./run bench starts Xvfb): each started over the 1,000,000-row
// sample table, timed from its start until the server maps its main window. The peer opens the
// same file on the same table (sqlitebrowser -t CompanyInfo FILE); its main window counts once
// its title names the file, which it sets when the file is open. The peer is only measured,
// never part of the project.
//
//   peer_bench --data=DIR [benchmark options]
#include "bench/support/datafolder.h"
#include "bench/support/windowwatch.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

const std::vector<std::string> OnTheServer = {"QT_QPA_PLATFORM=xcb"};

void Measure(benchmark::State &State, const std::vector<std::string> &Command,
             const std::vector<std::string> &Environment, const std::string &TitlePart)
{
    try {
        const std::string Folder = RowsFolder(State.range(0));
        for (auto _ : State)
            State.SetIterationTime(
                std::chrono::duration<double>(RunChildUntilWindowShown(Command, Folder, Environment, TitlePart))
                    .count());
    } catch (const std::exception &Error) {
        State.SkipWithError(Error.what());
    }
}

void BM_DemoWindowShown(benchmark::State &State)
{
    Measure(State, {GLEANER_DEMO_PROGRAM}, OnTheServer, {});
}
BENCHMARK(BM_DemoWindowShown)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peer keeps its settings in a folder of the sample data, the same for every start, so that
// no start is its first one and the user's own settings are left alone.
void BM_PeerWindowShown(benchmark::State &State)
{
    std::vector<std::string> Environment = OnTheServer;
    Environment.push_back("XDG_CONFIG_HOME=" + RowsFolder(State.range(0)) + "/peer-settings");
    Measure(State, {"sqlitebrowser", "-t", "CompanyInfo", "GleanerTest.db"}, Environment, "GleanerTest.db");
}
BENCHMARK(BM_PeerWindowShown)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
