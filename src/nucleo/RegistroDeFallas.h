#pragma once
#include "platform/db/Connection.h"

#include <QList>
#include <QString>

// The technician's log of what the program's net caught (Aplicacion): lines
// that keep no connection's settings and a log that stays small.
namespace registroDeFallas {

// Past this size the log becomes the previous one (which it replaces) and a
// new one starts: the two together never hold much more than twice it.
inline constexpr qint64 LargoMaximo = 256 * 1024;

// The log beside it that holds the lines before the current one's.
QString anterior(const QString& archivo);

// Appends the line, for the workstation's user only; false when it could not.
// The programs that write at once take turns, so that the log is moved once
// when it is full.
bool anota(const QString& archivo, const QString& linea);

// A failure's text without what would name where and as whom the program
// connects: each connection's server (or socket folder), port, database,
// user, schema and SQLite file become "…", and so do the names, addresses and
// files a PostgreSQL client quotes in its own texts ("at", "socket", "user",
// "role", "database", "host", "host name", "network address", "certificate
// for", "file", "port"), whatever connection they came from: a name that did
// not resolve, the passwords' file (.pgpass, PGPASSFILE).
QString sinAjustesDeConexion(QString texto, const QList<db::ConnectionSettings>& conexiones);

}  // namespace registroDeFallas
