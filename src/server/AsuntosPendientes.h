#pragma once
#include "platform/db/Procedures.h"

namespace servidor {

// The matters routed to an area that satisfy a condition on their state, with
// the columns of the pending lists, oldest first.
db::Recordset asuntosPendientes(db::Connection& c, const QString& area, const QString& condicion);

// The conditions of each list, so that "all" is exactly the union of the rest.
namespace pendientes {
inline const QString Conocimiento = QStringLiteral("a.CveEstatusSegui = 'CONCLUIDOC'");
inline const QString AcepRechaza = QStringLiteral("(a.CveEstatusSegui = 'TURNADOA' AND a.AsuntoAceptado = '  ')");
inline const QString EnEsperaDeResp =
    QStringLiteral("(a.CveEstatusSegui = 'ACEPTADO' OR a.CveEstatusSegui = 'TURNADOS')");
inline const QString NvaInterv =
    QStringLiteral("(a.CveEstatusSegui = 'CONRESPUESTA' AND a.CveEstatusAsunto = 'TRAMITAREA')");
inline const QString EnEsperaDeConcluir =
    QStringLiteral("(a.CveEstatusSegui = 'CONRESPUESTA' AND a.CveEstatusAsunto <> 'TRAMITAREA')");
}  // namespace pendientes

}  // namespace servidor
