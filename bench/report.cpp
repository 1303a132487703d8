// Writes the table of benchmark results into a Markdown file, between the lines
// "<!-- results -->" and "<!-- /results -->", which it keeps:
//
//   gleaner_bench_report FILE.md CORES RESULTS.json...
//
// RESULTS are the JSON outputs of the benchmark programs, run with repetitions and aggregates
// only; every figure is the median of its repetitions. Each row sets a figure against its anchor
// from the same run and says whether its target is met; a figure that did not run shows as "not
// measured" (and missed). A second table shows how a search that scans the whole table grows with
// the table, beside the engine alone. Exit code 1 when a file cannot be read or written.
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

// One line of the results table. The ratio is the figure divided by (anchor × AnchorFactor +
// AnchorPlus), and the row is met when that is at most Target. Rows are filled by position, so a
// new member belongs at the end, with a default.
struct TRow {
    const char *Figure;
    const char *FigureName; ///< benchmark run name (time), or run name + "#" + counter
    const char *Anchor;
    const char *AnchorName;
    double AnchorFactor = 1.0;        ///< the anchor's figure counts this many times; without AnchorName,
                                      ///< the anchor is this many milliseconds (a limit of its own)
    const char *AnchorPlus = nullptr; ///< a figure added to the anchor's
    double Target = 0;                ///< the ratio must be at most this; 0 for a reference row
};

// The paint that follows a search, part of every search's anchor.
constexpr const char *EmptyPaint = "BM_DemoRepaintEmpty/10000/manual_time";

