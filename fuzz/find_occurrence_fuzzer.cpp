// Fuzz target for FindOccurrence: for any sought string, text and count it must give the position
// that a naive search gives, which compares the sought string at every position in turn.
// Input: one byte for N (as a signed byte; -128 and 127 stand for the smallest and largest
// 32-bit values), then the sought string, a NUL byte and the text.
#include "gleaner/component/glSplice.h"
#include "fuzz/fuzzinput.h"

#include <limits>

using namespace Gleaner;

namespace {

// The 1-based starts of the non-overlapping occurrences of Sought in Text, from the left.
std::vector<int> NaiveOccurrences(const QString &Sought, const QString &Text)
{
    std::vector<int> Starts;
    if (Sought.isEmpty())
        return Starts;
    qsizetype At = 0;
    while (At + Sought.size() <= Text.size()) {
        bool Same = true;
        for (qsizetype I = 0; I < Sought.size() && Same; ++I)
            Same = Text[At + I] == Sought[I];
        if (Same) {
            Starts.push_back(static_cast<int>(At) + 1);
            At += Sought.size();
        } else {
            ++At;
        }
    }
    return Starts;
}

int NaiveFindOccurrence(const QString &Sought, const QString &Text, int N)
{
    const std::vector<int> Starts = NaiveOccurrences(Sought, Text);
    const long long Count = static_cast<long long>(Starts.size());
    if (N > 0)
        return N <= Count ? Starts[static_cast<std::size_t>(N - 1)] : 0;
    if (N < 0)
        return -static_cast<long long>(N) <= Count ? Starts[static_cast<std::size_t>(Count + N)] : 0;
    return 0;
}

int CountOf(std::uint8_t Byte)
{
    const auto Signed = static_cast<std::int8_t>(Byte);
    if (Signed == std::numeric_limits<std::int8_t>::min())
        return std::numeric_limits<int>::min();
    if (Signed == std::numeric_limits<std::int8_t>::max())
        return std::numeric_limits<int>::max();
    return Signed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    const int N = CountOf(Data[0]);
    const std::vector<QString> Texts = SplitInput(Data + 1, Size - 1, 2);
    const int Found = FindOccurrence(Texts[0], Texts[1], N);
    if (Found != NaiveFindOccurrence(Texts[0], Texts[1], N))
        FuzzFailure(QStringLiteral("FindOccurrence(N = %1) gives %2, the naive search %3")
                        .arg(N)
                        .arg(Found)
                        .arg(NaiveFindOccurrence(Texts[0], Texts[1], N))
                        .toUtf8()
                        .constData(),
                    Texts);
    return 0;
}
