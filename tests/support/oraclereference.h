// What a search should select, worked out in C++ over rows held in memory: the reference that the
// injection oracle holds the rows of each engine against. It knows nothing of SQL text; it takes
// what the user asked (a column, an operator row, the values as the user means them) and decides
// row by row, with NULL as unknown and the list's "and" binding before its "or".
#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

/// One cell: NULL, a text, a whole number (integers, and date/times as TMoment codes) or a double.
using TCell = std::optional<std::variant<QString, qint64, double>>;

/// A date and time, a date or a time of day as one number that orders like the value:
/// milliseconds since the start of the Julian day count (a date alone at midnight), or since
/// midnight for a time of day.
qint64 MomentCode(qint64 JulianDay, int MillisecondsOfDay);

/// How an engine compares text, as far as the conditions go. Text columns compare code point by
/// code point and keep trailing blanks on every engine the oracle runs (the MariaDB table is
/// created with a collation that does so); LIKE on SQLite takes A-Z for a-z, and no other letter.
struct TTextRules {
    bool LikeFoldsAsciiCase = false;
};

/// One condition as the user asked it: the column, the row of the operator table (0 "包含" to
/// 10 "右边包含") and the value, or both ends of a range ("范围", row 2).
struct TAsked {
    int Column = 0;
    int OperatorRow = 0;
    TCell From;
    TCell To;
};

/// A condition and how it joins the ones before it (ignored for the first).
struct TAskedItem {
    TAsked Asked;
    bool AndJoin = true;
};

/// Whether Cell holds for Asked: true, false, or none when SQL would answer unknown (a NULL).
std::optional<bool> Holds(const TCell &Cell, const TAsked &Asked, const TTextRules &Rules);

/// Whether Row (its cells by column) is selected by Items joined as a list: "and" binds first,
/// so the list is the "or" of its runs of "and"; a row is selected only when that is true.
bool Selects(const std::vector<TCell> &Row, const std::vector<TAskedItem> &Items, const TTextRules &Rules);

/// Kleene's three-valued "and" and "or", as SQL combines unknowns.
std::optional<bool> And(std::optional<bool> Left, std::optional<bool> Right);
std::optional<bool> Or(std::optional<bool> Left, std::optional<bool> Right);
