// Throw-away databases for the data layer's tests, on every engine: a SQLite file in a
// temporary directory, a schema of its own on the PostgreSQL server of the test run (whose
// options CTest passes in GLEANER_TEST_PG), or a database of its own on the MariaDB server of the
// test run (whose socket CTest passes in GLEANER_TEST_MARIADB), so that test programs running side
// by side do not see each other's tables.
#pragma once

#include "gleaner/platform/data/sqlconnection_p.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

using namespace Gleaner;

enum class TEngine { SQLite, PostgreSQL, MariaDB };

/// "SQLite", "PostgreSQL" or "MariaDB", for test names.
const char *EngineName(TEngine Engine);
inline void PrintTo(TEngine Engine, std::ostream *Out)
{
    *Out << EngineName(Engine);
}

class TTestDatabase {
public:
    /// An empty database of Engine. std::runtime_error when it cannot be made, for the servers
    /// also when their variable is not set (the test was not started by CTest).
    explicit TTestDatabase(TEngine Engine);
    /// Drops the PostgreSQL schema or the MariaDB database; the SQLite file goes with its directory.
    ~TTestDatabase();

    TEngine Engine() const { return FEngine; }
    /// The connection string of a dataset that works on this database.
    const QString &ConnectionString() const { return FConnectionString; }
    /// A connection of the test's own for setting up and checking tables.
    QSqlDatabase Database() const { return FConnection->Database(); }
    /// Runs Statement on Database(); std::runtime_error with the database's message on failure.
    void Exec(const QString &Statement) const;
    /// The one value that Query gives; std::runtime_error on failure.
    QVariant Scalar(const QString &Query) const;

private:
    TEngine FEngine;
    QTemporaryDir FDirectory;
    QString FSchema;
    QString FConnectionString;
    std::unique_ptr<TSqlConnection> FConnection;
};

/// The connection string of the test run's PostgreSQL server itself (no schema of its own);
/// std::runtime_error when GLEANER_TEST_PG is not set.
QString PostgresServerConnectionString();
/// The connection string of the test run's MariaDB server on its shared database;
/// std::runtime_error when GLEANER_TEST_MARIADB is not set.
QString MariaDbServerConnectionString();
/// Every engine, for the tests that run on each.
inline constexpr TEngine AllEngines[] = {TEngine::SQLite, TEngine::PostgreSQL, TEngine::MariaDB};

/// The statement that fills a table Numbers (N integer) with the integers 1 to Count on Engine.
QString NumbersInsert(TEngine Engine, int Count);
