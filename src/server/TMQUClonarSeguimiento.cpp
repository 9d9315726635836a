#include "platform/db/Error.h"
#include "server/EscrituraDelAsunto.h"

namespace {

// Gives a routed matter that its area has not acted upon the follow-up of a
// concluded one, as the clone screen checked it. Only a matter still in
// "TURNADOA" takes it, so no matter with a follow-up of its own is overwritten.
db::Recordset TMQUClonarSeguimiento(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 18, QStringLiteral("TMQUClonarSeguimiento"));
    if (l.texto(9).trimmed().isEmpty() || l.texto(10).trimmed().isEmpty())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("No hay un seguimiento de referencia que clonar."));
    servidor::exigeValor(l.texto(14), {QStringLiteral("CL")}, QStringLiteral("@TipoOperacion_15"));
    servidor::EscrituraDelAsunto e;
    e.valores = {{QStringLiteral("FechaAceptaRechazaTurno"), l.entrada(2)},
                 {QStringLiteral("ComenAceptaRechazaTurno"), l.texto(3).left(150)},
                 {QStringLiteral("FechaActEdoAsunto"), l.entrada(4)},
                 {QStringLiteral("ComenActEdoAsunto"), l.texto(5).left(300)},
                 {QStringLiteral("FechaRespuesta"), l.entrada(6)},
                 {QStringLiteral("ReferDoctoRespuesta"), l.texto(7).left(50)},
                 {QStringLiteral("ResumenRespuesta"), l.texto(8).left(500)},
                 {QStringLiteral("CveEstatusSegui"), l.texto(9)},
                 {QStringLiteral("CveEstatusAsunto"), l.texto(10)},
                 {QStringLiteral("TipoDeRespuesta"), l.texto(11)},
                 {QStringLiteral("MensajeSegui"), l.texto(12).left(100)},
                 {QStringLiteral("AsuntoAceptado"), l.texto(16)}};
    e.valores << servidor::sello(l, 13);
    e.condicion = QStringLiteral("CveEstatusSegui = 'TURNADOA'");
    e.accion = QStringLiteral("clonarle un seguimiento");
    e.cambiado = QStringLiteral(
                     "Otro usuario cambió el folio %1/%2 mientras usted le clonaba un seguimiento; vuelva a revisarlo.")
                     .arg(l.texto(0).trimmed(), l.texto(1).trimmed());
    servidor::escribeAsunto(c, l, e);
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUClonarSeguimiento"), &TMQUClonarSeguimiento);

}  // namespace
