#include "gleaner/platform/data/abandonedresult.h"

#include "gleaner/platform/data/clientlibraries.h"

#include <QSqlDriver>
#include <QVariant>

void AbandonResult(const QSqlDatabase &Database)
{
    if (Database.driverName() != u"QPSQL" || Database.driver() == nullptr)
        return;
    const QVariant Handle = Database.driver()->handle();
    if (!Handle.isValid() || qstrcmp(Handle.typeName(), "pg_conn*") != 0)
        return;
    PGconn *Connection = *static_cast<PGconn *const *>(Handle.constData());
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
