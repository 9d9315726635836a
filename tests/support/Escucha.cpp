/*
 * Binds a TCP socket to port 0 on loopback so the kernel picks a port, listens on it, and reads
 * the chosen port back. puertoLibre opens one and closes it at once.
 */
#include "support/Escucha.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

Escucha::Escucha()
{
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    // If any step fails, puerto_ stays 0. The backlog of 4 lets up to a few handshakes complete
    // without being accepted.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &largo) != 0)
        return;
    puerto_ = ntohs(a.sin_port);
}

Escucha::~Escucha()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int puertoLibre()
{
    return Escucha().puerto();
}
