#pragma once
#include "followup/AlmacenaSeguimiento.h"
#include "platform/db/Recordset.h"
#include "registration/Turnado.h"

#include <QDateTime>

// Matters in a known state for the follow-up tests.
namespace prueba {

inline const QString kAnio = QStringLiteral("2026");
using ::kMensajeTurnado;

// A captured matter ("PARATURNAR"); returns its key.
seguimiento::Llave capturaAsunto(db::Connection& c, const QString& resumen = QStringLiteral("Solicitud de apoyo"));

// Routes a matter through the routing store: to official
// "002" of area "002" ("TURNADOA", "NO") or to official "001" of the SP
// ("TURNADOS", "SI"), undecided, "ENTRAMITE", code "AT".
void turnaAsunto(db::Connection& c, const seguimiento::Llave& llave, bool alSP);
// A routed matter concluded at once for information ("CONCLUIDOC").
void concluyeParaConocimiento(db::Connection& c, const seguimiento::Llave& llave, bool alSP);

seguimiento::Llave asuntoTurnado(db::Connection& c, bool alSP = false);

// Sets columns of a matter directly, to reach states no screen makes.
void fijaColumna(db::Connection& c, const seguimiento::Llave& llave, const QString& columna, const QVariant& valor);

db::Recordset leeAsunto(db::Connection& c, const seguimiento::Llave& llave);

}  // namespace prueba
