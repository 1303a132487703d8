// What a batch of rows costs further down a result: a grid scrolled far into a large table reads
// its next 100 rows through a statement of their own that resumes behind the last row read, so
// that a late batch costs what an early one does (a resume by OFFSET would skip every row before
// it). The demo's base statement (ordered by CompanyID, the primary key) and the dataset's
// unordered statement over the 1,000,000-row sample: the mean of 50 batches of 100 rows from the
// 2nd on, and of 50 from the 5,001st on (rows 500,001 to 505,000).
#include "gleaner/platform/data/sqldataset.h"
#include "bench/support/datafolder.h"
#include "demo/demoqueries.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Gleaner;

namespace {

constexpr int BatchSize = 100;
constexpr int MeasuredBatches = 50;

void MeasureBatches(benchmark::State &State, const QString &Statement)
{
    const long FirstBatch = State.range(0);
    TSqlDataSet DataSet;
    DataSet.SetConnectionString(QStringLiteral("Driver=QSQLITE;Database=\"%1\"")
                                    .arg(QString::fromStdString(RowsFolder(1'000'000) + "/GleanerTest.db")));
    DataSet.SetCommandText(Statement);
    for (auto _ : State) {
        DataSet.Close();
        DataSet.Open();
        for (long Batch = 1; Batch < FirstBatch; ++Batch)
            DataSet.FetchMore(BatchSize);
        const auto Started = std::chrono::steady_clock::now();
        int Read = 0;
        for (int Batch = 0; Batch < MeasuredBatches; ++Batch)
            Read += DataSet.FetchMore(BatchSize);
        const std::chrono::duration<double> Spent = std::chrono::steady_clock::now() - Started;
        if (Read != MeasuredBatches * BatchSize) {
            State.SkipWithError("the table has too few rows");
            return;
        }
        State.SetIterationTime(Spent.count() / MeasuredBatches);
    }
}

void BM_OrderedBatch(benchmark::State &State)
{
    MeasureBatches(State, BaseStatement);
}
BENCHMARK(BM_OrderedBatch)->Arg(2)->Arg(5001)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UnorderedBatch(benchmark::State &State)
{
    MeasureBatches(State, QStringLiteral("select * from CompanyInfo"));
}
BENCHMARK(BM_UnorderedBatch)->Arg(2)->Arg(5001)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
