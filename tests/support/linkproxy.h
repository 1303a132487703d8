// A loopback TCP proxy in front of one of the test run's database servers, which listen on Unix
// sockets only: each connection to 127.0.0.1:Port() is relayed to the server's socket. Told to go
// silent it relays nothing more, either way, while every link stays open and new connections are
// still accepted (and led nowhere): a dropped VPN or Wi-Fi link as the client sees it. It works on
// a thread of its own and stops by itself after its lifetime, or when it is stopped or destroyed,
// closing its listening socket first and then every link.
#pragma once

#include "testdatabases.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TLinkProxy {
public:
    /// Listens on a free loopback port and relays to the Unix socket ServerSocket until Lifetime
    /// has passed. std::runtime_error when it cannot listen.
    explicit TLinkProxy(QString ServerSocket, std::chrono::seconds Lifetime = std::chrono::seconds(60));
    /// In front of the test run's server of Engine (PostgreSQL or MariaDB).
    explicit TLinkProxy(TDatabaseType Engine);
    ~TLinkProxy();
    TLinkProxy(const TLinkProxy &) = delete;
    TLinkProxy &operator=(const TLinkProxy &) = delete;

    int Port() const { return FPort; }
    /// The connections accepted so far.
    int Accepted() const { return FAccepted.load(); }
    /// From now on relays nothing; returns once the relaying thread has stopped relaying.
    void Silence();
    /// Stops: a connection tried after it is refused, and every link is closed.
    void Stop();

    /// The connection string of Database (on the server this proxy is in front of) through the
    /// proxy, with ConnectTimeout seconds to connect.
    QString ConnectionStringTo(const TTestDatabase &Database, int ConnectTimeout) const;

private:
    void Relay(std::chrono::steady_clock::time_point End);

    QString FServerSocket;
    int FListener = -1;
    int FWake[2] = {-1, -1};
    int FPort = 0;
    std::atomic<int> FAccepted{0};
    std::atomic<bool> FSilent{false};
    std::atomic<bool> FStopping{false};
    std::mutex FMutex;
    std::condition_variable FSilenced;
    bool FRelayStopped = false;
    std::thread FThread;
};

/// The path of the Unix socket of the test run's server of Engine (PostgreSQL or MariaDB).
QString ServerSocketOf(TDatabaseType Engine);
