#pragma once
#include "platform/db/Connection.h"

#include <QList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// A PostgreSQL cluster of one test's own (unix socket, trust authentication,
// database "tramiq"): the test may stop, resume and restart it without
// touching the cluster the other tests share. Stopped and removed at the end.
class ServidorPropio {
public:
    ServidorPropio();
    ~ServidorPropio();
    ServidorPropio(const ServidorPropio&) = delete;
    ServidorPropio& operator=(const ServidorPropio&) = delete;

    // Empty when it started; otherwise what went wrong.
    const QString& falla() const { return falla_; }
    db::ConnectionSettings ajustes() const;

    // Every process of the server (the postmaster and its backends) stopped
    // with SIGSTOP, as a server that hangs; resumed with SIGCONT.
    void detenTodo();
    void reanudaTodo();
    // Stopped (fast: every session told) and started again; true once it answers.
    bool reinicia();

private:
    QList<int> procesos() const;
    QString corre(const QStringList& argumentos) const;

    QTemporaryDir carpeta_;
    QString falla_;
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
