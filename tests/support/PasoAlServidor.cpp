#include "support/PasoAlServidor.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

sockaddr_un direccion(const QString& ruta)
{
    sockaddr_un d{};
    d.sun_family = AF_UNIX;
    const QByteArray r = QFile::encodeName(ruta);
    EXPECT_LT(size_t(r.size()), sizeof d.sun_path) << r.constData();
    memcpy(d.sun_path, r.constData(), std::min(size_t(r.size()), sizeof d.sun_path - 1));
    return d;
}

QString socketDe(const QString& carpeta, int puerto)
{
    return QDir(carpeta).filePath(QStringLiteral(".s.PGSQL.%1").arg(puerto));
}

// Everything read on one side is written whole on the other; false once either side closed.
bool pasa(int de, int a)
{
    char datos[65536];
    const ssize_t leidos = read(de, datos, sizeof datos);
    if (leidos <= 0)
        return false;
    for (ssize_t escritos = 0; escritos < leidos;) {
        const ssize_t n = write(a, datos + escritos, size_t(leidos - escritos));
        if (n <= 0)
            return false;
        escritos += n;
    }
    return true;
}

}  // namespace

// Short, for the socket's path.
PasoAlServidor::PasoAlServidor(const db::ConnectionSettings& servidor)
    : servidor_(servidor), carpeta_(QStringLiteral("/tmp/tmqpaso-XXXXXX"))
{
    EXPECT_TRUE(carpeta_.isValid());
    escucha_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un d = direccion(socketDe(carpeta_.path(), servidor_.port));
    EXPECT_EQ(bind(escucha_, reinterpret_cast<const sockaddr*>(&d), sizeof d), 0) << strerror(errno);
    EXPECT_EQ(listen(escucha_, 16), 0) << strerror(errno);
    EXPECT_EQ(pipe2(aviso_, O_CLOEXEC), 0);
    hilo_ = std::thread([this] { atiende(); });
}

PasoAlServidor::~PasoAlServidor()
{
    termina_ = true;
    (void)!write(aviso_[1], "x", 1);
    hilo_.join();
    close(escucha_);
    close(aviso_[0]);
    close(aviso_[1]);
}

db::ConnectionSettings PasoAlServidor::ajustes() const
{
    db::ConnectionSettings a = servidor_;
    a.host = carpeta_.path();
    return a;
}

void PasoAlServidor::corta()
{
    std::unique_lock<std::mutex> candado(mutex_);
    const int pedido = ++cortesPedidos_;
    cortado_ = true;
    (void)!write(aviso_[1], "x", 1);
    atendido_.wait(candado, [&] { return cortesHechos_ >= pedido; });
}

void PasoAlServidor::reanuda()
{
    cortado_ = false;
}

void PasoAlServidor::atiende()
{
    struct Enlace {
        int cliente;
        int servidor;
    };
    std::vector<Enlace> enlaces;
    const auto cierra = [](const Enlace& e) {
        close(e.cliente);
        close(e.servidor);
    };
    while (!termina_) {
        std::vector<pollfd> fds{{escucha_, POLLIN, 0}, {aviso_[0], POLLIN, 0}};
        for (const Enlace& e : enlaces) {
            fds.push_back({e.cliente, POLLIN, 0});
            fds.push_back({e.servidor, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[1].revents) {
            char c;
            (void)!read(aviso_[0], &c, 1);
            const std::lock_guard<std::mutex> candado(mutex_);
            if (cortado_ && cortesHechos_ < cortesPedidos_) {
                for (const Enlace& e : enlaces)
                    cierra(e);
                enlaces.clear();
                cortesHechos_ = cortesPedidos_;
                atendido_.notify_all();
            }
            continue;
        }
        std::vector<Enlace> siguen;
        for (size_t i = 0; i < enlaces.size(); ++i) {
            const pollfd& c = fds[2 + 2 * i];
            const pollfd& s = fds[3 + 2 * i];
            const bool vivo = (!c.revents || pasa(c.fd, s.fd)) && (!s.revents || pasa(s.fd, c.fd));
            if (vivo)
                siguen.push_back(enlaces[i]);
            else
                cierra(enlaces[i]);
        }
        enlaces.swap(siguen);
        if (fds[0].revents) {
            const int cliente = accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC);
            if (cliente < 0)
                continue;
            if (cortado_) {
                ++rechazadas_;
                close(cliente);
                continue;
            }
            const int servidor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un d = direccion(socketDe(servidor_.host, servidor_.port));
            if (connect(servidor, reinterpret_cast<const sockaddr*>(&d), sizeof d) != 0) {
                close(servidor);
                close(cliente);
                continue;
            }
            enlaces.push_back({cliente, servidor});
        }
    }
    for (const Enlace& e : enlaces)
        cierra(e);
}
