#include "support/PasoAlServidor.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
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

// Writes every byte; false once the other side closed.
bool escribe(int a, const QByteArray& datos)
{
    for (qsizetype escritos = 0; escritos < datos.size();) {
        const ssize_t n = write(a, datos.constData() + escritos, size_t(datos.size() - escritos));
        if (n <= 0)
            return false;
        escritos += n;
    }
    return true;
}

// Appends what the socket has to `buffer`; false once it closed.
bool lee(int de, QByteArray& buffer)
{
    char datos[65536];
    const ssize_t leidos = read(de, datos, sizeof datos);
    if (leidos <= 0)
        return false;
    buffer.append(datos, leidos);
    return true;
}

quint32 entero(const QByteArray& datos, qsizetype en)
{
    quint32 n = 0;
    for (int i = 0; i < 4; ++i)
        n = (n << 8) | quint8(datos[en + i]);
    return n;
}

// The codes of the requests a client may send before its start-up message.
constexpr quint32 kPideCifrado = 80877103;
constexpr quint32 kPideGss = 80877104;

// The text up to the first zero from `desde`.
QByteArray cadena(const QByteArray& cuerpo, qsizetype& desde)
{
    const qsizetype fin = cuerpo.indexOf('\0', desde);
    const QByteArray texto = cuerpo.mid(desde, fin < 0 ? -1 : fin - desde);
    desde = fin < 0 ? cuerpo.size() : fin + 1;
    return texto;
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

void PasoAlServidor::pierdeLaRespuesta(const QByteArray& sentencia, bool llega)
{
    const std::lock_guard<std::mutex> candado(mutex_);
    perdida_ = Perdida{sentencia, llega ? Falla::NoVuelve : Falla::NoLlega};
}

void PasoAlServidor::cortaAlLlegar(const QByteArray& sentencia, bool seEntera)
{
    const std::lock_guard<std::mutex> candado(mutex_);
    perdida_ = Perdida{sentencia, seEntera ? Falla::CortaAlLlegar : Falla::CortaSinQueSeEntere};
}

void PasoAlServidor::ensuciaLaRespuesta(const QByteArray& sentencia)
{
    const std::lock_guard<std::mutex> candado(mutex_);
    perdida_ = Perdida{sentencia, Falla::Ensucia};
}

// One link, read message by message (the protocol's: a type, then its length).
struct PasoAlServidor::Enlace {
    // -1 once the workstation's side was cut and the server's kept.
    int cliente;
    int servidor;
    // What came from each side and makes no whole message yet.
    QByteArray delCliente{};
    QByteArray delServidor{};
    // The client's start-up message went by: every message has a type from then on.
    bool arrancado = false;
    // One-byte answers the server owes to the requests sent before the start-up.
    int sueltas = 0;
    // The prepared statements, by name.
    std::map<QByteArray, QByteArray> preparadas{};
    // The simple statements and sync points sent, and the times the server
    // was ready again after one of them.
    int idas = 0;
    int vueltas = 0;
    // The server's answers no longer go back: cut once it answered every one.
    bool retenido = false;
    // Cut once the statement that loses its answer and its sync point went by.
    std::optional<Falla> cortaTrasSincronia{};
    // The server's next message gets a damaged one before it, once the server
    // was ready again this many times (-1: none).
    int ensuciaTras = -1;
};

bool PasoAlServidor::esLaPerdida(const Enlace& e, char tipo, const QByteArray& cuerpo)
{
    const std::lock_guard<std::mutex> candado(mutex_);
    if (!perdida_)
        return false;
    qsizetype en = 0;
    QByteArray texto;
    if (tipo == 'Q') {
        texto = cadena(cuerpo, en);
    } else if (tipo == 'B') {
        cadena(cuerpo, en);  // the portal
        const auto p = e.preparadas.find(cadena(cuerpo, en));
        if (p != e.preparadas.end())
            texto = p->second;
    }
    return !texto.isEmpty() && texto.contains(perdida_->sentencia);
}

bool PasoAlServidor::pasaDelCliente(Enlace& e)
{
    if (!lee(e.cliente, e.delCliente))
        return false;
    QByteArray salida;
    for (;;) {
        if (!e.arrancado) {
            if (e.delCliente.size() < 8)
                break;
            const qsizetype largo = entero(e.delCliente, 0);
            if (e.delCliente.size() < largo)
                break;
            const quint32 codigo = entero(e.delCliente, 4);
            if (codigo == kPideCifrado || codigo == kPideGss)
                ++e.sueltas;
            else
                e.arrancado = true;
            salida += e.delCliente.left(largo);
            e.delCliente.remove(0, largo);
            continue;
        }
        if (e.delCliente.size() < 5)
            break;
        const qsizetype largo = 1 + qsizetype(entero(e.delCliente, 1));
        if (e.delCliente.size() < largo)
            break;
        const char tipo = e.delCliente[0];
        const QByteArray cuerpo = e.delCliente.mid(5, largo - 5);
        if (esLaPerdida(e, tipo, cuerpo)) {
            Falla falla;
            {
                const std::lock_guard<std::mutex> candado(mutex_);
                falla = perdida_->falla;
                perdida_.reset();
            }
            if (falla == Falla::Ensucia) {
                ++ensuciadas_;
                e.ensuciaTras = e.idas;
            } else {
                ++perdidas_;
            }
            if (falla == Falla::NoLlega) {
                // What went before it reaches the server; it does not.
                escribe(e.servidor, salida);
                return false;
            }
            if (falla == Falla::NoVuelve)
                e.retenido = true;
            if (falla == Falla::CortaAlLlegar || falla == Falla::CortaSinQueSeEntere)
                e.cortaTrasSincronia = falla;
        }
        if (tipo == 'P') {
            qsizetype en = 0;
            const QByteArray nombre = cadena(cuerpo, en);
            e.preparadas[nombre] = cadena(cuerpo, en);
        }
        if (tipo == 'Q' || tipo == 'S')
            ++e.idas;
        salida += e.delCliente.left(largo);
        e.delCliente.remove(0, largo);
        if (e.cortaTrasSincronia && (tipo == 'Q' || tipo == 'S')) {
            escribe(e.servidor, salida);
            if (*e.cortaTrasSincronia == Falla::CortaAlLlegar)
                return false;
            close(e.cliente);
            e.cliente = -1;
            e.cortaTrasSincronia.reset();
            return true;
        }
    }
    return escribe(e.servidor, salida);
}

bool PasoAlServidor::pasaDelServidor(Enlace& e)
{
    if (!lee(e.servidor, e.delServidor))
        return false;
    QByteArray salida;
    for (;;) {
        qsizetype largo = 0;
        if (e.sueltas > 0 && !e.delServidor.isEmpty()) {
            --e.sueltas;
            largo = 1;
        } else {
            if (e.delServidor.size() < 5)
                break;
            largo = 1 + qsizetype(entero(e.delServidor, 1));
            if (e.delServidor.size() < largo)
                break;
            if (e.ensuciaTras >= 0 && e.vueltas >= e.ensuciaTras) {
                salida += QByteArray("!\0\0\0\4", 5);
                e.ensuciaTras = -1;
            }
            if (e.delServidor[0] == 'Z')
                ++e.vueltas;
        }
        if (!e.retenido)
            salida += e.delServidor.left(largo);
        e.delServidor.remove(0, largo);
    }
    // Nobody hears it any more: the server's side stays open, unseen.
    if (e.cliente < 0)
        return true;
    if (!escribe(e.cliente, salida))
        return false;
    // Every statement sent was answered, and none of it went back.
    return !(e.retenido && e.vueltas >= e.idas);
}

void PasoAlServidor::atiende()
{
    std::vector<Enlace> enlaces;
    const auto cierra = [](const Enlace& e) {
        if (e.cliente >= 0)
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
            Enlace& e = enlaces[i];
            const bool vivo = (!c.revents || pasaDelCliente(e)) && (!s.revents || pasaDelServidor(e));
            if (vivo)
                siguen.push_back(std::move(e));
            else
                cierra(e);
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
