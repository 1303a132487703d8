// What the form file reader finds in a file's text before the JSON library reads it: how deep its
// arrays and objects nest, and whether an object holds a key twice. The library copies a value by
// recursion, once per level, so a text nested deep enough overflows the stack while it is read;
// and of a key given twice it keeps the last without a word. One pass over the bytes, without
// recursion, that reads the text as the library does wherever the library would accept it.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>

namespace Gleaner {

/// A place in a text: line and column from 1, the column counted in bytes, as the JSON
/// library's messages count them.
struct TTextPlace {
    qsizetype Line = 1;
    qsizetype Column = 1;
};

struct TFormTextScan {
    /// The "[" or "{" that opens the first level deeper than the scan's limit; the scan stops there.
    std::optional<TTextPlace> TooDeep;
    /// The first key given a second time in one object, decoded, and where that second one starts.
    struct TDuplicateKey {
        std::string Key;
        TTextPlace Place;
    };
    std::optional<TDuplicateKey> DuplicateKey;
};

/// Scans Text for arrays and objects nested deeper than MaxDepth levels (the outermost value is
/// level 1) and for duplicate keys. Only for a text the JSON library reads without error is the
/// duplicate key certain: a text it refuses may be seen otherwise here.
TFormTextScan ScanFormText(const QByteArray &Text, int MaxDepth);

} // namespace Gleaner
