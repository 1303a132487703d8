// Stopping a statement while it runs, from another thread than the one that runs it. Each engine
// has its own way, the TCancelWay of its description (platform/sql/sqldialect_p.h): SQLite is interrupted on its handle (and a progress handler on the connection
// sees the request in case the statement had not started yet), PostgreSQL is sent a cancel
// request, MariaDB a KILL QUERY from a second connection of the same settings. The servers' ways
// go over the network, so they are sent from a thread of Qt's global pool, never from the caller.
#pragma once

#include "gleaner/platform/data/connectionstring_p.h"

#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

struct sqlite3;
struct pg_cancel;

namespace Gleaner {

/// What an engine call raises, as EDatabaseError, when it stopped on request.
QString CancelledMessage();

class TStatementCancel {
public:
    TStatementCancel() = default;
    ~TStatementCancel();
    TStatementCancel(const TStatementCancel &) = delete;
    TStatementCancel &operator=(const TStatementCancel &) = delete;

    /// Makes the statements of the open connection Database, made from Settings, stoppable. On the
    /// thread that owns the connection, before it runs them.
    void Arm(const QSqlDatabase &Database, const TConnectionSettings &Settings);
    /// Lets go of the connection, on its thread, before it closes; waits for the requests still on
    /// their way to its server.
    void Disarm();

    /// Asks the statement running now, or the next one to run, to stop; from any thread, as often
    /// as the caller likes (a server's cancel that reached it between two statements is lost, so a
    /// waiter repeats it). Once asked, the request stands.
    void Request();
    /// Whether Request was called.
    bool Requested() const { return FRequested.load(); }

private:
    static int StopsSqlite(void *Cancel);
    // Sends Send from Qt's global pool; Disarm waits for it.
    void SendFromPool(std::function<void()> Send);

    std::atomic<bool> FRequested{false};
    std::mutex FMutex;
    std::condition_variable FSent;
    int FSending = 0;
    sqlite3 *FSqlite = nullptr;
    std::shared_ptr<pg_cancel> FPostgres;
    unsigned long FMySqlThread = 0;
    TConnectionSettings FMySqlSettings;
};

} // namespace Gleaner
