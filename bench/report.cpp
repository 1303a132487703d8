// Writes the table of benchmark results into a Markdown file, between the lines
// "<!-- results -->" and "<!-- /results -->", which it keeps:
//
//   gleaner_bench_report FILE.md CORES RESULTS.json...
//
// RESULTS are the JSON outputs of the benchmark programs, run with repetitions and aggregates
// only; every figure is the median of its repetitions. Each row sets a figure against its anchor
// from the same run; a figure that did not run shows as "not measured". Exit code 1 when a file
// cannot be read or written.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A median: a time in milliseconds, or a counter.
using TMedians = std::map<std::string, double>;

struct TRow {
    const char *Figure;
    const char *FigureName;  ///< benchmark run name (time), or run name + "#" + counter
    const char *Anchor;
    const char *AnchorName;
    double AnchorFactor = 1.0;    ///< the anchor's figure counts this many times
    const char *Offset = nullptr; ///< a figure taken off the figure before the ratio
    double Target = 0;            ///< the ratio must be at most this; 0 for a reference row
};

const TRow Rows[] = {
    {"Execute to the dialog's first paint, 25 field definitions", "BM_ExecuteToFirstPaint/25/manual_time",
     "a bare QDialog with the same controls, created and painted", "BM_BareDialogToFirstPaint/manual_time", 1, nullptr, 1.5},
    {"the same with 10,000 field definitions", "BM_ExecuteToFirstPaint/10000/manual_time",
     "the 25-definition figure", "BM_ExecuteToFirstPaint/25/manual_time", 1, nullptr, 5},
    {"demo over 1,000,000 rows: start to the first 100 rows painted, less the bare-window start",
     "BM_DemoStartToFirstRows/1000000/manual_time", "sqlite3 printing the first 100 rows (limit 100)",
     "BM_Sqlite3FirstRows/1000000/manual_time", 1, "BM_BareWindowStart/manual_time", 1.2},
    {"a confirmed \"包含\" search over 1,000,000 rows: click to first rows painted",
     "BM_DemoSearchToFirstRows/1000000/manual_time", "sqlite3 running the same statement with limit 100",
     "BM_Sqlite3Search/1000000/manual_time", 1, nullptr, 1.2},
    {"demo peak memory, 1,000,000-row table (MiB)", "BM_DemoPeakMemory/1000000#PeakKiB",
     "the same demo over a 1,000-row table", "BM_DemoPeakMemory/1000#PeakKiB", 1, nullptr, 1.2},
    {"demo cold start to window shown (1,000 rows)", "BM_DemoStartToFirstRows/1000/manual_time",
     "a minimal Qt Widgets window program", "BM_BareWindowStart/manual_time", 1, nullptr, 1.5},
    {"MergeCondition on a 10 MB statement", "BM_MergeCondition10MB", "one QStringView::indexOf pass over it",
     "BM_IndexOfPass10MB", 1, nullptr, 3},
    {"JoinedText of 10,000 items", "BM_JoinedText/10000", "10 × the figure for 1,000 items", "BM_JoinedText/1000",
     10, nullptr, 1.2},
    {"clearing 200,000 field definitions", "BM_ClearDefinitions/200000/manual_time", "adding them",
     "BM_AddDefinitions/200000/manual_time", 1, nullptr, 2},
    {"destroying a collection of 200,000 field definitions", "BM_DestroyDefinitions/200000/manual_time",
     "adding them", "BM_AddDefinitions/200000/manual_time", 1, nullptr, 2},
    // What the window start and the search cannot go below: the same texts shown without the demo,
    // and painting the demo's window alone.
    {"reference: a minimal window showing the demo's first 100 rows in a QTableWidget",
     "BM_GridWindowStart/manual_time", "a minimal Qt Widgets window program", "BM_BareWindowStart/manual_time"},
    {"reference: painting the demo's whole window once with the rows found", "BM_DemoRepaint/1000000/manual_time",
     "sqlite3 running the search statement with limit 100", "BM_Sqlite3Search/1000000/manual_time"},
};

double Milliseconds(double Value, const std::string &Unit)
{
    if (Unit == "ns")
        return Value / 1e6;
    if (Unit == "us")
        return Value / 1e3;
    if (Unit == "s")
        return Value * 1e3;
    return Value;
}

