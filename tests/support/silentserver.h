// A server that answers nothing: a TCP socket on the loopback address that listens, so that the
// system accepts connections to it, and never reads or writes. A client waits on it until its own
// timeout ends the wait.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

using namespace Gleaner;

class TSilentServer {
public:
    TSilentServer()
        : FSocket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in Address{};
        Address.sin_family = AF_INET;
        Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        Address.sin_port = 0; // any free port
        socklen_t Length = sizeof Address;
        if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr *>(&Address), sizeof Address) != 0
            || ::listen(FSocket, 16) != 0
            || ::getsockname(FSocket, reinterpret_cast<sockaddr *>(&Address), &Length) != 0) {
            if (FSocket >= 0)
                ::close(FSocket);
            throw std::runtime_error("cannot listen on the loopback address");
        }
        FPort = ntohs(Address.sin_port);
    }
    ~TSilentServer() { ::close(FSocket); }
    TSilentServer(const TSilentServer &) = delete;
    TSilentServer &operator=(const TSilentServer &) = delete;

    int Port() const { return FPort; }

private:
    int FSocket;
    int FPort = 0;
};
