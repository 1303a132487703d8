#include "gleaner/platform/data/abandonedresult_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/nativehandle_p.h"

namespace Gleaner {

void AbandonResult(const QSqlDatabase &Database)
{
    if (Database.driverName() != u"QPSQL")
        return;
    PGconn *Connection = NativeHandle<PGconn>(Database, "pg_conn*");
    if (Connection == nullptr)
        return;
    const TPostgresClient &Pq = PostgresClient();
    PGcancel *Cancel = Pq.getCancel(Connection);
    if (Cancel == nullptr)
        return;
    char Error[256];
    Pq.cancel(Cancel, Error, sizeof Error);
    Pq.freeCancel(Cancel);
}

} // namespace Gleaner
