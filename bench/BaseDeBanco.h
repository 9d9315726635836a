#pragma once
#include "platform/db/Connection.h"
#include "server/Esquema.h"

#include <QDir>
#include <QProcessEnvironment>

// A fresh database of the engine a benchmark runs on. PostgreSQL needs
// TRAMIQ_PG_HOST (scripts/banco.sh starts a throwaway cluster and sets it).
inline db::ConnectionSettings baseDeBanco(db::Engine motor, const QString& nombre)
{
    db::ConnectionSettings a;
    a.engine = motor;
    if (motor == db::Engine::SQLite) {
        a.sqliteFile = QDir::temp().filePath(QStringLiteral("tramiq-banco-%1.db").arg(nombre));
        QFile::remove(a.sqliteFile);
        QFile::remove(a.sqliteFile + QStringLiteral("-wal"));
        QFile::remove(a.sqliteFile + QStringLiteral("-shm"));
    } else {
        a.host = qEnvironmentVariable("TRAMIQ_PG_HOST");
        a.database = QStringLiteral("tramiq");
        a.user = QStringLiteral("postgres");
        a.schema = QStringLiteral("banco_") + nombre;
        db::Connection admin([&] { auto s = a; s.schema.clear(); return s; }());
        admin.open();
        admin.ejecuta(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(a.schema));
        admin.ejecuta(QStringLiteral("CREATE SCHEMA %1").arg(a.schema));
    }
    db::Connection c(a);
    c.open();
    servidor::actualiza(c);
    // The generated matters name this user.
    c.ejecuta(QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Nombre, ClaveRol, Alias) VALUES (?, ?, ?, ?, ?)"),
              {QStringLiteral("admin"), QStringLiteral("012"), QStringLiteral("Administrador"), QStringLiteral("rol01"),
               QStringLiteral("Administrador")});
    return a;
}
