#pragma once
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

// Writes the day the paper document of a matter was delivered; the status and
// the stamp of the last change stay as they were. Returns the rows changed
// (0 when no matter has that folio and year).
int ActualizaFechaEntregaFisica(db::Connection& c, const QString& folio, const QString& anio, const QDate& fecha);

// That store, as the session remembers one whose answer was lost: it only
// sets the date.
llamadas::Guardado GuardadoDeLaEntrega(const QString& folio, const QString& anio, const QDate& fecha);
