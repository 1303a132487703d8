/*
 * Has the database's own client library compile a statement without running it, refuses what is
 * not a single reading statement, and opens and ends the read-only transaction around a read.
 * ReadingStatement chooses the check by the engine rules of the driver, and its result is the text
 * to run. The PostgreSQL and MySQL checks ask only for a result set, which an "insert ...
 * returning" can have too; refusing the write is then up to the read-only transaction, where the
 * rules ask for one. The three transaction functions switch on the same rule, so they agree for a
 * given driver.
 */
#include "gleaner/platform/data/readingstatement_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/lockingclause_p.h"
#include "gleaner/platform/data/nativehandle_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/objectmodel/showntext_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace Gleaner {

namespace {

const QString NotOneStatement = QStringLiteral("CommandText holds more than one statement");
const QString NoResultSet = QStringLiteral("CommandText does not return a result set");
const QString ChangesData = QStringLiteral("CommandText can change data");

const TEngineRules &RulesOf(const QSqlDatabase &Database)
{
    return EngineRulesOfDriver(Database.driverName());
}

// The native handle of the open connection, which the checks below cannot do without.
template <typename T>
T *CheckedHandle(const QSqlDatabase &Database, const char *TypeName)
{
    // A missing handle and a null native pointer get different messages. NativeHandle also gives
    // null when the type name differs, so TypeName must be the name the driver registers for T, or
    // an open connection would be reported as not open.
    if (Database.driver() == nullptr || !Database.driver()->handle().isValid())
        throw EDatabaseError(QStringLiteral("The connection gives no handle of its driver to check CommandText with"));
    T *Native = NativeHandle<T>(Database, TypeName);
    if (Native == nullptr)
        throw EDatabaseError(QStringLiteral("The connection is not open"));
    return Native;
}

// The first statement's text: the driver refuses anything behind it, comments included.
QByteArray CheckOnSqlite(sqlite3 *Connection, const QByteArray &Text)
{
    const TSqliteClient &Sqlite = SqliteClient();
    using TStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;
    const char *End = Text.constData() + Text.size();
    // Compiles from From to the end of Text, leaving the result in Code and the first byte not
    // read in Tail. The owning pointer finalizes the statement also when a check below throws.
    const auto Prepare = [&](const char *From, const char **Tail, int &Code) {
        sqlite3_stmt *Statement = nullptr;
        Code = Sqlite.prepare_v2(Connection, From, static_cast<int>(End - From), &Statement, Tail);
        return TStatement(Statement, Sqlite.finalize);
    };
    int Code = SQLITE_OK;
    const char *Tail = nullptr;
    const TStatement Statement = Prepare(Text.constData(), &Tail, Code);
    // The message belongs to the connection's latest call, so it is read before anything else is
    // compiled.
    if (Code != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(Sqlite.errmsg(Connection)));
    if (!Statement) // blanks and comments only
        throw EDatabaseError(NoResultSet);
    // For "select 1; -- done" the tail begins behind the semicolon, so First is "select 1;" and
    // the comment is left out.
    const QByteArray First = Text.left(Tail - Text.constData());
    // What follows the first statement must compile to nothing: blanks, comments, semicolons.
    while (Tail != nullptr && Tail < End) {
        const char *Next = nullptr;
        // A second statement and a text that does not compile are both refused: "select 1; foo"
        // counts as more than one statement too.
        if (Prepare(Tail, &Next, Code) || Code != SQLITE_OK)
            throw EDatabaseError(NotOneStatement);
        // Without progress the loop would compile the same tail for ever.
        if (Next == Tail)
            break;
        Tail = Next;
    }
    if (Sqlite.column_count(Statement.get()) == 0)
        throw EDatabaseError(NoResultSet);
    // Comes after the column test, so a plain UPDATE is reported as returning no result set, while
    // an "insert ... returning" has columns and is refused here.
    if (!Sqlite.stmt_readonly(Statement.get()))
        throw EDatabaseError(ChangesData);
    return First;
}

QString PostgresMessage(const PGresult *Result, PGconn *Connection)
{
    const TPostgresClient &Pq = PostgresClient();
    // The primary field is the bare message without its severity. The connection's own message
    // stands in when there is no result or the result lacks that field.
    const char *Primary = Result != nullptr ? Pq.resultErrorField(Result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return QString::fromUtf8(Primary != nullptr ? Primary : Pq.errorMessage(Connection)).trimmed();
}

void CheckOnPostgres(PGconn *Connection, const QByteArray &Text)
{
    const TPostgresClient &Pq = PostgresClient();
    using TResult = std::unique_ptr<PGresult, void (*)(PGresult *)>;
    // The unnamed statement: the next one replaces it, and nothing of it runs.
    const TResult Prepared(Pq.prepare(Connection, "", Text.constData(), 0, nullptr), Pq.clear);
    // A null result counts as a fatal error in libpq, so it needs no test of its own. Two commands
    // in one text fail here as well, with the server's message, because a prepared statement takes
    // only one.
    if (Pq.resultStatus(Prepared.get()) != PGRES_COMMAND_OK)
        throw EDatabaseError(PostgresMessage(Prepared.get(), Connection));
    // Preparing tells only that the statement is valid; its columns become known by describing it.
    // An UPDATE without RETURNING has none.
    const TResult Described(Pq.describePrepared(Connection, ""), Pq.clear);
    if (Pq.resultStatus(Described.get()) != PGRES_COMMAND_OK)
        throw EDatabaseError(PostgresMessage(Described.get(), Connection));
    if (Pq.nfields(Described.get()) == 0)
        throw EDatabaseError(NoResultSet);
}

void CheckOnMySql(MYSQL *Connection, const QByteArray &Text)
{
    const TMySqlClient &MySql = MySqlClient();
    const std::unique_ptr<MYSQL_STMT, my_bool (*)(MYSQL_STMT *)> Statement(MySql.stmt_init(Connection),
                                                                           MySql.stmt_close);
    // Without a statement handle the error is found on the connection; from here on it is kept by
    // the statement.
    if (!Statement)
        throw EDatabaseError(QString::fromUtf8(MySql.error(Connection)));
    if (MySql.stmt_prepare(Statement.get(), Text.constData(), static_cast<unsigned long>(Text.size())) != 0)
        throw EDatabaseError(QString::fromUtf8(MySql.stmt_error(Statement.get())));
    // Null for a statement without result columns. Only its presence matters, so it is freed at
    // once, which stmt_close would not do.
    MYSQL_RES *Metadata = MySql.stmt_result_metadata(Statement.get());
    if (Metadata == nullptr)
        throw EDatabaseError(NoResultSet);
    MySql.free_result(Metadata);
}

// The engine compiled the statement: its text is read the way the engine read it.
void RefuseLockingClause(const QSqlDatabase &Database, const QString &Statement)
{
    const TSqlDialect *Dialect = DialectOfDriver(Database.driverName());
    // A driver without a known dialect, or an engine without such clauses, is done here: there are
    // no lexical rules to read the text by, or nothing to look for.
    if (Dialect == nullptr || !Dialect->Engine.LockingClauses)
        return;
    if (const std::optional<QString> Clause = LockingClause(Statement, Dialect->Lexis))
        throw EDatabaseError(QStringLiteral("CommandText locks the rows it reads: %1").arg(ShownText(*Clause)));
}

} // namespace

QString ReadingStatement(const QSqlDatabase &Database, const QString &Statement)
{
    const QByteArray Text = Statement.toUtf8();
    switch (RulesOf(Database).Check) {
    case TStatementCheck::SqlitePrepare:
        // Returns here with the first statement alone, past the search for a locking clause; the
        // other cases return Statement as it was given.
        return QString::fromUtf8(CheckOnSqlite(CheckedHandle<sqlite3>(Database, "sqlite3*"), Text));
    case TStatementCheck::PostgresDescribe:
        CheckOnPostgres(CheckedHandle<PGconn>(Database, "pg_conn*"), Text);
        break;
    case TStatementCheck::MySqlPrepare:
        CheckOnMySql(CheckedHandle<MYSQL>(Database, "st_mysql*"), Text);
        break;
    case TStatementCheck::None:
        break;
    }
    // After the engine's check, so a statement that does not compile is reported in the engine's
    // own words first.
    RefuseLockingClause(Database, Statement);
    return Statement;
}

void BeginReadOnlyTransaction(const QSqlDatabase &Database)
{
    switch (RulesOf(Database).ReadOnly) {
    case TReadOnlyTransaction::None:
        break;
    // Both kinds begin alike; they differ only in the answer of ReadOnlyTransactionEndsWithRun.
    case TReadOnlyTransaction::UntilLastRow:
    case TReadOnlyTransaction::UntilRun: {
        QSqlQuery Begin(Database);
        if (!Begin.exec(QStringLiteral("start transaction read only")))
            throw EDatabaseError(DriverMessage(Begin.lastError()));
        break;
    }
    }
}

bool ReadOnlyTransactionEndsWithRun(const QSqlDatabase &Database)
{
    switch (RulesOf(Database).ReadOnly) {
    case TReadOnlyTransaction::None:
    case TReadOnlyTransaction::UntilLastRow:
        return false;
    case TReadOnlyTransaction::UntilRun:
        return true;
    }
    // Reached only by a value outside the enumerators. As the switch has no default, a compiler
    // can warn about a new enumerator it leaves out.
    return false;
}

// A closed connection is passed over and the result of the rollback is not looked at, so a failed
// rollback does not hide an error the read raised before.
void EndReadOnlyTransaction(const QSqlDatabase &Database)
{
    switch (RulesOf(Database).ReadOnly) {
    case TReadOnlyTransaction::None:
        break;
    case TReadOnlyTransaction::UntilLastRow:
    case TReadOnlyTransaction::UntilRun:
        // Nothing was written: rolling back ends it whether the read failed or not.
        if (Database.isOpen())
            QSqlQuery(Database).exec(QStringLiteral("rollback"));
        break;
    }
}

} // namespace Gleaner
