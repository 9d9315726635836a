/*
 * Writes the receiving unit's return of an answer to the area, with the caller's status date,
 * comment, statuses, message and stamp, only while the answer still awaits evaluation.
 */
#include "server/EscrituraDelAsunto.h"

namespace {

// The receiving unit sends an answer awaiting its evaluation back to the
// area, on the answer its screen loaded.
db::Recordset TMQUDatosTramite(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 11, QStringLiteral("TMQUDatosTramite"));
    servidor::EscrituraDelAsunto e;
    e.valores = {
        {QStringLiteral("FechaActEdoAsunto"), l.fecha(2)}, {QStringLiteral("ComenActEdoAsunto"), l.texto(3)},
        {QStringLiteral("CveEstatusSegui"), l.texto(4)},   {QStringLiteral("CveEstatusAsunto"), l.texto(5)},
        {QStringLiteral("MensajeSegui"), l.texto(6)},
    };
    e.valores << servidor::sello(l, 7);
    // An answer already sent back carries TRAMITAREA, so a second return of it is refused.
    e.condicion = QStringLiteral("CveEstatusSegui = ? AND CveEstatusAsunto <> ?");
    e.valoresCondicion = {QStringLiteral("CONRESPUESTA"), QStringLiteral("TRAMITAREA")};
    e.accion = QStringLiteral("devolverlo al área");
    e.cambiado = servidor::kCambioMientrasLoAtendia;
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosTramite"), &TMQUDatosTramite);

}  // namespace
