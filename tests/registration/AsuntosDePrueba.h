#pragma once
#include "platform/db/Connection.h"

#include <QString>

// Catalog rows the routing tests rely on, whatever the starter data holds:
// area "T01" (NORMAL) and "T02" (SP); officials "TF1" (active, T01),
// "TF2" (active, T02) and "TF3" (inactive, T01).
void preparaCatalogosDeTurnado(db::Connection& c);

// Captures a matter of the year with plain test data and returns its folio.
QString capturaDePrueba(db::Connection& c, const QString& anio, const QString& resumen = QStringLiteral("Solicitud"));

// One column of a matter as text.
QString columna(db::Connection& c, const QString& folio, const QString& anio, const QString& campo);