void ReadMedians(const std::string &FileName, TMedians &Medians)
{
    std::ifstream File(FileName);
    if (!File)
        throw std::runtime_error("cannot read " + FileName);
    const nlohmann::json Results = nlohmann::json::parse(File);
    for (const nlohmann::json &Run : Results.at("benchmarks")) {
        if (Run.value("aggregate_name", "") != "median" || Run.contains("error_occurred"))
            continue;
        const std::string Name = Run.at("run_name").get<std::string>();
        Medians[Name] = Milliseconds(Run.at("real_time").get<double>(), Run.value("time_unit", "ns"));
        if (Run.contains("PeakKiB"))
            Medians[Name + "#PeakKiB"] = Run.at("PeakKiB").get<double>() / 1024.0;
    }
}

std::optional<double> Find(const TMedians &Medians, const char *Name)
{
    const auto Found = Medians.find(Name);
    return Found == Medians.end() ? std::nullopt : std::optional<double>(Found->second);
}

std::string Number(double Value)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, Value >= 100 ? "%.0f" : Value >= 10 ? "%.1f" : Value >= 1 ? "%.2f" : "%.3f", Value);
    return Text;
}

std::string Table(const TMedians &Medians, const std::string &Cores)
{
    std::ostringstream Out;
    Out << "Medians of the repetitions of one run of `./run bench` on a machine with " << Cores
        << " cores; times in milliseconds.\n\n"
        << "| Figure | Value | Anchor | Anchor's value | Ratio | Target | Met |\n"
        << "| --- | --- | --- | --- | --- | --- | --- |\n";
    for (const TRow &Row : Rows) {
        const std::optional<double> Figure = Find(Medians, Row.FigureName);
        const std::optional<double> Anchor = Find(Medians, Row.AnchorName);
        const std::optional<double> Offset = Row.Offset ? Find(Medians, Row.Offset) : std::optional<double>(0.0);
        Out << "| " << Row.Figure << " | ";
        if (!Figure || !Anchor || !Offset) {
            Out << "not measured | " << Row.Anchor << " | | | " << (Row.Target > 0 ? "≤ " + Number(Row.Target) + "×" : "")
                << " | no |\n";
            continue;
        }
        const double Ratio = (*Figure - *Offset) / (*Anchor * Row.AnchorFactor);
        Out << Number(*Figure);
        if (Row.Offset)
            Out << " − " << Number(*Offset) << " (bare window)";
        Out << " | " << Row.Anchor << " | " << Number(*Anchor * Row.AnchorFactor) << " | " << Number(Ratio) << "× | ";
        if (Row.Target > 0)
            Out << "≤ " << Number(Row.Target) << "× | " << (Ratio <= Row.Target ? "yes" : "no") << " |\n";
        else
            Out << "(reference) | |\n";
    }
    return Out.str();
}

void WriteBetweenMarkers(const std::string &FileName, const std::string &Text)
{
    std::ifstream In(FileName);
    if (!In)
        throw std::runtime_error("cannot read " + FileName);
    std::stringstream Whole;
    Whole << In.rdbuf();
    In.close();
    const std::string Old = Whole.str();
    const std::string Begin = "<!-- results -->\n";
    const std::string End = "<!-- /results -->";
    const auto From = Old.find(Begin);
    const auto To = Old.find(End);
    if (From == std::string::npos || To == std::string::npos || To < From)
        throw std::runtime_error(FileName + " has no \"<!-- results -->\" ... \"<!-- /results -->\" lines");
    std::ofstream Out(FileName, std::ios::trunc);
    Out << Old.substr(0, From + Begin.size()) << Text << Old.substr(To);
    if (!Out)
        throw std::runtime_error("cannot write " + FileName);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: gleaner_bench_report FILE.md CORES RESULTS.json...\n");
        return 2;
    }
    try {
        TMedians Medians;
        for (int I = 3; I < argc; ++I)
            ReadMedians(argv[I], Medians);
        const std::string Text = Table(Medians, argv[2]);
        WriteBetweenMarkers(argv[1], Text);
        std::fputs(Text.c_str(), stdout);
    } catch (const std::exception &Error) {
        std::fprintf(stderr, "gleaner_bench_report: %s\n", Error.what());
        return 1;
    }
    return 0;
}
