#include "gleaner/platform/data/statementcancel_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/nativehandle_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <QSqlQuery>
#include <QThreadPool>

namespace Gleaner {

QString CancelledMessage()
{
    return QStringLiteral("The search was cancelled");
}

TStatementCancel::~TStatementCancel()
{
    Disarm();
}

void TStatementCancel::Arm(const QSqlDatabase &Database, const TConnectionSettings &Settings)
{
    const std::lock_guard Lock(FMutex);
    switch (EngineRulesOfDriver(Database.driverName()).Cancel) {
    case TCancelWay::SqliteInterrupt:
        FSqlite = NativeHandle<sqlite3>(Database, "sqlite3*");
        if (FSqlite != nullptr) // every thousand steps of the engine: cheap beside the steps
            SqliteClient().progress_handler(FSqlite, 1000, &TStatementCancel::StopsSqlite, this);
        break;
    case TCancelWay::PostgresCancel:
        if (PGconn *Connection = NativeHandle<PGconn>(Database, "pg_conn*")) {
            const TPostgresClient &Pq = PostgresClient();
            FPostgres.reset(Pq.getCancel(Connection), Pq.freeCancel);
        }
        break;
    case TCancelWay::KillQuery:
        if (MYSQL *Connection = NativeHandle<MYSQL>(Database, "st_mysql*")) {
            FMySqlThread = MySqlClient().thread_id(Connection);
            FMySqlSettings = Settings;
        }
        break;
    case TCancelWay::None:
        break;
    }
}

void TStatementCancel::Disarm()
{
    std::unique_lock Lock(FMutex);
    if (FSqlite != nullptr)
        SqliteClient().progress_handler(FSqlite, 0, nullptr, nullptr);
    FSqlite = nullptr;
    FPostgres.reset();
    FMySqlThread = 0;
    FSent.wait(Lock, [this] { return FSending == 0; });
}

void TStatementCancel::Request()
{
    FRequested = true;
    const std::lock_guard Lock(FMutex);
    if (FSqlite != nullptr)
        SqliteClient().interrupt(FSqlite);
    if (const std::shared_ptr<PGcancel> Postgres = FPostgres) {
        SendFromPool([Postgres] {
            char Error[256];
            PostgresClient().cancel(Postgres.get(), Error, sizeof Error);
        });
    }
    if (FMySqlThread != 0) {
        SendFromPool([Settings = FMySqlSettings, Thread = FMySqlThread] {
            try {
                const TSqlConnection Killer(Settings);
                QSqlQuery(Killer.Database()).exec(QStringLiteral("kill query %1").arg(Thread));
            } catch (...) {
                // The statement then runs to its end: nothing else can stop it.
            }
        });
    }
}

// Request calls this with FMutex held; Send itself runs unlocked on the pool's thread.
void TStatementCancel::SendFromPool(std::function<void()> Send)
{
    ++FSending;
    QThreadPool::globalInstance()->start([this, Send = std::move(Send)] {
        Send();
        const std::lock_guard Lock(FMutex);
        --FSending;
        FSent.notify_all();
    });
}

int TStatementCancel::StopsSqlite(void *Cancel)
{
    return static_cast<TStatementCancel *>(Cancel)->FRequested.load() ? 1 : 0;
}

} // namespace Gleaner
