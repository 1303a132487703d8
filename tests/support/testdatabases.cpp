/*
 * Builds the connection string of a throw-away database, opens the connection that the test's
 * statements run on, and drops afterwards what it made on a server. The two servers need a
 * different order: a PostgreSQL schema is created through the connection that already names it, a
 * MariaDB database through a separate connection beforehand. FSchema ties set-up to clean-up,
 * since it stays empty for SQLite and otherwise names what the destructor drops. Connections and
 * statements that fail during set-up or in Exec and Scalar reach the test as std::runtime_error by
 * way of Fail, while failed drops are ignored.
 */
#include "testdatabases.h"

#include "gleaner/platform/objectmodel/exception.h"

#include <QHash>
#include <QMetaEnum>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

#include <stdexcept>
#include <string>

using namespace Gleaner;

namespace {

// Callers rely on this never returning: Scalar, for one, reads the row right after its check.
[[noreturn]] void Fail(const QString &Text)
{
    throw std::runtime_error(Text.toStdString());
}

} // namespace

const char *EngineName(TDatabaseType Engine)
{
    if (Engine == MySQL)
        return "MariaDB";
    return QMetaEnum::fromType<TDatabaseType>().valueToKey(Engine);
}

void NoTestServer(TDatabaseType Engine)
{
    throw std::invalid_argument(std::string("the test run has no server for the dialect ") + EngineName(Engine));
}

QString PostgresServerConnectionString()
{
    // GLEANER_TEST_PG holds libpq options: "host=DIR port=N dbname=NAME user=NAME".
    const QString Options = qEnvironmentVariable("GLEANER_TEST_PG");
    if (Options.isEmpty())
        Fail(QStringLiteral("GLEANER_TEST_PG is not set: run the PostgreSQL tests through ctest"));
    // Maps the option names of libpq to the keys of a connection string; a name missing here is
    // refused below, not passed on.
    const QHash<QString, QString> Keys = {
        {QStringLiteral("host"), QStringLiteral("Host")},
        {QStringLiteral("port"), QStringLiteral("Port")},
        {QStringLiteral("dbname"), QStringLiteral("Database")},
        {QStringLiteral("user"), QStringLiteral("User")},
    };
    QString Text = QStringLiteral("Driver=QPSQL");
    // "host=/tmp port=5433" becomes "Driver=QPSQL;Host=/tmp;Port=5433". Items are cut at spaces,
    // so a value cannot hold one, but only the first equals sign divides an item, so a value may
    // hold more of them.
    for (const QString &Item : Options.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype Equals = Item.indexOf(u'=');
        const QString Key = Keys.value(Item.left(Equals));
        if (Equals < 0 || Key.isEmpty())
            Fail(QStringLiteral("GLEANER_TEST_PG: unexpected item ") + Item);
        Text += u';' + Key + u'=' + Item.mid(Equals + 1);
    }
    return Text;
}

QString MariaDbServerConnectionString()
{
    // GLEANER_TEST_MARIADB holds the path of the server's socket.
    const QString Socket = qEnvironmentVariable("GLEANER_TEST_MARIADB");
    if (Socket.isEmpty())
        Fail(QStringLiteral("GLEANER_TEST_MARIADB is not set: run the MariaDB tests through ctest"));
    return QStringLiteral("Driver=QMYSQL;Database=gleaner_test;User=gleaner;Options=UNIX_SOCKET=") + Socket;
}

TTestDatabase::TTestDatabase(TDatabaseType Engine)
    : FEngine(Engine)
{
    if (Engine == SQLite) {
        if (!FDirectory.isValid())
            Fail(QStringLiteral("no temporary directory"));
        FConnectionString = QStringLiteral("Driver=QSQLITE;Database=") + FDirectory.filePath(QStringLiteral("test.db"));
    } else if (Engine == PostgreSQL) {
        // The letter in front keeps the name valid without quotes even when the 16 hexadecimal
        // digits begin with a number; the random digits keep parallel runs apart.
        FSchema = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        // Tables made without a schema go to the first schema of the search path.
        FConnectionString = PostgresServerConnectionString() + QStringLiteral(";Options=options=-csearch_path=")
                            + FSchema;
    } else if (Engine == MySQL) {
        // The database must be there before a connection can name it: made on the shared one.
        FSchema = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        const QString Server = MariaDbServerConnectionString();
        // Shared lives only for this one statement. The std::runtime_error of Fail is no
        // EDatabaseError, so it passes the handler below with its text unchanged.
        try {
            TSqlConnection Shared(ParseConnectionString(Server));
            QSqlQuery Query(Shared.Database());
            if (!Query.exec(QStringLiteral("create database ") + FSchema))
                Fail(QStringLiteral("create database: ") + DriverMessage(Query.lastError()));
        } catch (const EDatabaseError &Error) {
            Fail(QStringLiteral("cannot connect to the MariaDB server: ") + Error.Message());
        }
        FConnectionString = QString(Server).replace(QStringLiteral("Database=gleaner_test"),
                                                    QStringLiteral("Database=") + FSchema);
    } else {
        NoTestServer(Engine);
    }
    try {
        FConnection = std::make_unique<TSqlConnection>(ParseConnectionString(FConnectionString));
    } catch (const EDatabaseError &Error) {
        Fail(QStringLiteral("cannot connect to the test database: ") + Error.Message());
    }
    // PostgreSQL accepts a search path whose schema does not exist yet, so the connection can come
    // first and the schema be made through it.
    if (Engine == PostgreSQL)
        Exec(QStringLiteral("create schema ") + FSchema);
}

// Runs only for a fully constructed object. FConnection is declared after FDirectory and so is
// destroyed before the directory with the SQLite file is removed.
TTestDatabase::~TTestDatabase()
{
    if (FSchema.isEmpty())
        return;
    QSqlQuery Query(Database());
    if (FEngine == PostgreSQL) {
        Query.exec(QStringLiteral("set client_min_messages to warning")); // no notice for each table dropped
        Query.exec(QStringLiteral("drop schema %1 cascade").arg(FSchema));
    } else {
        Query.exec(QStringLiteral("drop database ") + FSchema);
    }
}

void TTestDatabase::Exec(const QString &Statement) const
{
    QSqlQuery Query(Database());
    if (!Query.exec(Statement))
        Fail(Statement + QStringLiteral(": ") + DriverMessage(Query.lastError()));
}

QVariant TTestDatabase::Scalar(const QString &Statement) const
{
    QSqlQuery Query(Database());
    // A statement that succeeds but gives no row counts as a failure too.
    if (!Query.exec(Statement) || !Query.next())
        Fail(Statement + QStringLiteral(": ") + DriverMessage(Query.lastError()));
    return Query.value(0);
}

QString NumbersInsert(TDatabaseType Engine, int Count)
{
    switch (Engine) {
    case SQLite:
        // With Count 3 the recursion starts at 1, adds 2 and 3, and stops because 3 < 3 is false.
        return QStringLiteral("with recursive S(N) as (select 1 union all select N + 1 from S where N < %1) "
                              "insert into Numbers select N from S")
            .arg(Count);
    case PostgreSQL:
        return QStringLiteral("insert into Numbers select generate_series(1, %1)").arg(Count);
    case MySQL:
        return QStringLiteral("insert into Numbers select seq from seq_1_to_%1").arg(Count);
    default:
        NoTestServer(Engine);
    }
}
