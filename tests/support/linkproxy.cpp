/*
 * Passes bytes between loopback TCP clients and a server's Unix socket on one thread, which runs
 * Relay: a poll loop over the listener, a wake pipe and both sockets of each link. Bytes read from
 * one side wait in the link's buffer for that direction until the other side takes them. Other
 * threads steer the loop through the atomic FSilent and FStopping, set before a byte goes into the
 * pipe so that poll returns at once. FMutex guards FRelayStopped, through which Silence learns
 * that the loop has taken notice.
 */
#include "linkproxy.h"

#include "gleaner/platform/data/connectionstring_p.h"

#include <QStringList>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Gleaner;

namespace {

// One relayed connection: the client's socket, the server's, and what is read from one side and
// not yet written to the other. A side that ended closes the link once what it sent is through.
struct TLink {
    int Client = -1;
    int Server = -1;
    std::string ToServer;
    std::string ToClient;
    bool ClientEnded = false;
    bool ServerEnded = false;

    bool Over() const { return (ClientEnded && ToServer.empty()) || (ServerEnded && ToClient.empty()); }
    void Close()
    {
        ::close(Client);
        if (Server >= 0)
            ::close(Server);
    }
};

int UnixConnection(const QString &Path)
{
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    const QByteArray Name = Path.toLocal8Bit();
    // A path as long as sun_path would leave no room for the closing zero, which the zeroed
    // Address supplies for a shorter one.
    if (static_cast<std::size_t>(Name.size()) >= sizeof Address.sun_path)
        return -1;
    std::copy(Name.begin(), Name.end(), Address.sun_path);
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Socket < 0)
        return -1;
    // The socket still blocks here, so connect succeeds or fails outright; non-blocking mode is
    // switched on afterwards, for the poll loop.
    if (::connect(Socket, reinterpret_cast<sockaddr *>(&Address), sizeof Address) != 0) {
        ::close(Socket);
        return -1;
    }
    ::fcntl(Socket, F_SETFL, O_NONBLOCK);
    return Socket;
}

// Reads what From has into Buffer; false at its end or on an error.
bool ReadInto(int From, std::string &Buffer)
{
    char Chunk[16384];
    const ssize_t Read = ::read(From, Chunk, sizeof Chunk);
    if (Read > 0)
        Buffer.append(Chunk, static_cast<std::size_t>(Read));
    // A read of 0 bytes is the peer's end. EAGAIN and EINTR only mean that nothing came this time,
    // so the link must survive them.
    return Read > 0 || (Read < 0 && (errno == EAGAIN || errno == EINTR));
}

// Writes what To takes of Buffer; false on an error.
bool WriteFrom(int To, std::string &Buffer)
{
    // MSG_NOSIGNAL makes a write to a closed peer return an error; a SIGPIPE would by default end
    // the test process. After a partial send the rest stays in Buffer for a later turn.
    const ssize_t Written = ::send(To, Buffer.data(), Buffer.size(), MSG_NOSIGNAL);
    if (Written > 0)
        Buffer.erase(0, static_cast<std::size_t>(Written));
    return Written >= 0 || errno == EAGAIN || errno == EINTR;
}

} // namespace

QString ServerSocketOf(TDatabaseType Engine)
{
    if (Engine == MySQL)
        return qEnvironmentVariable("GLEANER_TEST_MARIADB");
    if (Engine != PostgreSQL)
        NoTestServer(Engine);
    // GLEANER_TEST_PG: "host=DIR port=N ..."; libpq's socket is DIR/.s.PGSQL.N.
    QString Directory;
    QString Port;
    // "host=/tmp/pg port=5433" gives /tmp/pg/.s.PGSQL.5433. Other items are passed over, and of a
    // repeated one the last counts.
    for (const QString &Item : qEnvironmentVariable("GLEANER_TEST_PG").split(u' ', Qt::SkipEmptyParts)) {
        if (Item.startsWith(u"host="))
            Directory = Item.mid(5);
        else if (Item.startsWith(u"port="))
            Port = Item.mid(5);
    }
    if (Directory.isEmpty() || Port.isEmpty())
        throw std::runtime_error("GLEANER_TEST_PG is not set: run the PostgreSQL tests through ctest");
    return Directory + QStringLiteral("/.s.PGSQL.") + Port;
}

