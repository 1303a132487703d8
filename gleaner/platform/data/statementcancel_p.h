// Stopping a statement while it runs, from another thread than the one that runs it. Each engine
// has its own way, the TCancelWay of its description (platform/sql/sqldialect_p.h): SQLite is
// interrupted on its handle (a progress handler on the connection sees the request in case the
// statement had not started yet, and a busy handler ends a wait for another connection's lock),
// PostgreSQL is sent a cancel request, MariaDB a KILL QUERY from a second connection of the same
// settings. The servers' ways go over the network, so they are sent from a thread of the cancel's
// own, never from the caller, and one at a time: requests made while one is on its way are sent
// once after it, and MariaDB's second connection is opened once and kept for them. A connection
// whose server does not answer at all is given up instead: its socket is shut down, so that
// whatever its thread waits for on it ends at once.
#pragma once

#include "gleaner/platform/data/connectionstring_p.h"

#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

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
    /// Lets go of the connection, on its thread, before it closes; waits for the request on its way
    /// to the server, if any, which the server's answer, the connect timeout or the link's
    /// keepalives end.
    void Disarm();

    /// Asks the statement running now, or the next one to run, to stop; from any thread, as often
    /// as the caller likes (a server's cancel that reached it between two statements is lost, so a
    /// waiter repeats it). Once asked, the request stands.
    void Request();
    /// Whether Request or GiveUp was called.
    bool Requested() const { return FRequested.load(); }
    /// Gives the connection up, from any thread, when its server does not answer: the request
    /// stands as by Request, SQLite is interrupted, and a server connection's socket is shut down,
    /// at once or as soon as it is armed, so that its thread's wait on it ends with an error. No
    /// request goes to the server: it would travel the link that does not answer.
    void GiveUp();

private:
    static int StopsSqlite(void *Cancel);
    static int WaitsForSqliteLock(void *Cancel, int Count);
    // The thread that sends the servers' requests, from the first one until Disarm.
    void SendRequests();
    // With FMutex held.
    bool IsArmedOnServer() const { return FPostgres != nullptr || FMySqlThread != 0; }
    void CutLink() const;

    std::atomic<bool> FRequested{false};
    std::mutex FMutex;
    // Wakes the sending thread for a request or for its end, and a wait for a SQLite lock for a
    // request.
    std::condition_variable FWake;
    bool FGivenUp = false;
    sqlite3 *FSqlite = nullptr;
    // The driver's wait for another connection's lock, in milliseconds, which the busy handler
    // keeps, and the end of the wait going on.
    int FSqliteBusyTimeout = 0;
    std::chrono::steady_clock::time_point FLockWaitEnd;
    std::shared_ptr<pg_cancel> FPostgres;
    unsigned long FMySqlThread = 0;
    TConnectionSettings FMySqlSettings;
    // A descriptor of the cancel's own for the server connection's socket: it reaches that socket
    // even when the client library has closed its descriptor meanwhile and the number is reused.
    int FLink = -1;
    bool FSendAgain = false;
    std::thread FSender;
};

} // namespace Gleaner
