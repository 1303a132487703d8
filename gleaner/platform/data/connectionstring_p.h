// Connection strings of SQL datasets: which Qt SQL driver to use, which database and how to
// reach it, written as Key=Value items separated by semicolons:
//
//   Driver=QSQLITE;Database=GleanerTest.db
//   Driver=QPSQL;Host=/tmp/pg;Port=55432;Database=gleaner_test;User=gleaner
//   Driver=QPSQL;Host=db.example.org;Database=sales;ConnectTimeout=5;Options="sslmode=require;application_name=x"
//   Driver=QMYSQL;Database=sales;User=gleaner;Options=UNIX_SOCKET=/run/mysqld/mysqld.sock
//
// Keys, without regard to letter case: Driver (required: a Qt SQL driver name), Database (a file
// for SQLite, relative to the working directory, or a database name), Host, Port (1 to 65535),
// User, ConnectTimeout (whole seconds from 1 to 3600 that reaching a database server may take,
// 10 when not given; PostgreSQL's client library waits at least 2), Options (the driver's connect options, see
// QSqlDatabase::setConnectOptions). Blanks around keys and unquoted values are dropped and empty
// items are ignored. A value that holds a semicolon stands between double quotes, a double quote
// inside written twice. What the known drivers need besides is in driversettings.h.
//
// A connection string never holds a password: it is stored in form files and may appear in
// messages. A Password key is refused; PostgreSQL's client library reads a password from
// PGPASSWORD or ~/.pgpass when the server asks for one.
#pragma once

#include <QString>

namespace Gleaner {

/// Seconds that reaching a database server may take unless the connection string says otherwise.
inline constexpr int DefaultConnectTimeout = 10;

/// The parts of a connection string; what it leaves out is empty (Port: -1, the driver's default).
struct TConnectionSettings {
    QString Driver;
    QString Database;
    QString Host;
    int Port = -1;
    QString User;
    QString Options;
    int ConnectTimeout = DefaultConnectTimeout;

    friend bool operator==(const TConnectionSettings &, const TConnectionSettings &) = default;
};

/// Splits Text into its settings. Raises EDatabaseError "Connection string: ..." saying what is
/// wrong (an item without "=", an unknown or repeated key, a password, a bad port or timeout, a
/// missing driver, an unclosed quote); the message never repeats a value of the text.
TConnectionSettings ParseConnectionString(const QString &Text);

} // namespace Gleaner
