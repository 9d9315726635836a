#pragma once
#include "platform/db/Connection.h"
#include "support/AtiendeConexiones.h"

#include <QTemporaryDir>
#include <memory>

// A server that answers the opening of a session as a PostgreSQL of the version
// it is given does, on a unix socket in a folder of its own: it takes any login
// without a password, says its version, and of the settings sent in one query
// takes those before client_connection_check_interval, which it refuses with
// the error it is given (PostgreSQL 13 does not know it; 14 and later refuse it
// where the system cannot tell that a link was closed). Sent alone, every other
// setting takes.
class ServidorQueRechazaUnAjuste {
public:
    // The error as the server sends it: its SQLSTATE, message and detail (none when empty).
    struct Rechazo {
        QByteArray estadoSql;
        QByteArray mensaje;
        QByteArray detalle;
    };
    ServidorQueRechazaUnAjuste(const QByteArray& version, Rechazo rechazo);
    // Empty once it listens; otherwise why it could not.
    QString falla() const { return servidor_ ? servidor_->falla() : QStringLiteral("sin carpeta"); }
    // A workstation's settings that reach it.
    db::ConnectionSettings ajustes() const;

private:
    QTemporaryDir carpeta_;
    std::unique_ptr<AtiendeConexiones> servidor_;
};
