// What the Qt SQL drivers that Gleaner knows need of connection settings, checked before a
// connection is tried, so that a setting the driver would pass over unseen (an option it does not
// know, a missing database that it would replace by a default or a new file) is a clear error.
// What each driver needs is in the engine rules of its dialect's description
// (platform/sql/sqldialects.cpp): the Database setting it requires, the options it takes (QSQLITE
// and QMYSQL/QMARIADB a list of their own, QPSQL libpq's connection keywords), its own
// connect-timeout option and its server's port.
//
// The connect timeout is the ConnectTimeout key, never the driver's own option (connect_timeout,
// MYSQL_OPT_CONNECT_TIMEOUT), and no option may hold a password. On QPSQL what libpq reads of
// Options is checked as libpq reads it (items split at blanks as well as at semicolons, quotes):
// no password, and none of the keywords the connection string has keys for (dbname, host, port,
// user), which would override Database, Host, Port or User. Other drivers get their settings as
// given.
#pragma once

#include "gleaner/platform/data/connectionstring_p.h"

#include <QString>

namespace Gleaner {

/// Raises EDatabaseError "Connection string: ..." naming the key or option that is wrong: a
/// missing Database ("Database is missing: QPSQL needs the database name"), an option the driver
/// does not know, the driver's own timeout option, a password option, a libpq keyword in place of
/// a key ("the database is given as Database, not as the option dbname"), options libpq cannot read.
void CheckDriverSettings(const TConnectionSettings &Settings);

/// The connect options to hand the driver: Options, and on the servers the connect timeout in the
/// driver's own option; for PostgreSQL first the keepalives of serverlink.h in libpq's keywords.
QString DriverConnectOptions(const TConnectionSettings &Settings);

/// Whether the driver reaches a database server, so that a failed connection names host and port.
bool IsServerDriver(const QString &Driver);

/// The port Settings reach their server on: Port, or the driver's default.
int ServerPort(const TConnectionSettings &Settings);

} // namespace Gleaner
