/*
 * Opens a TCP or unix stream socket, binds it, listens, and serves it from one background thread
 * that checks for a connection every 100 ms. That thread accepts one connection at a time, gives
 * it a ten-second receive timeout, hands it to the callback and closes it when the callback
 * returns. Any failure before listening fills falla_ and starts no thread. The destructor sets the
 * stop flag, joins the thread and closes the listening descriptor, so it waits for a callback in
 * progress to return.
 */
#include "support/AtiendeConexiones.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

AtiendeConexiones::AtiendeConexiones(const QString& direccion, int puerto, Atiende atiende)
    : atiende_(std::move(atiende))
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(puerto));
    // inet_pton returns 1 only for valid IPv4 text, so a bad address leaves fd_ at -1 and no
    // socket is made.
    if (::inet_pton(AF_INET, direccion.toLatin1().constData(), &a.sin_addr) != 1) {
        falla_ = QStringLiteral("«%1» no es una dirección IPv4").arg(direccion);
        return;
    }
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int si = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    escucha(fd_, &a, sizeof a);
}

AtiendeConexiones::AtiendeConexiones(const QString& ruta, Atiende atiende) : atiende_(std::move(atiende))
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray r = ruta.toLocal8Bit();
    // a{} zero-fills sun_path, so the copy needs no terminator of its own; a path that fills
    // sun_path exactly would leave none, hence >= rather than >.
    if (size_t(r.size()) >= sizeof a.sun_path) {
        falla_ = QStringLiteral("la ruta %1 es demasiado larga para un socket").arg(ruta);
        return;
    }
    std::memcpy(a.sun_path, r.constData(), size_t(r.size()));
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    escucha(fd_, &a, sizeof a);
}

void AtiendeConexiones::escucha(int fd, const void* direccion, unsigned largo)
{
    // The fd < 0 test catches a failed socket() call, whose errno is then the one reported; the
    // backlog is 8 waiting connections.
    if (fd < 0 || ::bind(fd, static_cast<const sockaddr*>(direccion), largo) != 0 || ::listen(fd, 8) != 0) {
        falla_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    hilo_ = std::thread([this] {
        while (!termina_) {
            pollfd p{fd_, POLLIN, 0};
            // A 100 ms poll instead of a blocking accept lets the loop see termina_ and end within
            // about that time.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int conexion = ::accept(fd_, nullptr, nullptr);
            if (conexion < 0)
                continue;
            const timeval silencio{10, 0};
            ::setsockopt(conexion, SOL_SOCKET, SO_RCVTIMEO, &silencio, sizeof silencio);
            // Connections are served one after another: the next waits in the backlog until this
            // callback returns.
            atiende_(conexion);
            ::close(conexion);
        }
    });
}

AtiendeConexiones::~AtiendeConexiones()
{
    termina_ = true;
    if (hilo_.joinable())
        hilo_.join();
    if (fd_ >= 0)
        ::close(fd_);
}

QByteArray leeLinea(int conexion)
{
    QByteArray linea;
    char c = 0;
    // One byte per recv so nothing past the newline is taken from the socket; a close (0) or the
    // receive timeout (-1) ends the loop and discards any partial line.
    while (::recv(conexion, &c, 1, 0) == 1) {
        linea += c;
        if (c == '\n')
            return linea;
    }
    return {};
}

bool escribeTodo(int conexion, const QByteArray& datos)
{
    for (qsizetype hecho = 0; hecho < datos.size();) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with -1 instead of raising SIGPIPE;
        // short sends are resumed from where they stopped.
        const ssize_t n = ::send(conexion, datos.constData() + hecho, size_t(datos.size() - hecho), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        hecho += n;
    }
    return true;
}
