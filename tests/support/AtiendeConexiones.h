#pragma once
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

// A listening socket served on a thread of its own: each connection is handed
// to `atiende`, which talks on it (its reads give up after ten seconds of
// silence) and returns; the connection is closed then. It stops listening
// when it goes.
class AtiendeConexiones {
public:
    using Atiende = std::function<void(int conexion)>;
    // TCP at this IPv4 address and port.
    AtiendeConexiones(const QString& direccion, int puerto, Atiende atiende);
    // A unix socket at this path.
    AtiendeConexiones(const QString& ruta, Atiende atiende);
    ~AtiendeConexiones();
    AtiendeConexiones(const AtiendeConexiones&) = delete;
    AtiendeConexiones& operator=(const AtiendeConexiones&) = delete;

    // Empty once it listens; otherwise why it could not.
    const QString& falla() const { return falla_; }

private:
    void escucha(int fd, const void* direccion, unsigned largo);

    Atiende atiende_;
    int fd_ = -1;
    QString falla_;
    std::atomic<bool> termina_{false};
    std::thread hilo_;
};

// Reads a connection up to the end of a line ("\n", which it keeps); empty when it closed or kept silent.
QByteArray leeLinea(int conexion);
// Writes all of it; false when the connection would not take it.
bool escribeTodo(int conexion, const QByteArray& datos);
