#pragma once
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// A PostgreSQL cluster of a test's own, in a folder of its own that the
// postgres user can reach, with the server's default durability: every commit
// waits for its log to be written. Only the flush to the disk itself is
// skipped, since the machine never crashes under the tests, only the server.
// Reached through a socket in its folder, trust authentication; the test may
// stall, crash and restart it without touching the cluster the other tests
// share. Stopped at once and removed when it goes.
class ServidorPropio {
public:
    ServidorPropio();
    ~ServidorPropio();
    ServidorPropio(const ServidorPropio&) = delete;
    ServidorPropio& operator=(const ServidorPropio&) = delete;

    // Starts it and waits until it takes connections; false when it could not.
    bool arranca();
    // Stops it the way a crash would: no checkpoint, no flush, no goodbye.
    void detenDeGolpe();
    // Stopped (fast: every session told) and started again; true once it answers.
    bool reinicia();
    // Every process of the server (the postmaster and its backends) stopped
    // with SIGSTOP, as a server that hangs; resumed with SIGCONT.
    void detenTodo();
    void reanudaTodo();
    // The database "postgres" as its superuser.
    db::ConnectionSettings ajustes() const;

private:
    QList<int> procesos() const;

    QTemporaryDir carpeta_;
    QString datos_;
    QString socket_;
    QList<int> detenidos_;
};

// One server process stopped with SIGSTOP while it lives, resumed at the end
// whatever the test's outcome.
class ProcesoDetenido {
public:
    explicit ProcesoDetenido(int pid);
    ~ProcesoDetenido() { reanuda(); }
    ProcesoDetenido(const ProcesoDetenido&) = delete;
    ProcesoDetenido& operator=(const ProcesoDetenido&) = delete;
    void reanuda();

private:
    int pid_;
};

// The server process that serves a PostgreSQL connection.
int procesoDelServidor(db::Connection& c);

// A connection's next write gets no answer while it lives: on PostgreSQL its
// server process is stopped; on SQLite another workstation holds the write lock.
class EscrituraDetenida {
public:
    explicit EscrituraDetenida(db::Connection& c);
    // Answers again.
    void suelta();

private:
    std::optional<ProcesoDetenido> proceso_;
    std::unique_ptr<db::Connection> otra_;
    std::optional<db::Transaction> escribiendo_;
};
