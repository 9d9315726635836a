#include "server/AsuntosPendientes.h"

namespace {

// Matters whose answer was sent back to the area to be completed.
db::Recordset TMQSAsuntosPdtesEnEsperaNvaInterv(db::Connection& c, db::Llamada& llamada)
{
    return servidor::asuntosPendientes(c, llamada.texto(0), servidor::pendientes::NvaInterv);
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQSAsuntosPdtesEnEsperaNvaInterv"),
                                                  &TMQSAsuntosPdtesEnEsperaNvaInterv, db::Acceso::Lectura);

}  // namespace
