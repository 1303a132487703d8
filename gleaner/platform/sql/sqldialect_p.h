// One constant description per database: everything the library needs to know of a database to
// write SQL for it and to read SQL written for it. Every site that depends on the database reads
// it here; a new database is a new TDatabaseType enumerator and its description.
#pragma once

#include "gleaner/platform/sql/databasetype.h"

#include <QLatin1StringView>

#include <span>

namespace Gleaner {

/// How a database reads the text of a statement, beyond what every dialect shares: '...' texts
/// with the quote doubled, "...", [...] and `...` names, -- line comments and /* */ comments.
struct TLexicalRules {
    bool NestedComments = false;        ///< /* /* */ */ nest (PostgreSQL)
    bool DollarQuotes = false;          ///< $$...$$ and $tag$...$tag$ texts (PostgreSQL)
    bool EscapeStrings = false;         ///< E'...' texts with backslash escapes (PostgreSQL)
    bool BackslashEscapes = false;      ///< a backslash escapes the next character in '...' and "..." (MySQL)
    bool DashCommentsNeedBlank = false; ///< "--" begins a comment only before a blank or control character (MySQL)
    bool HashComments = false;          ///< "#" begins a line comment outside texts (MySQL)
    bool OrOperators = false;           ///< "||" and "xor" join as loosely as "or" (MySQL)
};

/// The description of one database.
struct TSqlDialect {
    TDatabaseType Type = SQLServer;
    /// The Qt SQL drivers whose engine this is; a driver belongs to one description at most.
    std::span<const QLatin1StringView> Drivers{};
    TLexicalRules Lexis{};
};

/// The description of Type.
const TSqlDialect &DialectOf(TDatabaseType Type);

/// The description whose Drivers hold DriverName, or none.
const TSqlDialect *DialectOfDriver(const QString &DriverName);

} // namespace Gleaner