// The names must equal the run names in the JSON letter for letter. Google Benchmark builds them
// from the function, its arguments and settings such as /iterations:3 and /manual_time, so
// changing a registration means changing its row here too; otherwise the row shows "not measured".
// Rows without an AnchorName carry their limit in AnchorFactor: 50 with a Target of 1 means at
// most 50 ms.
const TRow Rows[] = {
    {"demo over 1,000,000 rows: start to the first 100 rows painted", "BM_DemoStartToFirstRows/1000000/manual_time",
     "a minimal window showing the same 100 rows in a QTableWidget, same font", "BM_GridWindowStart/manual_time", 1,
     nullptr, 1.1},
    {"demo over 1,000,000 rows on Xvfb: start to window shown", "BM_DemoWindowShown/1000000/manual_time",
     "DB Browser for SQLite: sqlitebrowser -t CompanyInfo on the same file", "BM_PeerWindowShown/1000000/manual_time",
     1, nullptr, 0.5},
    {"\"包含\" search matching nothing, SQLite, 1,000,000 rows: click to grid painted",
     "BM_DemoSearchNothing/1000000/manual_time", "the statement through sqlite3_prepare/step, plus one paint",
     "BM_EngineSearchNothing/1000000/manual_time", 1, EmptyPaint, 1.1},
    {"the same over 10,000,000 rows", "BM_DemoSearchNothing/10000000/manual_time",
     "the statement through sqlite3_prepare/step, plus one paint", "BM_EngineSearchNothing/10000000/manual_time", 1,
     EmptyPaint, 1.1},
    {"the same on PostgreSQL, 1,000,000 rows", "BM_DemoSearchNothingPostgres/1000000/manual_time",
     "the statement through libpq, plus one paint", "BM_EngineSearchNothingPostgres/1000000/manual_time", 1, EmptyPaint,
     1.1},
    {"demo peak memory, 10,000,000-row table (MiB)", "BM_DemoPeakMemory/10000000#PeakKiB",
     "the same demo over a 1,000-row table", "BM_DemoPeakMemory/1000#PeakKiB", 1, nullptr, 1.2},
    {"Execute to the dialog's first paint, 25 field definitions", "BM_ExecuteToFirstPaint/25/manual_time",
     "a bare QDialog with the same controls, created and painted", "BM_BareDialogToFirstPaint/manual_time", 1, nullptr,
     1.5},
    {"the same with 10,000 field definitions", "BM_ExecuteToFirstPaint/10000/manual_time", "the 25-definition figure",
     "BM_ExecuteToFirstPaint/25/manual_time", 1, nullptr, 5},
    {"demo peak memory, 1,000,000-row table (MiB)", "BM_DemoPeakMemory/1000000#PeakKiB",
     "the same demo over a 1,000-row table", "BM_DemoPeakMemory/1000#PeakKiB", 1, nullptr, 1.2},
    {"MergeCondition on a 10 MB statement", "BM_MergeCondition10MB", "one QStringView::indexOf pass over it",
     "BM_IndexOfPass10MB", 1, nullptr, 3},
    {"JoinedText of 10,000 items", "BM_JoinedText/10000", "10 × the figure for 1,000 items", "BM_JoinedText/1000", 10,
     nullptr, 1.2},
    {"clearing 200,000 field definitions", "BM_ClearDefinitions/200000/manual_time", "adding them",
     "BM_AddDefinitions/200000/manual_time", 1, nullptr, 2},
    {"destroying a collection of 200,000 field definitions", "BM_DestroyDefinitions/200000/manual_time", "adding them",
     "BM_AddDefinitions/200000/manual_time", 1, nullptr, 2},
    {"longest gap between two event-loop turns while a \"包含\" search over 10,000,000 rows runs, SQLite",
     "BM_LongestTurnGap/10000000/iterations:1/manual_time", "50 ms, a pause of the window that users do not notice",
     nullptr, 50, nullptr, 1},
    {"the same on PostgreSQL, 1,000,000 rows", "BM_LongestTurnGapPostgres/1000000/iterations:1/manual_time",
     "50 ms, a pause of the window that users do not notice", nullptr, 50, nullptr, 1},
    {"click on the progress dialog's cancel button to Open's return, SQLite, 10,000,000-row search",
     "BM_CancelToOpenReturn/10000000/iterations:5/manual_time",
     "100 ms, an answer to a click that users take as immediate", nullptr, 100, nullptr, 1},
    {"the same on PostgreSQL, a statement sleeping 600 s", "BM_CancelToOpenReturnPostgres/iterations:5/manual_time",
     "100 ms, an answer to a click that users take as immediate", nullptr, 100, nullptr, 1},
    {"the same on MariaDB, a statement sleeping 600 s", "BM_CancelToOpenReturnMariaDB/iterations:5/manual_time",
     "100 ms, an answer to a click that users take as immediate", nullptr, 100, nullptr, 1},
    {"a batch of 100 rows at row 500,000 of 1,000,000, the demo's statement ordered by CompanyID",
     "BM_OrderedBatch/5001/iterations:3/manual_time", "a batch at row 100 of the same",
     "BM_OrderedBatch/2/iterations:3/manual_time", 1, nullptr, 1.5},
    {"the same, the dataset's unordered statement", "BM_UnorderedBatch/5001/iterations:3/manual_time",
     "a batch at row 100 of the same", "BM_UnorderedBatch/2/iterations:3/manual_time", 1, nullptr, 1.5},
    // What a search spends after the engine: painting the window once.
    {"reference: one paint of the demo's whole window with an empty result", EmptyPaint,
     "the engine's search over 1,000,000 rows", "BM_EngineSearchNothing/1000000/manual_time"},
};

// The sizes of the growth table of the search that matches nothing.
const char *const GrowthSizes[] = {"10000", "100000", "1000000", "10000000"};

// Converts a time in the unit its benchmark was registered with, so that figures of different
// programs can be divided by each other: 2,500,000 ns and 2,500 us both give 2.5. Any other unit,
// "ms" among them, is returned unchanged.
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

// Adds the medians of one results file to Medians. It is called once per file with the same map,
// so a row may take its figure and its anchor from different files; a name that occurs twice keeps
// the value read last. Malformed JSON or a missing key throws, which ends the program with exit
// code 1.
void ReadMedians(const std::string &FileName, TMedians &Medians)
{
    std::ifstream File(FileName);
    if (!File)
        throw std::runtime_error("cannot read " + FileName);
    const nlohmann::json Results = nlohmann::json::parse(File);
    for (const nlohmann::json &Run : Results.at("benchmarks")) {
        // Passes over the other aggregates (mean, standard deviation) and single runs, which have
        // no aggregate name. A run that was skipped with an error is left out as well, so its row
        // reads "not measured" instead of showing a meaningless time.
        if (Run.value("aggregate_name", "") != "median" || Run.contains("error_occurred"))
            continue;
        // run_name is the name without the "_median" that the entry's own name ends in, so it
        // matches the names in Rows.
        const std::string Name = Run.at("run_name").get<std::string>();
        Medians[Name] = Milliseconds(Run.at("real_time").get<double>(), Run.value("time_unit", "ns"));
        // Counters stand beside the times in the run's object. This one gets a key of its own,
        // next to the run's time, and is turned from KiB into MiB: 51,200 becomes 50.
        if (Run.contains("PeakKiB"))
            Medians[Name + "#PeakKiB"] = Run.at("PeakKiB").get<double>() / 1024.0;
    }
}

