#include "server/AsuntosPendientes.h"

namespace {

// Matters the area answered that await the receiving unit's evaluation.
db::Recordset TMQSAsuntosPdtesEnEsperaDeConcluir(db::Connection& c, db::Llamada& llamada)
{
    return servidor::asuntosPendientes(c, llamada.texto(0), servidor::pendientes::EnEsperaDeConcluir);
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQSAsuntosPdtesEnEsperaDeConcluir"),
                                                  &TMQSAsuntosPdtesEnEsperaDeConcluir, db::Acceso::Lectura);

}  // namespace
