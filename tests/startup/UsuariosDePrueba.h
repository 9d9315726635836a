#pragma once
#include "platform/db/Connection.h"

#include <QStringList>

// A user row as the users catalog stores it (the password as its hash).
void creaUsuario(db::Connection& c, const QString& clave, const QString& contrasenia, const QString& rol,
                 const QString& nombre = QStringLiteral("Usuario de prueba"),
                 const QString& alias = QStringLiteral("Prueba"));

// Replaces the grants of a role with these menu names.
void otorga(db::Connection& c, const QString& rol, const QStringList& menus);

// A matter whose reminder falls on that moment.
void creaAsuntoConRecordatorio(db::Connection& c, const QString& folio, const QDateTime& recordatorio);
