// Turning a fuzz input into the texts a target passes on. Inputs are UTF-8 (invalid sequences
// become U+FFFD), so a seed stays readable and the fuzzer's byte changes reach every ASCII
// character the functions under test look at; several texts are separated by NUL bytes.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

/// Count texts: the input split at its first Count - 1 NUL bytes; missing texts are empty.
inline std::vector<QString> SplitInput(const std::uint8_t *Data, std::size_t Size, std::size_t Count)
{
    std::vector<QString> Texts;
    std::size_t Start = 0;
    for (std::size_t Pos = 0; Pos < Size && Texts.size() + 1 < Count; ++Pos) {
        if (Data[Pos] == 0) {
            Texts.push_back(
                QString::fromUtf8(reinterpret_cast<const char *>(Data + Start), static_cast<qsizetype>(Pos - Start)));
            Start = Pos + 1;
        }
    }
    Texts.push_back(
        QString::fromUtf8(reinterpret_cast<const char *>(Data + Start), static_cast<qsizetype>(Size - Start)));
    Texts.resize(Count);
    return Texts;
}

/// Stops the run with What and the texts involved: libFuzzer then saves the input as a crash.
[[noreturn]] inline void FuzzFailure(const char *What, const std::vector<QString> &Texts)
{
    std::fprintf(stderr, "FUZZ FAILURE: %s\n", What);
    for (const QString &Text : Texts)
        std::fprintf(stderr, "  <%s>\n", Text.toUtf8().constData());
    std::abort();
}
