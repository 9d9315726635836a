#include "server/AsuntosPendientes.h"

namespace {

// Every matter of the area that one of the other pending lists holds.
db::Recordset TMQSAsuntosPdtesTodos(db::Connection& c, db::Llamada& llamada)
{
    using namespace servidor::pendientes;
    return servidor::asuntosPendientes(
        c, llamada.texto(0),
        QStringList{Conocimiento, AcepRechaza, EnEsperaDeResp, NvaInterv, EnEsperaDeConcluir}.join(
            QStringLiteral(" OR ")));
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQSAsuntosPdtesTodos"), &TMQSAsuntosPdtesTodos, db::Acceso::Lectura);

}  // namespace
