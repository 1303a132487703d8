#include "gleaner/platform/data/boundvalues_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/nativehandle_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <QSqlDriver>
#include <QSqlField>

namespace Gleaner {

namespace {

void RequirePostgresStringsAsAtConnect(const QSqlDatabase &Database)
{
    PGconn *Connection = NativeHandle<PGconn>(Database, "pg_conn*");
    if (Connection == nullptr)
        return;
    // The server reports the setting after every change, so libpq knows the one in force. A
    // server too old to report it reads backslashes as escapes.
    const char *InForce = PostgresClient().parameterStatus(Connection, "standard_conforming_strings");
    const bool Conforming = InForce != nullptr && qstrcmp(InForce, "on") == 0;
    // What the driver assumes shows in how it writes a backslash.
    QSqlField Backslash{QString(), QMetaType(QMetaType::QString)};
    Backslash.setValue(QStringLiteral("\\"));
    const bool DriverEscapes = Database.driver()->formatValue(Backslash).contains(QStringLiteral("\\\\"));
    if (DriverEscapes != Conforming)
        return;
    throw EDatabaseError(
        QStringLiteral("standard_conforming_strings is %1 on this connection, but it was %2 when Qt's PostgreSQL "
                       "driver connected, and the driver writes bound values by that: nothing was run (set it "
                       "back to %2, or connect again)")
            .arg(Conforming ? QStringLiteral("on") : QStringLiteral("off"),
                 Conforming ? QStringLiteral("off") : QStringLiteral("on")));
}

} // namespace

void RequireBoundValuesKeptApart(const QSqlDatabase &Database)
{
    switch (EngineRulesOfDriver(Database.driverName()).BoundValues) {
    case TBoundValueWay::Apart:
        break;
    case TBoundValueWay::EscapedByConnectSetting:
        RequirePostgresStringsAsAtConnect(Database);
        break;
    }
}

} // namespace Gleaner