// An empty result means "not measured", which callers must keep apart from a measured 0.
std::optional<double> Find(const TMedians &Medians, const char *Name)
{
    const auto Found = Medians.find(Name);
    return Found == Medians.end() ? std::nullopt : std::optional<double>(Found->second);
}

// Prints about three significant digits: 123.4 as 123, 12.34 as 12.3, 1.234 as 1.23 and 0.1234 as
// 0.123. The format is chosen before rounding, so 99.96 comes out as 100.0.
std::string Number(double Value)
{
    char Text[32];
    std::snprintf(Text, sizeof Text,
                  Value >= 100  ? "%.0f"
                  : Value >= 10 ? "%.1f"
                  : Value >= 1  ? "%.2f"
                                : "%.3f",
                  Value);
    return Text;
}

// Builds the whole Markdown text, both tables, without touching a file. Missing figures leave
// marked or blank cells rather than stopping it. Each way through ends the text with a line break,
// which keeps the closing marker on a line of its own.
std::string Table(const TMedians &Medians, const std::string &Cores)
{
    std::ostringstream Out;
    Out << "Medians of the repetitions of one run of `./run bench` on a machine with " << Cores
        << " cores; times in milliseconds.\n\n"
        << "| Figure | Value | Anchor | Anchor's value | Ratio | Target | Met | Cores |\n"
        << "| --- | --- | --- | --- | --- | --- | --- | --- |\n";
    for (const TRow &Row : Rows) {
        const std::optional<double> Figure = Find(Medians, Row.FigureName);
        // Without an anchor to look up, 1.0 takes its place, so that multiplying by AnchorFactor
        // below yields the limit itself.
        const std::optional<double> Anchor = Row.AnchorName ? Find(Medians, Row.AnchorName)
                                                            : std::optional<double>(1.0);
        // A row that adds nothing gets 0.0, while an addend that is named but was not measured
        // stays empty and makes the row "not measured".
        const std::optional<double> Plus = Row.AnchorPlus ? Find(Medians, Row.AnchorPlus) : std::optional<double>(0.0);
        const std::string Target = Row.Target > 0 ? "≤ " + Number(Row.Target) + "×" : "(reference)";
        Out << "| " << Row.Figure << " | ";
        // No ratio can be formed if any of the three is missing. The blank cells keep the row at
        // the header's eight columns.
        if (!Figure || !Anchor || !Plus) {
            Out << "not measured | " << Row.Anchor << " | | | " << Target << " | " << (Row.Target > 0 ? "missed" : "")
                << " | " << Cores << " |\n";
            continue;
        }
        // For JoinedText, 0.5 ms for 1,000 items gives an anchor of 0.5 × 10 + 0 = 5 ms; 5.5 ms
        // for 10,000 items is then a ratio of 1.1, within the target of 1.2.
        const double AnchorValue = *Anchor * Row.AnchorFactor + *Plus;
        const double Ratio = *Figure / AnchorValue;
        Out << Number(*Figure) << " | " << Row.Anchor << " | " << Number(AnchorValue);
        // Shows the two parts of the sum. The first is printed without AnchorFactor, which is 1 in
        // every row that has an AnchorPlus.
        if (Row.AnchorPlus)
            Out << " (" << Number(*Anchor) << " + " << Number(*Plus) << ")";
        Out << " | " << Number(Ratio) << "× | " << Target << " | ";
        // Compares the unrounded ratio: 1.104 against a target of 1.1 is missed, although both
        // print as 1.10.
        if (Row.Target > 0)
            Out << (Ratio <= Row.Target ? "met" : "missed");
        Out << " | " << Cores << " |\n";
    }

    // How the search that matches nothing grows with the table, ours against the engine alone.
    Out << "\nThe \"包含\" search that matches nothing on SQLite, by table size (the engine alone: the "
           "statement through sqlite3_prepare/step, without the paint):\n\n"
        << "| Rows | Demo: click to grid painted | Growth | Engine alone | Growth | Demo ÷ engine |\n"
        << "| --- | --- | --- | --- | --- | --- |\n";
    // Index 0 is the demo, index 1 the engine alone. Previous holds the time at the size before,
    // for the growth column.
    std::optional<double> First[2], Last[2], Previous[2];
    for (const char *Size : GrowthSizes) {
        const std::string Suffix = std::string("/") + Size + "/manual_time";
        const std::optional<double> Times[2] = {Find(Medians, ("BM_DemoSearchNothing" + Suffix).c_str()),
                                                Find(Medians, ("BM_EngineSearchNothing" + Suffix).c_str())};
        Out << "| " << Size << " |";
        for (int Side = 0; Side < 2; ++Side) {
            Out << " " << (Times[Side] ? Number(*Times[Side]) : "not measured") << " | ";
            // Growth is the step from the size just before. It stays blank in the first row and
            // wherever either of the two sizes was not measured.
            if (Times[Side] && Previous[Side])
                Out << Number(*Times[Side] / *Previous[Side]) << "×";
            Out << " |";
            Previous[Side] = Times[Side];
            if (Times[Side] && !First[Side])
                First[Side] = Times[Side];
            // Assigned even when empty, so after the loop it holds the time at the largest size or
            // nothing; in the latter case the closing sentence is left out.
            Last[Side] = Times[Side];
        }
        Out << " " << (Times[0] && Times[1] ? Number(*Times[0] / *Times[1]) + "×" : "") << " |\n";
    }
    if (First[0] && Last[0] && First[1] && Last[1]) {
        // If the demo goes from 2 to 1,000 ms and the engine from 1 to 900 ms, the growths are
        // 500× and 900×, and the demo's counts as met.
        const double Ours = *Last[0] / *First[0];
        const double Engine = *Last[1] / *First[1];
        Out << "\nFrom 10,000 to 10,000,000 rows the demo's search grows " << Number(Ours) << "×, the engine's "
            << Number(Engine) << "×: " << (Ours <= Engine ? "no faster (met)" : "faster (missed)") << ".\n";
    }
    return Out.str();
}

