// Finding a clause that makes a read lock the rows it reads: FOR UPDATE, FOR NO KEY UPDATE, FOR
// SHARE and FOR KEY SHARE (PostgreSQL; MySQL 8 has FOR UPDATE and FOR SHARE), LOCK IN SHARE MODE
// (MariaDB, MySQL), whatever follows them (OF, NOWAIT, SKIP LOCKED, WAIT n). Such a read waits for
// the writers of its rows and keeps them waiting in turn. Neither server's prepare shows the
// clause, so the statement's words are read here as the engine reads its text, through the lexer
// of its dialect (platform/sql/sqllexer_p.h).
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Gleaner {

struct TLexicalRules;

/// The first locking clause of Statement as it is written, its words joined by one blank ("FOR
/// UPDATE"), or none. Words count outside texts, quoted names and comments as Lexis reads them,
/// and inside MySQL's "/*! */" comments, which the server runs; keywords match in any letter
/// case, with blanks and comments between them. A column named "update" or "share" behind the
/// FOR of substring(… from … for …) reads as a clause too: quoted, it does not.
std::optional<QString> LockingClause(QStringView Statement, const TLexicalRules &Lexis);

} // namespace Gleaner
