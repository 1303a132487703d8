// How the demo's window waits for a statement that runs on the engine's thread (Open waits
// modally, a progress dialog offers to cancel after 100 ms):
// - the longest time the interface thread goes without a turn of its event loop while the search
//   that scans a whole table runs (the demo's "包含" search that matches nothing, from the click
//   on the condition dialog's OK button to the end of the grid's next paint; the progress
//   dialog's showing and hiding included), over 10,000,000 rows on SQLite and 1,000,000 on
//   PostgreSQL;
// - the time from a click on the progress dialog's cancel button to the return of Open with "The
//   search was cancelled": the same search over 10,000,000 rows on SQLite; on PostgreSQL, whose
//   1,000,000-row search is over about when the dialog would show, a statement of the same
//   columns that sleeps for ten minutes (pg_sleep(600)); likewise on MariaDB (sleep(600)), whose
//   1,000-row table is there for the demo's window to open on.
// The tables are those of bench/support/demosearch.h.
#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "bench/support/demosearch.h"
#include "demo/Unit1.h"
#include "demo/demoqueries.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Gleaner;

namespace {

using TClock = TPaintProbe::TClock;

const QString Cancelled = QStringLiteral("The search was cancelled");

double Milliseconds(TClock::duration Span)
{
    return std::chrono::duration<double, std::milli>(Span).count();
}

// Notes the turns of the event loop: a precise 1 ms timer fires at every turn that comes at
// least a millisecond after its last tick, so two ticks further apart mean that the thread
// processed no event between them.
class TTurnWatch {
public:
    TTurnWatch()
    {
        FTick.setTimerType(Qt::PreciseTimer);
        FTick.setInterval(1);
        QObject::connect(&FTick, &QTimer::timeout, [this] { FTicks.push_back(TClock::now()); });
    }

    void Start()
    {
        FTicks.clear();
        FTick.start();
    }

    void Stop() { FTick.stop(); }

    struct TGap {
        TClock::time_point From;
        TClock::duration Length{};
    };

    /// The longest time from From to Until without a tick (From and Until count as ticks).
    TGap LongestGap(TClock::time_point From, TClock::time_point Until) const
    {
        TGap Longest{From};
        TClock::time_point Last = From;
        const auto Consider = [&](TClock::time_point Tick) {
            if (Tick - Last > Longest.Length)
                Longest = {Last, Tick - Last};
            Last = Tick;
        };
        for (const TClock::time_point Tick : FTicks)
            if (Tick > From && Tick < Until)
                Consider(Tick);
        Consider(Until);
        return Longest;
    }

private:
    QTimer FTick;
    std::vector<TClock::time_point> FTicks;
};

void MeasureLongestGap(benchmark::State &State, const QString &Connection)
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
        TTurnWatch Turns;
        for (auto _ : State) {
            Turns.Start();
            Form.Button2->click();
            const std::optional<TClock::time_point> PaintedAt = WaitForPaint(GridPainted);
            Turns.Stop();
            if (!PaintedAt || Form.ADODataSet1->CommandText() != MissingNameStatement()
                || Form.DBGrid1->model()->rowCount() != 0) {
                State.SkipWithError("the search did not show the empty result of the expected statement");
                return;
            }
            const TTurnWatch::TGap Gap = Turns.LongestGap(User.ClickedAt, *PaintedAt);
            State.SetIterationTime(std::chrono::duration<double>(Gap.Length).count());
            // Where the longest gap began, after the click, and how long the whole search took.
            State.counters["GapFromMs"] = Milliseconds(Gap.From - User.ClickedAt);
            State.counters["SearchMs"] = Milliseconds(*PaintedAt - User.ClickedAt);
        }
    } catch (const std::exception &Error) {
        State.SkipWithError(Error.what());
    }
}

void BM_LongestTurnGap(benchmark::State &State)
{
    MeasureLongestGap(State, SqliteConnection(State.range(0)));
}
BENCHMARK(BM_LongestTurnGap)->Arg(10000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LongestTurnGapPostgres(benchmark::State &State)
{
    if (!HasPostgres()) {
        State.SkipWithError("no PostgreSQL server: PGHOST is not set");
        return;
    }
    MeasureLongestGap(State, PostgresConnection());
}
BENCHMARK(BM_LongestTurnGapPostgres)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Clicks the cancel button of the wait's progress dialog once it shows, noting the moment.
class TUserWhoCancels : public QObject {
public:
    TUserWhoCancels()
    {
        FPoll.setInterval(5);
        connect(&FPoll, &QTimer::timeout, this, [this] { Look(); });
        FPoll.start();
    }

    std::optional<TClock::time_point> ClickedAt;

private:
    void Look()
    {
        auto *Progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (Progress == nullptr || !Progress->isVisible())
            return;
        auto *Button = Progress->findChild<QPushButton *>();
        if (Button == nullptr)
            return;
        FPoll.stop();
        ClickedAt = TClock::now();
        QTest::mouseClick(Button, Qt::LeftButton);
    }

    QTimer FPoll;
};

// Opens the demo's dataset on Statement and cancels it from the progress dialog, in the demo's
// window, which the dialog covers.
void MeasureCancel(benchmark::State &State, const QString &Connection, const QString &Statement)
{
    try {
        TForm1 Form(Connection);
        TPaintProbe GridPainted(Form.DBGrid1->viewport());
        Form.show();
        if (!WaitForPaint(GridPainted)) {
            State.SkipWithError("the demo's grid was never painted");
            return;
        }
        for (auto _ : State) {
            Form.ADODataSet1->Close();
            Form.ADODataSet1->SetCommandText(Statement);
            const TUserWhoCancels User;
            std::optional<TClock::time_point> ReturnedAt;
            QString Error;
            try {
                Form.ADODataSet1->Open();
            } catch (const EDatabaseError &Raised) {
                ReturnedAt = TClock::now();
                Error = Raised.Message();
            }
            if (!ReturnedAt || !User.ClickedAt || Error != Cancelled) {
                State.SkipWithError(("the open was not cancelled: " + Error).toStdString().c_str());
                return;
            }
            State.SetIterationTime(std::chrono::duration<double>(*ReturnedAt - *User.ClickedAt).count());
        }
    } catch (const std::exception &Error) {
        State.SkipWithError(Error.what());
    }
}

void BM_CancelToOpenReturn(benchmark::State &State)
{
    MeasureCancel(State, SqliteConnection(State.range(0)), MissingNameStatement());
}
BENCHMARK(BM_CancelToOpenReturn)->Arg(10000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CancelToOpenReturnPostgres(benchmark::State &State)
{
    if (!HasPostgres()) {
        State.SkipWithError("no PostgreSQL server: PGHOST is not set");
        return;
    }
    MeasureCancel(State, PostgresConnection(),
                  TGleaner::MergeCondition(BaseStatement, QStringLiteral("(pg_sleep(600) is null)")));
}
BENCHMARK(BM_CancelToOpenReturnPostgres)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CancelToOpenReturnMariaDB(benchmark::State &State)
{
    if (!HasMariaDb()) {
        State.SkipWithError("no MariaDB server: GLEANER_BENCH_MARIADB is not set");
        return;
    }
    MeasureCancel(State, MariaDbConnection(),
                  TGleaner::MergeCondition(BaseStatement, QStringLiteral("(sleep(600) = 1)")));
}
BENCHMARK(BM_CancelToOpenReturnMariaDB)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
