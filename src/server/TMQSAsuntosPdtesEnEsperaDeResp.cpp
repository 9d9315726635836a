#include "server/AsuntosPendientes.h"

namespace {

// Matters the area accepted (or the SP holds) and has not answered yet.
db::Recordset TMQSAsuntosPdtesEnEsperaDeResp(db::Connection& c, db::Llamada& llamada)
{
    return servidor::asuntosPendientes(c, llamada.texto(0), servidor::pendientes::EnEsperaDeResp);
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQSAsuntosPdtesEnEsperaDeResp"),
                                                  &TMQSAsuntosPdtesEnEsperaDeResp, db::Acceso::Lectura);

}  // namespace
