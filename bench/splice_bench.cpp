// MergeCondition on a statement of 10 million characters, beside one QStringView::indexOf pass
// over the same text looking for "order by" (found only at its end). The statement is what a
// search over many conditions gives: the demo's base statement around a long where clause of
// text, number and range conditions.
#include "gleaner/component/glSplice.h"

#include <QString>
#include <QStringView>
#include <benchmark/benchmark.h>

using namespace Gleaner;

namespace {

constexpr qsizetype StatementLength = 10'000'000;

QString LargeStatement()
{
    QString Statement = QStringLiteral("select * from CompanyInfo where ");
    Statement.reserve(StatementLength + 64);
    for (int I = 0; Statement.size() < StatementLength; ++I) {
        Statement += QStringLiteral("   (CompanyInfo.CompanyName like '%科技 %1%')   or "
                                    "(CompanyInfo.EmployeeCount > %2)   and  "
                                    "(CompanyInfo.CreateTime >= '2001-01-%3') and "
                                    "(CompanyInfo.CreateTime <= '2024-12-%3') ")
                         .arg(I)
                         .arg(I % 5000)
                         .arg(I % 28 + 1);
    }
    Statement += QStringLiteral(" order by CompanyID");
    return Statement;
}

const QString &Statement()
{
    static const QString Text = LargeStatement();
    return Text;
}

const QString Condition = QStringLiteral("   (CompanyInfo.CompanyName like '%数据%')  ");

void BM_MergeCondition10MB(benchmark::State &State)
{
    const QString &Text = Statement();
    for (auto _ : State) {
        QString Merged = MergeCondition(Text, Condition);
        benchmark::DoNotOptimize(Merged.data());
    }
}
BENCHMARK(BM_MergeCondition10MB)->Unit(benchmark::kMillisecond);

void BM_IndexOfPass10MB(benchmark::State &State)
{
    const QStringView Text = Statement();
    for (auto _ : State) {
        qsizetype Found = Text.indexOf(u"order by");
        benchmark::DoNotOptimize(Found);
    }
}
BENCHMARK(BM_IndexOfPass10MB)->Unit(benchmark::kMillisecond);

} // namespace