TLinkProxy::TLinkProxy(TDatabaseType Engine)
    : TLinkProxy(ServerSocketOf(Engine))
{
}

TLinkProxy::TLinkProxy(QString ServerSocket, std::chrono::seconds Lifetime)
    : FServerSocket(std::move(ServerSocket))
    , FListener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
{
    // sin_port stays 0, so the kernel picks a free port and getsockname reads back which one it
    // is.
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Length = sizeof Address;
    if (FListener < 0 || ::bind(FListener, reinterpret_cast<sockaddr *>(&Address), sizeof Address) != 0
        || ::listen(FListener, 64) != 0
        || ::getsockname(FListener, reinterpret_cast<sockaddr *>(&Address), &Length) != 0
        || ::pipe2(FWake, O_CLOEXEC | O_NONBLOCK) != 0) {
        // The destructor does not run when a constructor throws, so the listener is closed by
        // hand.
        if (FListener >= 0)
            ::close(FListener);
        throw std::runtime_error("the proxy cannot listen on the loopback address");
    }
    FPort = ntohs(Address.sin_port);
    // Started last, because Relay uses the listener and the pipe at once. The lifetime counts from
    // here, not from the first connection.
    FThread = std::thread([this, End = std::chrono::steady_clock::now() + Lifetime] { Relay(End); });
}

TLinkProxy::~TLinkProxy()
{
    // The thread polls the pipe, so it must be joined before the pipe's ends are closed.
    Stop();
    ::close(FWake[0]);
    ::close(FWake[1]);
}

void TLinkProxy::Silence()
{
    FSilent = true;
    (void)!::write(FWake[1], "s", 1);
    std::unique_lock Lock(FMutex);
    // Relay also sets FRelayStopped when its loop ends, so this returns even after the lifetime
    // has run out or after Stop.
    FSilenced.wait(Lock, [this] { return FRelayStopped; });
}

void TLinkProxy::Stop()
{
    FStopping = true;
    (void)!::write(FWake[1], "x", 1);
    // A second call, such as the destructor's after an explicit Stop, finds nothing left to join.
    if (FThread.joinable())
        FThread.join();
}

QString TLinkProxy::ConnectionStringTo(const TTestDatabase &Database, int ConnectTimeout) const
{
    const TConnectionSettings Settings = ParseConnectionString(Database.ConnectionString());
    QStringList Options;
    // A UNIX_SOCKET option would lead the client straight to the server's socket, past the proxy;
    // the other options are kept.
    for (const QString &Option : Settings.Options.split(u';', Qt::SkipEmptyParts)) {
        if (!Option.trimmed().startsWith(u"UNIX_SOCKET"))
            Options << Option;
    }
    QString Text = QStringLiteral("Driver=%1;Database=%2;Host=127.0.0.1;Port=%3;User=%4;ConnectTimeout=%5")
                       .arg(Settings.Driver, Settings.Database)
                       .arg(FPort)
                       .arg(Settings.User)
                       .arg(ConnectTimeout);
    if (!Options.isEmpty())
        Text += QStringLiteral(";Options=\"%1\"").arg(Options.join(u';').replace(u'"', QStringLiteral("\"\"")));
    return Text;
}

