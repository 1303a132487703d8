// What the Qt SQL drivers that Gleaner knows need of connection settings, checked before a
// connection is tried, so that a setting the driver would pass over unseen (an option it does not
// know, a missing database that it would replace by a default or a new file) is a clear error:
//
//   QSQLITE            Database: the file (":memory:" and SQLite's "file:" URIs too); options
//                      QSQLITE_BUSY_TIMEOUT, QSQLITE_OPEN_READONLY, QSQLITE_OPEN_URI,
//                      QSQLITE_ENABLE_SHARED_CACHE, QSQLITE_ENABLE_REGEXP,
//                      QSQLITE_NO_USE_EXTENDED_RESULT_CODES.
//   QPSQL              Database: the database name; options: libpq's connection keywords.
//   QMYSQL, QMARIADB   Database: the database name; options CLIENT_COMPRESS, CLIENT_FOUND_ROWS,
//                      CLIENT_IGNORE_SPACE, CLIENT_INTERACTIVE, CLIENT_NO_SCHEMA, CLIENT_ODBC,
//                      CLIENT_SSL, UNIX_SOCKET, MYSQL_OPT_RECONNECT, MYSQL_OPT_READ_TIMEOUT,
//                      MYSQL_OPT_WRITE_TIMEOUT, SSL_KEY, SSL_CERT, SSL_CA, SSL_CAPATH, SSL_CIPHER.
//
// The connect timeout is the ConnectTimeout key, never the driver's own option (connect_timeout,
// MYSQL_OPT_CONNECT_TIMEOUT), and no option may hold a password. Other drivers get their settings
// as given.
#pragma once

#include "gleaner/platform/data/connectionstring_p.h"

#include <QString>

namespace Gleaner {

/// The engines whose Qt SQL drivers Gleaner knows.
enum class TSqlEngine { Other, SQLite, PostgreSQL, MySql };

/// QSQLITE SQLite, QPSQL PostgreSQL, QMYSQL and QMARIADB MySql (MariaDB included), else Other.
TSqlEngine EngineOfDriver(const QString &Driver);

/// Raises EDatabaseError "Connection string: ..." naming the key or option that is wrong: a
/// missing Database ("Database is missing: QPSQL needs the database name"), an option the driver
/// does not know, the driver's own timeout option, a password option.
void CheckDriverSettings(const TConnectionSettings &Settings);

/// The connect options to hand the driver: Options, and on the servers the connect timeout in the
/// driver's own option.
QString DriverConnectOptions(const TConnectionSettings &Settings);

/// Whether the driver reaches a database server, so that a failed connection names host and port.
bool IsServerDriver(const QString &Driver);

/// The port Settings reach their server on: Port, or the driver's default.
int ServerPort(const TConnectionSettings &Settings);

} // namespace Gleaner
