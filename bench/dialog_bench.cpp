// Time from TGleaner::Execute to the condition dialog's first complete paint, for 25 and 10,000
// field definitions, beside a bare QDialog with the same controls created and painted the same
// way. Both run modally and are closed by the paint probe once painted.
#include "gleaner/component/Gleaner.h"
#include "demo/paintprobe.h"
#include "ui_glSearch.h"

#include <QDialog>
#include <benchmark/benchmark.h>

using namespace Gleaner;

namespace {

constexpr TFieldType DefinitionTypes[] = {ftString, ftWideString, ftInteger, ftFloat, ftDateTime};

void AddDefinitions(TGleaner &Gleaner, int Count)
{
    for (int I = 0; I < Count; ++I) {
        TDataField *Definition = Gleaner.DataFields()->Add();
        Definition->SetTableName(QStringLiteral("CompanyInfo"));
        Definition->SetFieldName(QStringLiteral("Column%1").arg(I));
        Definition->SetDisplayLabel(QStringLiteral("字段%1").arg(I));
        Definition->SetDataType(DefinitionTypes[I % std::size(DefinitionTypes)]);
        Definition->SetAutoCheckType(false);
    }
}

// Ends the modal run of the painted dialog.
void CloseWindow(QWidget *Window)
{
    if (auto *Dialog = qobject_cast<QDialog *>(Window))
        Dialog->reject();
    else if (Window)
        Window->close();
}

double Seconds(TPaintProbe::TClock::duration Duration)
{
    return std::chrono::duration<double>(Duration).count();
}

void BM_ExecuteToFirstPaint(benchmark::State &State)
{
    TGleaner Gleaner;
    AddDefinitions(Gleaner, static_cast<int>(State.range(0)));
    TPaintProbe Probe;
    for (auto _ : State) {
        Probe.Arm(CloseWindow);
        const auto Start = TPaintProbe::TClock::now();
        Gleaner.Execute();
        if (!Probe.Painted()) {
            State.SkipWithError("the dialog closed without being painted");
            break;
        }
        State.SetIterationTime(Seconds(Probe.PaintedAt() - Start));
    }
}
BENCHMARK(BM_ExecuteToFirstPaint)->Arg(25)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareDialogToFirstPaint(benchmark::State &State)
{
    TPaintProbe Probe;
    for (auto _ : State) {
        Probe.Arm(CloseWindow);
        const auto Start = TPaintProbe::TClock::now();
        QDialog Dialog;
        Ui::fSearchDlg().setupUi(&Dialog);
        Dialog.exec();
        if (!Probe.Painted()) {
            State.SkipWithError("the dialog closed without being painted");
            break;
        }
        State.SetIterationTime(Seconds(Probe.PaintedAt() - Start));
    }
}
BENCHMARK(BM_BareDialogToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