void TLinkProxy::Relay(std::chrono::steady_clock::time_point End)
{
    std::vector<TLink> Links;
    std::vector<int> Held; // accepted while silent: held open, led nowhere
    while (!FStopping.load() && std::chrono::steady_clock::now() < End) {
        // Read once per turn: the layout of Watched and the value of WatchedLinks must follow the
        // same answer.
        const bool Silent = FSilent.load();
        if (Silent) {
            const std::lock_guard Lock(FMutex);
            FRelayStopped = true;
            FSilenced.notify_all();
        }
        std::vector<pollfd> Watched = {{FListener, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        if (!Silent) {
            for (const TLink &Link : Links) {
                // A side is read only while its buffer is empty, so at most one chunk of 16384
                // bytes waits per direction and a slow receiver holds back the sender.
                Watched.push_back({Link.Client,
                                   static_cast<short>((Link.ToServer.empty() && !Link.ClientEnded ? POLLIN : 0)
                                                      | (Link.ToClient.empty() ? 0 : POLLOUT)),
                                   0});
                Watched.push_back({Link.Server,
                                   static_cast<short>((Link.ToClient.empty() && !Link.ServerEnded ? POLLIN : 0)
                                                      | (Link.ToServer.empty() ? 0 : POLLOUT)),
                                   0});
            }
        }
        const std::size_t WatchedLinks = Silent ? 0 : Links.size(); // a link accepted below waits for the next turn
        // The timeout of 50 ms lets an idle loop look at End again, since nothing writes to the
        // pipe when the lifetime runs out.
        if (::poll(Watched.data(), Watched.size(), 50) < 0 && errno != EINTR)
            break;
        char Drained[16];
        // The pipe is emptied, or poll would return at once on every later turn.
        while (::read(FWake[0], Drained, sizeof Drained) > 0) {
        }
        if (Watched[0].revents & POLLIN) {
            const int Client = ::accept4(FListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (Client >= 0) {
                // Counted before the server is tried, so held connections and those closed for
                // want of a server count too.
                ++FAccepted;
                if (Silent) {
                    Held.push_back(Client);
                } else {
                    TLink Link;
                    Link.Client = Client;
                    Link.Server = UnixConnection(FServerSocket);
                    if (Link.Server < 0)
                        ::close(Client);
                    else
                        Links.push_back(std::move(Link));
                }
            }
        }
        // Silence may have been called during poll. Looking again skips the relaying, and the next
        // turn reports the stop.
        if (Silent || FSilent.load())
            continue;
        // Two entries per link follow the listener and the pipe: link 0 is at 2 and 3, link 1 at 4
        // and 5.
        for (std::size_t Index = 0; Index < WatchedLinks; ++Index) {
            TLink &Link = Links[Index];
            const pollfd &Client = Watched[2 + 2 * Index];
            const pollfd &Server = Watched[3 + 2 * Index];
            bool Broken = false;
            // poll reports POLLHUP and POLLERR unasked, so the events test keeps a side from being
            // read while its buffer is full or after its end.
            if (Client.revents & (POLLIN | POLLHUP | POLLERR) && Client.events & POLLIN)
                Link.ClientEnded = !ReadInto(Link.Client, Link.ToServer);
            if (Server.revents & (POLLIN | POLLHUP | POLLERR) && Server.events & POLLIN)
                Link.ServerEnded = !ReadInto(Link.Server, Link.ToClient);
            // Tried at once, without waiting for POLLOUT; what the socket does not take makes the
            // next poll ask for it.
            if (!Link.ToServer.empty())
                Broken |= !WriteFrom(Link.Server, Link.ToServer);
            if (!Link.ToClient.empty())
                Broken |= !WriteFrom(Link.Client, Link.ToClient);
            if (Broken || Link.Over()) {
                Link.Close();
                // Only marks the link: erasing it here would shift the later links away from their
                // entries in Watched.
                Link.Client = -1;
            }
        }
        std::erase_if(Links, [](const TLink &Link) { return Link.Client < 0; });
    }
    ::close(FListener);
    FListener = -1;
    for (TLink &Link : Links)
        Link.Close();
    for (const int Client : Held)
        ::close(Client);
    const std::lock_guard Lock(FMutex);
    FRelayStopped = true;
    FSilenced.notify_all();
}
