#include "gleaner/platform/data/statementcancel_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/nativehandle_p.h"
#include "gleaner/platform/data/serverlink_p.h"
#include "gleaner/platform/data/sqlconnection_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <QSqlQuery>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace Gleaner {

namespace {

// The driver's wait for another connection's lock, as SQLite reports it.
int SqliteBusyTimeout(sqlite3 *Connection)
{
    const TSqliteClient &Sqlite = SqliteClient();
    sqlite3_stmt *Statement = nullptr;
    int Timeout = 0;
    if (Sqlite.prepare_v2(Connection, "pragma busy_timeout", -1, &Statement, nullptr) == SQLITE_OK
        && Sqlite.step(Statement) == SQLITE_ROW)
        Timeout = Sqlite.column_int(Statement, 0);
    Sqlite.finalize(Statement);
    return Timeout;
}

// The second connection's own statements are answered at once, so that a read and write timeout
// of the connect timeout's length bounds them without ever ending a slow statement.
TConnectionSettings KillerSettings(TConnectionSettings Settings)
{
    QString &Options = Settings.Options;
    if (!Options.trimmed().isEmpty() && !Options.trimmed().endsWith(u';'))
        Options += u';';
    Options += QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1").arg(Settings.ConnectTimeout);
    return Settings;
}

// Opens Killer at the first request and keeps it for the next ones.
void KillQuery(std::unique_ptr<TSqlConnection> &Killer, const TConnectionSettings &Settings, unsigned long Thread)
{
    try {
        if (!Killer)
            Killer = std::make_unique<TSqlConnection>(KillerSettings(Settings));
        QSqlQuery(Killer->Database()).exec(QStringLiteral("kill query %1").arg(Thread));
    } catch (const EDatabaseError &) {
        // The statement then runs on unless a later request reaches it, or its wait is given up.
    }
}

} // namespace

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
        if (FSqlite != nullptr) { // every thousand steps of the engine: cheap beside the steps
            const TSqliteClient &Sqlite = SqliteClient();
            Sqlite.progress_handler(FSqlite, 1000, &TStatementCancel::StopsSqlite, this);
            FSqliteBusyTimeout = SqliteBusyTimeout(FSqlite);
            Sqlite.busy_handler(FSqlite, &TStatementCancel::WaitsForSqliteLock, this);
        }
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
    if (const int Socket = ServerSocket(Database); Socket >= 0)
        FLink = ::fcntl(Socket, F_DUPFD_CLOEXEC, 0);
    if (FGivenUp)
        CutLink();
}

void TStatementCancel::Disarm()
{
    std::thread Sender;
    {
        const std::lock_guard Lock(FMutex);
        if (FSqlite != nullptr) {
            const TSqliteClient &Sqlite = SqliteClient();
            Sqlite.progress_handler(FSqlite, 0, nullptr, nullptr);
            Sqlite.busy_timeout(FSqlite, FSqliteBusyTimeout); // the driver's own wait again
        }
        FSqlite = nullptr;
        FPostgres.reset();
        FMySqlThread = 0;
        // Before the client library closes its own: the link ends with the last descriptor.
        if (FLink >= 0)
            ::close(FLink);
        FLink = -1;
        Sender = std::move(FSender);
    }
    FWake.notify_all();
    if (Sender.joinable())
        Sender.join();
}

void TStatementCancel::Request()
{
    FRequested = true;
    {
        const std::lock_guard Lock(FMutex);
        if (FSqlite != nullptr)
            SqliteClient().interrupt(FSqlite);
        if (IsArmedOnServer()) {
            FSendAgain = true;
            if (!FSender.joinable())
                FSender = std::thread([this] { SendRequests(); });
        }
    }
    FWake.notify_all();
}

void TStatementCancel::GiveUp()
{
    FRequested = true;
    {
        const std::lock_guard Lock(FMutex);
        FGivenUp = true;
        if (FSqlite != nullptr)
            SqliteClient().interrupt(FSqlite);
        CutLink();
    }
    FWake.notify_all();
}

void TStatementCancel::CutLink() const
{
    if (FLink >= 0)
        ::shutdown(FLink, SHUT_RDWR);
}

void TStatementCancel::SendRequests()
{
    std::unique_ptr<TSqlConnection> Killer; // on this thread, which owns it, from open to close
    std::unique_lock Lock(FMutex);
    for (;;) {
        FWake.wait(Lock, [this] { return FSendAgain || !IsArmedOnServer(); });
        if (!IsArmedOnServer())
            break;
        FSendAgain = false;
        const std::shared_ptr<PGcancel> Postgres = FPostgres;
        const unsigned long Thread = FMySqlThread;
        const TConnectionSettings Settings = FMySqlSettings;
        Lock.unlock();
        if (Postgres) {
            char Error[256];
            PostgresClient().cancel(Postgres.get(), Error, sizeof Error);
        }
        if (Thread != 0)
            KillQuery(Killer, Settings, Thread);
        Lock.lock();
    }
}

int TStatementCancel::StopsSqlite(void *Cancel)
{
    // Non-zero makes SQLite break off the statement, even one that began only after interrupt was
    // called.
    return static_cast<TStatementCancel *>(Cancel)->FRequested.load() ? 1 : 0;
}

// Retries the lock as SQLite's own busy handler does, up to the driver's timeout, and gives up as
// soon as the cancel is requested. The pause between two tries grows from 1 ms to 20 ms.
int TStatementCancel::WaitsForSqliteLock(void *Data, int Count)
{
    auto *Cancel = static_cast<TStatementCancel *>(Data);
    const auto Now = std::chrono::steady_clock::now();
    std::unique_lock Lock(Cancel->FMutex);
    if (Count == 0)
        Cancel->FLockWaitEnd = Now + std::chrono::milliseconds(Cancel->FSqliteBusyTimeout);
    if (Cancel->FRequested.load() || Now >= Cancel->FLockWaitEnd)
        return 0;
    const auto Pause = std::min<std::chrono::steady_clock::duration>(
        std::chrono::milliseconds(std::min(1 << std::min(Count, 5), 20)), Cancel->FLockWaitEnd - Now);
    Cancel->FWake.wait_for(Lock, Pause, [Cancel] { return Cancel->FRequested.load(); });
    return Cancel->FRequested.load() ? 0 : 1;
}

} // namespace Gleaner
