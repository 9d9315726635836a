#pragma once
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

// The access and version record an administrator keeps on the server, and
// the gate start-up applies with it.
namespace compuerta {

struct Configuracion {
    QVariant Acceso;               // Null counts as allowed
    QDateTime FechaUltimaVersion;  // invalid when it has no value
    QVariant Criticidad;           // 1 stop, 2 ask, anything else go on
};

// Reads the record through sp_ZUNConfiguracion; throws db::Error when the
// procedure fails or returns no row.
Configuracion LeeConfiguracion(db::Connection& c);

// Shows the gate's messages; true when start-up may go on.
bool AplicaCompuerta(const Configuracion& configuracion, const QDate& fechaVersion);

// Reads the record and applies the gate; a failed read is reported and
// stops start-up.
bool PasaCompuerta(db::Connection& c, const QDate& fechaVersion);

}  // namespace compuerta
