// The statement a dataset runs is one statement that only reads. Splitting on ";" or looking at
// the first word cannot tell (comments, literals holding ";", CTEs, data-modifying CTEs, RETURNING),
// so each engine is asked itself, by compiling the statement without running it, as the
// TStatementCheck and TReadOnlyTransaction of its description (platform/sql/sqldialect_p.h) say:
//   SQLite      the statement leaves nothing but blanks and comments behind, is read-only and has
//               result columns (read-only alone also holds for BEGIN, ATTACH or REINDEX);
//   PostgreSQL  libpq's own prepare (one statement by protocol) and its description (result
//               fields); the read then runs in a read-only transaction, which stops what the
//               description cannot show (a data-modifying CTE, a function that writes);
//   MariaDB     the client library's statement prepare (one statement) and its result metadata;
//               the read then runs in a read-only transaction, which stops DML (DDL such as DROP or
//               TRUNCATE has no result metadata and is refused before).
// On both servers a statement that compiles is then refused when it holds a clause that locks the
// rows it reads (lockingclause_p.h). Other drivers give no such answer; for them the statement
// runs and a result without rows is refused after the fact. What a function does outside the
// session's transaction (PostgreSQL's dblink_exec through a connection of its own, lo_export or
// a MariaDB function's SELECT … INTO OUTFILE writing server files) no check can see: only an
// account that can only read stops it (README, "What no statement check can know").
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace Gleaner {

/// Compiles Statement on Database without running it and raises EDatabaseError when it is not
/// one statement that returns rows and only reads: the engine's own message when it cannot
/// compile it (a syntax error, a missing table, a second statement on the servers),
/// "CommandText holds more than one statement", "CommandText does not return a result set",
/// "CommandText can change data" or "CommandText locks the rows it reads: " with the clause as
/// written. Returns the text to run: on SQLite the first statement without what follows it
/// (blanks, comments, semicolons), which the driver would refuse; else Statement.
/// Other drivers than these three are not asked: Statement comes back as it is.
QString ReadingStatement(const QSqlDatabase &Database, const QString &Statement);

/// Starts the read-only transaction in which a read runs on the servers (nothing on SQLite and
/// other drivers). EDatabaseError with the driver's message.
void BeginReadOnlyTransaction(const QSqlDatabase &Database);

/// Whether that transaction ends as soon as the read's statement has run, the driver holding the
/// whole result by then (MariaDB), rather than with the last row read.
bool ReadOnlyTransactionEndsWithRun(const QSqlDatabase &Database);

/// Ends that transaction: on MariaDB once the statement has run, elsewhere once the read's query
/// has finished, and a prepared statement of the read is freed only after it, since PostgreSQL
/// frees nothing in a transaction that a failure aborted.
void EndReadOnlyTransaction(const QSqlDatabase &Database);

} // namespace Gleaner
