#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "server/Esquema.h"

#include <QDir>
#include <QProcessEnvironment>

// Where the filled data sets are kept from one run to the next: TRAMIQ_BANCO_DATOS
// (a folder), or nowhere (the temporary folder, filled afresh on every run).
inline QString carpetaDeDatos()
{
    return qEnvironmentVariable("TRAMIQ_BANCO_DATOS");
}

// The settings of a benchmark database on the engine. PostgreSQL needs
// TRAMIQ_PG_HOST (scripts/banco.sh starts a cluster and sets it).
inline db::ConnectionSettings ajustesDeBanco(db::Engine motor, const QString& nombre)
{
    db::ConnectionSettings a;
    a.engine = motor;
    if (motor == db::Engine::SQLite) {
        const QString carpeta = carpetaDeDatos().isEmpty() ? QDir::tempPath() : carpetaDeDatos();
        a.sqliteFile = QDir(carpeta).filePath(QStringLiteral("tramiq-banco-%1.db").arg(nombre));
    } else {
        a.host = qEnvironmentVariable("TRAMIQ_PG_HOST");
        a.database = QStringLiteral("tramiq");
        a.user = QStringLiteral("postgres");
        a.schema = QStringLiteral("banco_") + nombre;
    }
    return a;
}

// A fresh database of the engine a benchmark runs on, with the user the
// generated matters and the captures name.
inline db::ConnectionSettings baseDeBanco(db::Engine motor, const QString& nombre)
{
    const db::ConnectionSettings a = ajustesDeBanco(motor, nombre);
    if (motor == db::Engine::SQLite) {
        for (const char* sufijo : {"", "-wal", "-shm"})
            QFile::remove(a.sqliteFile + QLatin1String(sufijo));
    } else {
        db::Connection admin([&] {
            auto s = a;
            s.schema.clear();
            return s;
        }());
        admin.open();
        admin.ejecuta(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(a.schema));
        admin.ejecuta(QStringLiteral("CREATE SCHEMA %1").arg(a.schema));
    }
    db::Connection c(a);
    c.open();
    servidor::actualiza(c);
    c.ejecuta(
        QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Nombre, ClaveRol, Alias) VALUES (?, ?, ?, ?, ?)"),
        {QStringLiteral("admin"), QStringLiteral("012"), QStringLiteral("Administrador"), QStringLiteral("rol01"),
         QStringLiteral("Administrador")});
    return a;
}

// A database holding `total` generated matters: the one kept from an earlier
// run when it was filled completely, else a fresh one filled now.
template <typename Llenado>
db::ConnectionSettings baseLlena(db::Engine motor, const QString& nombre, int total, Llenado llenado)
{
    const QString marca = QStringLiteral("SELECT Total FROM BancoCompleto");
    if (!carpetaDeDatos().isEmpty()) {
        const db::ConnectionSettings a = ajustesDeBanco(motor, nombre);
        try {
            db::Connection c(a);
            c.open();
            const db::Recordset hecho = c.consulta(marca);
            if (!hecho.vacio() && hecho.campo(0).toInt() == total) {
                servidor::actualiza(c);
                return a;
            }
        } catch (const db::Error&) {
            // Not there or not complete: filled again below.
        }
    }
    const db::ConnectionSettings a = baseDeBanco(motor, nombre);
    db::Connection c(a);
    c.open();
    llenado(c, total);
    c.ejecuta(QStringLiteral("CREATE TABLE BancoCompleto (Total INTEGER)"));
    c.ejecuta(QStringLiteral("INSERT INTO BancoCompleto (Total) VALUES (?)"), {total});
    return a;
}