// Replaces what stands between the two markers and keeps the markers and everything around them,
// so the program can be run on the same file again and again.
void WriteBetweenMarkers(const std::string &FileName, const std::string &Text)
{
    std::ifstream In(FileName);
    if (!In)
        throw std::runtime_error("cannot read " + FileName);
    std::stringstream Whole;
    Whole << In.rdbuf();
    // The text is held in memory from here on; the same file is opened for writing below, which
    // empties it.
    In.close();
    const std::string Old = Whole.str();
    // The line break is part of the search: the opening marker must end its line, and the new text
    // starts on the next one.
    const std::string Begin = "<!-- results -->\n";
    const std::string End = "<!-- /results -->";
    const auto From = Old.find(Begin);
    const auto To = Old.find(End);
    // Checked before the file is opened for writing, so a file without the markers, or with them
    // in the wrong order, is left as it was.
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
    // At least one results file is required after the Markdown file and the number of cores. Wrong
    // usage returns 2, an error during the work 1.
    if (argc < 4) {
        std::fprintf(stderr, "usage: gleaner_bench_report FILE.md CORES RESULTS.json...\n");
        return 2;
    }
    try {
        TMedians Medians;
        // All results are read before the Markdown file is touched, so an unreadable one leaves
        // the old table in place.
        for (int I = 3; I < argc; ++I)
            ReadMedians(argv[I], Medians);
        // The number of cores is copied into the table as given, without being parsed.
        const std::string Text = Table(Medians, argv[2]);
        WriteBetweenMarkers(argv[1], Text);
        std::fputs(Text.c_str(), stdout);
    } catch (const std::exception &Error) {
        std::fprintf(stderr, "gleaner_bench_report: %s\n", Error.what());
        return 1;
    }
    return 0;
}
