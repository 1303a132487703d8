// A confirmed "包含" search in the demo's window over 1,000,000 rows: from the click on the
// dialog's OK button to the grid's first paint with the rows found. The window is the demo's own
// (Unit1), over the sample database that ./run bench makes; the search is the demo's worked
// example through the second query button: 公司名称, 包含, 科技. Beside it, for reference, the time
// the same window takes to paint itself again with those rows.
#include "bench/support/datafolder.h"
#include "bench/support/demostatements.h"
#include "gleaner/component/glSearch.h"
#include "demo/Unit1.h"
#include "demo/paintprobe.h"
#include "tests/support/dialogdriver.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

using TClock = TPaintProbe::TClock;

// Plays the user in every condition dialog that opens: picks the field, keeps the operator,
// types the value and confirms, noting the moment of the click.
class TSearchUser : public QObject {
public:
    TSearchUser() { qApp->installEventFilter(this); }
    ~TSearchUser() override { qApp->removeEventFilter(this); }

    TClock::time_point ClickedAt;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Show && qobject_cast<TfSearchDlg *>(Watched) != nullptr) {
            auto *Dialog = static_cast<TfSearchDlg *>(Watched);
            QTimer::singleShot(0, Dialog, [this, Dialog] { Confirm(*Dialog); });
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    void Confirm(TfSearchDlg &Dialog)
    {
        PickField(&Dialog, QStringLiteral("公司名称"));
        PickOperator(&Dialog, QStringLiteral("包含"));
        TypeInto(&Dialog, "dtCompare", QStringLiteral("科技"));
        ClickedAt = TClock::now();
        ClickControl(&Dialog, "bbOk");
    }
};

// Runs the event loop until the probe's widget has been painted again; none when that takes
// over 60 s.
std::optional<TClock::time_point> WaitForPaint(TPaintProbe &Probe)
{
    QEventLoop Loop;
    Probe.Arm([&Loop](QWidget *) { Loop.quit(); });
    QTimer::singleShot(60'000, &Loop, &QEventLoop::quit);
    Loop.exec();
    Probe.Disarm();
    if (!Probe.Painted())
        return std::nullopt;
    return Probe.PaintedAt();
}

void BM_DemoSearchToFirstRows(benchmark::State &State)
{
    try {
        const QString Database = QString::fromStdString(RowsFolder(State.range(0)) + "/GleanerTest.db");
        TForm1 Form(QStringLiteral("Driver=QSQLITE;Database=\"%1\"").arg(Database));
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
            if (!PaintedAt || Form.ADODataSet1->CommandText() != SearchStatement()
                || Form.DBGrid1->model()->rowCount() < 100) {
                State.SkipWithError("the search did not show the rows of the expected statement");
                return;
            }
            State.SetIterationTime(std::chrono::duration<double>(*PaintedAt - User.ClickedAt).count());
        }
    } catch (const std::exception &Error) {
        State.SkipWithError(Error.what());
    }
}
BENCHMARK(BM_DemoSearchToFirstRows)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Painting the demo's whole window once with the rows of that search: what the search figure
// spends on painting alone, since the window paints as a whole once the dialog has gone (the
// platform exposes it again).
void BM_DemoRepaint(benchmark::State &State)
{
    try {
        const QString Database = QString::fromStdString(RowsFolder(State.range(0)) + "/GleanerTest.db");
        TForm1 Form(QStringLiteral("Driver=QSQLITE;Database=\"%1\"").arg(Database));
        Form.ADODataSet1->Close();
        Form.ADODataSet1->SetCommandText(SearchStatement());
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
BENCHMARK(BM_DemoRepaint)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
