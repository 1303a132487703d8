// The tokens of a SQLite statement, for reading its shape without an engine: words, quoted names,
// literals, parameters and single-character symbols, each with its depth in parentheses, as the
// lexer (sqllexer_p.h) reads them by SQLite's rules. Blanks and comments (-- to the end of the
// line, /* */) are no tokens.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace Gleaner {

enum class TSqliteTokenKind {
    Word,        ///< a keyword or an unquoted name: letters, digits, "_", "$" and any non-ASCII character
    Name,        ///< a quoted name: "...", `...` or [...]
    String,      ///< '...'
    Number,      ///< 12, 1.5e-3, .5, 0x1F
    Placeholder, ///< a bare "?"
    Parameter,   ///< a numbered or named parameter: ?NNN, :x, @x, $x
    Symbol,      ///< any other character: ( ) , ; . * + - and the rest
};

struct TSqliteToken {
    TSqliteTokenKind Kind;
    qsizetype Begin; ///< index of the first character in the statement
    qsizetype End;   ///< index behind the last character
    int Depth;       ///< parentheses around it; "(" and ")" count as outside their own pair
};

/// The tokens of Statement, or none when it cannot be one statement of SQLite: a quote that is
/// not closed, a ")" without its "(" or a "(" without its ")".
std::optional<QList<TSqliteToken>> SqliteTokens(QStringView Statement);

/// Whether Token is the word Word, in any letter case.
bool IsWord(QStringView Statement, const TSqliteToken &Token, QLatin1StringView Word);
/// Whether Token is the symbol Symbol.
bool IsSymbol(QStringView Statement, const TSqliteToken &Token, QChar Symbol);
/// The name a word, a quoted name or a string stands for: the text without its quotes, doubled
/// quotes made single.
QString Unquoted(QStringView Statement, const TSqliteToken &Token);

} // namespace Gleaner
