// The link of a connection to its database server: the socket its client library talks over, and
// the keepalives that let the system notice a link that died while a connection waits on it. A
// server that works on a long statement still answers them, so they never end a statement that is
// merely slow.
#pragma once

#include <QSqlDatabase>

namespace Gleaner {

/// An idle link is probed after this many seconds, then every KeepaliveInterval seconds, and is
/// closed as dead after KeepaliveProbes probes without answer; data sent is given up on as dead
/// after UnansweredDataTimeout milliseconds without acknowledgement.
inline constexpr int KeepaliveIdle = 30;
inline constexpr int KeepaliveInterval = 10;
inline constexpr int KeepaliveProbes = 3;
inline constexpr int UnansweredDataTimeout = 60'000;

/// The descriptor of the socket over which the client library of Database talks to its server
/// (PostgreSQL, MariaDB); -1 for other engines and for a connection that is not open. On the thread
/// that owns the connection.
int ServerSocket(const QSqlDatabase &Database);

/// Gives a MariaDB connection's TCP link the keepalives above (its client library has no option for
/// them; libpq sets PostgreSQL's itself from the connect options, see driversettings.h). Nothing
/// for a Unix socket or another engine. On the thread that owns the connection.
void KeepServerLinkAlive(const QSqlDatabase &Database);

} // namespace Gleaner
