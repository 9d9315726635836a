#pragma once
#include "platform/db/Connection.h"
#include "support/AtiendeConexiones.h"

#include <QTemporaryDir>
#include <memory>

// A server that answers the opening of a session as PostgreSQL 13.16 does, on a
// unix socket in a folder of its own: it takes any login without a password,
// says its version, and of the settings sent in one query takes those before
// client_connection_check_interval, which 13 does not know, refused with the
// error 13 sends.
class ServidorDeVersion13 {
public:
    ServidorDeVersion13();
    // Empty once it listens; otherwise why it could not.
    QString falla() const { return servidor_ ? servidor_->falla() : QStringLiteral("sin carpeta"); }
    // A workstation's settings that reach it.
    db::ConnectionSettings ajustes() const;

private:
    QTemporaryDir carpeta_;
    std::unique_ptr<AtiendeConexiones> servidor_;
};
