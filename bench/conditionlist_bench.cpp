// JoinedText of condition lists of 1,000 and 10,000 items: joining must grow linearly with the
// number of items.
#include "gleaner/component/glCondition_p.h"

#include <benchmark/benchmark.h>

using namespace Gleaner;

namespace {

void FillList(TQueryItemList &Items, int Count)
{
    for (int I = 0; I < Count; ++I) {
        TQueryItem Item;
        // The first item has blanks where the others have their connective. Item 3 becomes " or
        // (CompanyInfo.CompanyName like '%科技3%') ".
        Item.SQLText = (I == 0 ? QStringLiteral("  ") : QStringLiteral(" or "))
                       + QStringLiteral("(CompanyInfo.CompanyName like '%科技%1%') ").arg(I);
        Item.Disp = {I == 0 ? QString() : QStringLiteral("或者"), QStringLiteral("公司名称"), QStringLiteral("包含"),
                     QStringLiteral("科技%1").arg(I)};
        Items.Append(std::move(Item));
    }
}

void BM_JoinedText(benchmark::State &State)
{
    TQueryItemList Items;
    // Filled once, outside the loop, so that only the joining is timed.
    FillList(Items, static_cast<int>(State.range(0)));
    for (auto _ : State) {
        QString Joined = Items.JoinedText();
        // Nothing else uses the joined text; this keeps the compiler from dropping the work that
        // made it.
        benchmark::DoNotOptimize(Joined.data());
    }
}
BENCHMARK(BM_JoinedText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
