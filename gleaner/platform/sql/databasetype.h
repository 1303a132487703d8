// The SQL dialects the library writes conditions in and reads statements in: one per database it
// knows. Stored in form files by identifier, so registered with Qt's meta-object system.
#pragma once

#include "gleaner/export.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Gleaner {

namespace DatabaseTypes {
Q_NAMESPACE_EXPORT(GLEANER_EXPORT)

/// The SQL dialect a condition is written in: the delimiter of date and time values ("#" for
/// Access, "'" for the others), how text, LIKE patterns, dates and names are written. SQLite,
/// PostgreSQL and MySQL (MariaDB too) write dates as ISO text. Stored in form files by identifier.
enum TDatabaseType : quint8 {
    SQLServer = 0,
    Access = 1,
    Oracle = 2,
    SQLite = 3,
    PostgreSQL = 4,
    MySQL = 5,
};
Q_ENUM_NS(TDatabaseType)

} // namespace DatabaseTypes

using DatabaseTypes::TDatabaseType;
using enum DatabaseTypes::TDatabaseType;

/// The dialect of the engine behind a Qt SQL driver: QSQLITE SQLite, QPSQL PostgreSQL, QMYSQL and
/// QMARIADB MySQL, QODBC SQLServer, QOCI Oracle; none for any other driver name.
GLEANER_EXPORT std::optional<TDatabaseType> DatabaseTypeOfDriver(const QString &DriverName);

} // namespace Gleaner
