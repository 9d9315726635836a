#include "server/AsuntosPendientes.h"

namespace {

// Matters routed to the area that it has not accepted or rejected yet.
db::Recordset TMQSAsuntosPdtesAcepRechaza(db::Connection& c, db::Llamada& llamada)
{
    return servidor::asuntosPendientes(c, llamada.texto(0), servidor::pendientes::AcepRechaza);
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQSAsuntosPdtesAcepRechaza"),
                                                  &TMQSAsuntosPdtesAcepRechaza, db::Acceso::Lectura);

}  // namespace
