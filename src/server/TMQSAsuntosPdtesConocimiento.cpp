/*
 * Registers a read-only procedure that passes the area from its first input to the shared
 * pending-list query, with the Conocimiento condition.
 */
#include "server/AsuntosPendientes.h"

namespace {

// The area's matters concluded for information only.
db::Recordset TMQSAsuntosPdtesConocimiento(db::Connection& c, db::Llamada& llamada)
{
    return servidor::asuntosPendientes(c, llamada.texto(0), servidor::pendientes::Conocimiento);
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQSAsuntosPdtesConocimiento"),
                                                  &TMQSAsuntosPdtesConocimiento, db::Acceso::Lectura);

}  // namespace
