// Searches that scan a whole table, in the demo's own window (Unit1): a confirmed "包含" search
// through the second query button (公司名称, 包含, a name no company has), from the click on the
// dialog's OK button to the grid's next paint, over the sample tables of 10,000 to 10,000,000
// rows on SQLite and of 1,000,000 rows on PostgreSQL. Beside them, what the engine alone takes
// for the same statement run in this process through its C client (open, prepare, step to the
// end, close), and one paint of the window with the empty result: together the anchor, what a
// search can cost at least.
//
// The tables are those of bench/support/demosearch.h.
#include "bench/support/datafolder.h"
#include "bench/support/demosearch.h"
#include "demo/Unit1.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <stdexcept>

using namespace Gleaner;

namespace {

using TClock = TPaintProbe::TClock;

void MeasureDemoSearch(benchmark::State &State, const QString &Connection)
{
    try {
        TForm1 Form(Connection);
        TPaintProbe GridPainted(Form.DBGrid1->viewport());
        Form.show();
        if (!WaitForPaint(GridPainted)) {
            State.SkipWithError("the demo's grid was never painted");
            return;
        }
        TSearchUser User;
        for (auto _ : State) {
            Form.Button2->click();
            // The search has run; the grid paints its new rows from the event loop.
            const std::optional<TClock::time_point> PaintedAt = WaitForPaint(GridPainted);
            if (!PaintedAt || Form.ADODataSet1->CommandText() != MissingNameStatement()
                || Form.DBGrid1->model()->rowCount() != 0) {
                State.SkipWithError("the search did not show the empty result of the expected statement");
                return;
            }
            State.SetIterationTime(std::chrono::duration<double>(*PaintedAt - User.ClickedAt).count());
        }
    } catch (const std::exception &Error) {
        State.SkipWithError(Error.what());
    }
}

void BM_DemoSearchNothing(benchmark::State &State)
{
    MeasureDemoSearch(State, SqliteConnection(State.range(0)));
}
BENCHMARK(BM_DemoSearchNothing)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_DemoSearchNothingPostgres(benchmark::State &State)
{
    if (!HasPostgres()) {
        State.SkipWithError("no PostgreSQL server: PGHOST is not set");
        return;
    }
    MeasureDemoSearch(State, PostgresConnection());
}
BENCHMARK(BM_DemoSearchNothingPostgres)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The statement through SQLite's C interface: opened read-only, prepared, stepped to its end.
void BM_EngineSearchNothing(benchmark::State &State)
{
    const std::string File = RowsFolder(State.range(0)) + "/GleanerTest.db";
    const QByteArray Statement = MissingNameStatement().toUtf8();
    for (auto _ : State) {
        const auto Start = TClock::now();
        sqlite3 *Database = nullptr;
        int Code = sqlite3_open_v2(File.c_str(), &Database, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *Prepared = nullptr;
        if (Code == SQLITE_OK)
            Code = sqlite3_prepare_v2(Database, Statement.constData(), static_cast<int>(Statement.size()), &Prepared,
                                      nullptr);
        long Rows = 0;
        while (Code == SQLITE_OK && (Code = sqlite3_step(Prepared)) == SQLITE_ROW) {
            ++Rows;
            Code = SQLITE_OK;
        }
        const std::string Message = sqlite3_errmsg(Database);
        sqlite3_finalize(Prepared);
        sqlite3_close(Database);
        const auto End = TClock::now();
        if (Code != SQLITE_DONE || Rows != 0) {
            State.SkipWithError(("SQLite: " + Message).c_str());
            return;
        }
        State.SetIterationTime(std::chrono::duration<double>(End - Start).count());
    }
}
BENCHMARK(BM_EngineSearchNothing)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The statement through libpq: connected, run, its (empty) result read, disconnected.
void BM_EngineSearchNothingPostgres(benchmark::State &State)
{
    if (!HasPostgres()) {
        State.SkipWithError("no PostgreSQL server: PGHOST is not set");
        return;
    }
    const QByteArray Statement = MissingNameStatement().toUtf8();
    for (auto _ : State) {
        const auto Start = TClock::now();
        PGconn *Connection = PQconnectdb("");
        PGresult *Result = PQstatus(Connection) == CONNECTION_OK ? PQexec(Connection, Statement.constData()) : nullptr;
        const bool Found = PQresultStatus(Result) == PGRES_TUPLES_OK && PQntuples(Result) == 0;
        const std::string Message = PQerrorMessage(Connection);
        PQclear(Result);
        PQfinish(Connection);
        const auto End = TClock::now();
        if (!Found) {
            State.SkipWithError(("PostgreSQL: " + Message).c_str());
            return;
        }
        State.SetIterationTime(std::chrono::duration<double>(End - Start).count());
    }
}
BENCHMARK(BM_EngineSearchNothingPostgres)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// One paint of the demo's whole window showing the empty result: the part of a search that
// follows the engine's work, since the window paints as a whole once the dialog has gone.
void BM_DemoRepaintEmpty(benchmark::State &State)
{
    try {
        TForm1 Form(SqliteConnection(State.range(0)));
        Form.ADODataSet1->Close();
        Form.ADODataSet1->SetCommandText(MissingNameStatement());
        Form.ADODataSet1->Open();
        TPaintProbe GridPainted(Form.DBGrid1->viewport());
        Form.show();
        if (!WaitForPaint(GridPainted)) {
            State.SkipWithError("the demo's grid was never painted");
            return;
        }
        // Rendered into an image of the window's size: every control paints, as after a search.
        QImage Picture(Form.size(), QImage::Format_ARGB32_Premultiplied);
        for (auto _ : State) {
            const auto Start = TClock::now();
            Form.render(&Picture);
            State.SetIterationTime(std::chrono::duration<double>(TClock::now() - Start).count());
        }
    } catch (const std::exception &Error) {
        State.SkipWithError(Error.what());
    }
}
BENCHMARK(BM_DemoRepaintEmpty)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
