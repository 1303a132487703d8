// What a search should select, worked out in C++ over rows held in memory: the reference that the
// injection oracle holds the rows of each engine against. It knows nothing of SQL text; it takes
// what the user asked (a column, an operator row, the values as the user means them) and decides
// row by row, with NULL as unknown and the list's "and" binding before its "or".
#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

/// A decimal number exactly, as an engine that reads decimal literals exactly holds it: its
/// significant digits and the place of the point among them.
struct TExactNumber {
    bool Negative = false;
    QString Digits;     ///< without leading or trailing zeros; empty for zero
    qint64 PointAt = 0; ///< how many digits stand in front of the point (beyond Digits or below 0: zeros)

    /// The number of a decimal text the decimal test accepts (blanks, a sign, digits with a point,
    /// an exponent): "-1.5e3" is -1500, "." is 0.
    static TExactNumber Of(const QString &Text);
    /// How many digits it has in front of the point and behind it.
    qint64 IntegerDigits() const;
    qint64 FractionDigits() const;
    /// The double nearest to it, as an engine converts its exact number for a comparison with a
    /// double.
    double Nearest() const;
};

/// One cell: NULL, a text, a whole number (integers, and date/times as TMoment codes), a double, or
/// an exact decimal.
using TCell = std::optional<std::variant<QString, qint64, double, TExactNumber>>;

/// A date and time, a date or a time of day as one number that orders like the value:
/// milliseconds since the start of the Julian day count (a date alone at midnight), or since
/// midnight for a time of day.
qint64 MomentCode(qint64 JulianDay, int MillisecondsOfDay);

/// How an engine compares, as far as the conditions go. Text columns compare code point by code
/// point and keep trailing blanks on every engine the oracle runs (the MariaDB table is created
/// with a collation that does so); LIKE on SQLite takes A-Z for a-z, and no other letter. Numbers
/// compare by their exact values, but where DoublesWin a comparison with a double on either side
/// compares doubles, the other side converted to the double nearest to it (PostgreSQL and MySQL;
/// SQLite compares an integer with a double exactly).
struct TTextRules {
    bool LikeFoldsAsciiCase = false;
    bool DoublesWin = false;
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
