#include "gleaner/platform/sql/sqldialect_p.h"

#include <QMetaEnum>

#include <array>

namespace Gleaner {

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr std::array SqlServerDrivers = {"QODBC"_L1};
constexpr std::array OracleDrivers = {"QOCI"_L1};
constexpr std::array SqliteDrivers = {"QSQLITE"_L1};
constexpr std::array PostgresDrivers = {"QPSQL"_L1};
constexpr std::array MySqlDrivers = {"QMYSQL"_L1, "QMARIADB"_L1};

const TSqlDialect SqlServerDialect{
    .Type = SQLServer,
    .Drivers = SqlServerDrivers,
    .Lexis = {},
};

// Access is reached through ODBC like SQL Server: QODBC answers SQLServer.
const TSqlDialect AccessDialect{
    .Type = Access,
    .Drivers = {},
    .Lexis = {},
};

const TSqlDialect OracleDialect{
    .Type = Oracle,
    .Drivers = OracleDrivers,
    .Lexis = {},
};

const TSqlDialect SqliteDialect{
    .Type = SQLite,
    .Drivers = SqliteDrivers,
    .Lexis = {},
};

const TSqlDialect PostgresDialect{
    .Type = PostgreSQL,
    .Drivers = PostgresDrivers,
    .Lexis = {.NestedComments = true, .DollarQuotes = true, .EscapeStrings = true},
};

const TSqlDialect MySqlDialect{
    .Type = MySQL,
    .Drivers = MySqlDrivers,
    .Lexis = {.BackslashEscapes = true, .DashCommentsNeedBlank = true, .HashComments = true, .OrOperators = true},
};

} // namespace

// No default: the library is built with -Werror=switch, so a new enumerator without a
// description fails the build here.
const TSqlDialect &DialectOf(TDatabaseType Type)
{
    switch (Type) {
    case SQLServer:
        return SqlServerDialect;
    case Access:
        return AccessDialect;
    case Oracle:
        return OracleDialect;
    case SQLite:
        return SqliteDialect;
    case PostgreSQL:
        return PostgresDialect;
    case MySQL:
        return MySqlDialect;
    }
    return SqlServerDialect;
}

const TSqlDialect *DialectOfDriver(const QString &DriverName)
{
    // Every enumerator, as the meta-object system lists them: no second list to keep.
    const QMetaEnum Types = QMetaEnum::fromType<TDatabaseType>();
    for (int Index = 0; Index < Types.keyCount(); ++Index) {
        const TSqlDialect &Dialect = DialectOf(static_cast<TDatabaseType>(Types.value(Index)));
        for (const QLatin1StringView Driver : Dialect.Drivers) {
            if (DriverName == Driver)
                return &Dialect;
        }
    }
    return nullptr;
}

std::optional<TDatabaseType> DatabaseTypeOfDriver(const QString &DriverName)
{
    const TSqlDialect *Dialect = DialectOfDriver(DriverName);
    return Dialect ? std::optional(Dialect->Type) : std::nullopt;
}

} // namespace Gleaner
