#include "gleaner/platform/data/serverlink_p.h"

#include "gleaner/platform/data/clientlibraries_p.h"
#include "gleaner/platform/data/nativehandle_p.h"
#include "gleaner/platform/sql/sqldialect_p.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace Gleaner {

namespace {

bool IsTcpSocket(int Socket)
{
    sockaddr_storage Address{};
    socklen_t Length = sizeof Address;
    if (::getsockname(Socket, reinterpret_cast<sockaddr *>(&Address), &Length) != 0)
        return false;
    return Address.ss_family == AF_INET || Address.ss_family == AF_INET6;
}

void SetOption(int Socket, int Level, int Name, int Value)
{
    // A link without one of these is still a link; the wait for it is then the system's.
    ::setsockopt(Socket, Level, Name, &Value, sizeof Value);
}

} // namespace

int ServerSocket(const QSqlDatabase &Database)
{
    switch (EngineRulesOfDriver(Database.driverName()).Link) {
    case TServerLink::LibpqSocket:
        if (PGconn *Connection = NativeHandle<PGconn>(Database, "pg_conn*"))
            return PostgresClient().socket(Connection);
        break;
    case TServerLink::MySqlSocket:
        if (MYSQL *Connection = NativeHandle<MYSQL>(Database, "st_mysql*"))
            return static_cast<int>(MySqlClient().get_socket(Connection));
        break;
    case TServerLink::None:
        break;
    }
    return -1;
}

void KeepServerLinkAlive(const QSqlDatabase &Database)
{
    if (EngineRulesOfDriver(Database.driverName()).Link != TServerLink::MySqlSocket)
        return;
    const int Socket = ServerSocket(Database);
    if (Socket < 0 || !IsTcpSocket(Socket))
        return;
    SetOption(Socket, SOL_SOCKET, SO_KEEPALIVE, 1);
    SetOption(Socket, IPPROTO_TCP, TCP_KEEPIDLE, KeepaliveIdle);
    SetOption(Socket, IPPROTO_TCP, TCP_KEEPINTVL, KeepaliveInterval);
    SetOption(Socket, IPPROTO_TCP, TCP_KEEPCNT, KeepaliveProbes);
    SetOption(Socket, IPPROTO_TCP, TCP_USER_TIMEOUT, UnansweredDataTimeout);
}

} // namespace Gleaner
