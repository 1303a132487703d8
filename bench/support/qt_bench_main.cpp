// Shared main of the benchmark programs: widgets need a QApplication, offscreen unless told
// otherwise, so that figures do not depend on a display. --data=DIR names the folder of the
// sample databases for the benchmarks that need them.
#include "bench/support/datafolder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TakeDataFolderArgument(argc, argv);
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
