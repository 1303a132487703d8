/*
 * Looks up how the driver's engine wants an unread result left and, for PostgreSQL, sends a cancel
 * request through the client library.
 */
#include "gleaner/platform/data/abandonedresult_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/nativehandle_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"

namespace Gleaner {

namespace {

void SendPostgresCancel(const QSqlDatabase &Database)
{
    // Without a native connection there is nothing to cancel, and the function returns quietly.
    PGconn *Connection = NativeHandle<PGconn>(Database, "pg_conn*");
    if (Connection == nullptr)
        return;
    const TPostgresClient &Pq = PostgresClient();
    PGcancel *Cancel = Pq.getCancel(Connection);
    if (Cancel == nullptr)
        return;
    char Error[256];
    // The outcome is ignored, but the cancel object must be freed either way.
    Pq.cancel(Cancel, Error, sizeof Error);
    Pq.freeCancel(Cancel);
}

} // namespace

void AbandonResult(const QSqlDatabase &Database)
{
    switch (EngineRulesOfDriver(Database.driverName()).Abandon) {
    case TAbandonWay::Drop:
        break;
    case TAbandonWay::PostgresCancel:
        SendPostgresCancel(Database);
        break;
    }
}

} // namespace Gleaner
