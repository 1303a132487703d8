// Throw-away databases for the data layer's tests, on every engine: a SQLite file in a
// temporary directory, a schema of its own on the PostgreSQL server of the test run (whose
// options CTest passes in GLEANER_TEST_PG), or a database of its own on the MariaDB server of the
// test run (whose socket CTest passes in GLEANER_TEST_MARIADB), so that test programs running side
// by side do not see each other's tables.
#pragma once

#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/sql/databasetype.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ostream>

using namespace Gleaner;

/// "SQLite", "PostgreSQL", or "MariaDB" for MySQL, whose dialect the test run's MariaDB server
/// reads; the dialect's own name for the others. For test names.
const char *EngineName(TDatabaseType Engine);

namespace Gleaner::DatabaseTypes {
inline void PrintTo(TDatabaseType Engine, std::ostream *Out)
{
    *Out << EngineName(Engine);
}
} // namespace Gleaner::DatabaseTypes

/// Raises std::invalid_argument: the test run has no server for Engine's dialect.
[[noreturn]] void NoTestServer(TDatabaseType Engine);

class TTestDatabase {
public:
    /// An empty database of Engine: SQLite, PostgreSQL or MySQL (NoTestServer for another
    /// dialect). std::runtime_error when it cannot be made, for the servers also when their
    /// variable is not set (the test was not started by CTest).
    explicit TTestDatabase(TDatabaseType Engine);
    /// Drops the PostgreSQL schema or the MariaDB database; the SQLite file goes with its directory.
    ~TTestDatabase();

    TDatabaseType Engine() const { return FEngine; }
    /// The connection string of a dataset that works on this database.
    const QString &ConnectionString() const { return FConnectionString; }
    /// A connection of the test's own for setting up and checking tables.
    QSqlDatabase Database() const { return FConnection->Database(); }
    /// Runs Statement on Database(); std::runtime_error with the database's message on failure.
    void Exec(const QString &Statement) const;
    /// The one value that Query gives; std::runtime_error on failure.
    QVariant Scalar(const QString &Query) const;

private:
    TDatabaseType FEngine;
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
/// Every engine the test run has, for the tests that run on each.
inline constexpr TDatabaseType AllEngines[] = {SQLite, PostgreSQL, MySQL};
/// Where Engine stands in AllEngines, for tables that hold a value per engine in that order.
inline std::size_t EngineIndex(TDatabaseType Engine)
{
    const auto Found = std::ranges::find(AllEngines, Engine);
    if (Found == std::end(AllEngines))
        NoTestServer(Engine);
    return static_cast<std::size_t>(Found - std::begin(AllEngines));
}

/// The statement that fills a table Numbers (N integer) with the integers 1 to Count on Engine.
QString NumbersInsert(TDatabaseType Engine, int Count);
