#include "server/CambioDeEstatus.h"

namespace {

// The area's response to a matter it accepted, or whose answer came back to
// it; its history is written only over the one it was built on.
db::Recordset TMQUDatosRespuesta(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 12, QStringLiteral("TMQUDatosRespuesta"));
    QVariantList valores{QStringLiteral("ACEPTADO"), QStringLiteral("SI"), QStringLiteral("CONRESPUESTA"),
                         QStringLiteral("TRAMITAREA")};
    const QString historia = servidor::historiaConservada(l.texto(11), valores);
    servidor::cambiaEstatus(c, l.texto(0), l.texto(1),
                            QList<servidor::ValorColumna>{
                                {QStringLiteral("ReferDoctoRespuesta"), l.texto(2)},
                                {QStringLiteral("FechaRespuesta"), l.fecha(3)},
                                {QStringLiteral("ResumenRespuesta"), l.texto(4)},
                                {QStringLiteral("CveEstatusSegui"), l.texto(5)},
                                {QStringLiteral("CveEstatusAsunto"), l.texto(6)},
                                {QStringLiteral("MensajeSegui"), l.texto(7)},
                                {QStringLiteral("Antecedentes"), l.texto(11)},
                            } + servidor::sello(l, 8),
                            QStringLiteral("((CveEstatusSegui IN (?) AND AsuntoAceptado = ?) OR "
                                           "(CveEstatusSegui IN (?) AND CveEstatusAsunto = ?)) AND ") +
                                historia,
                            valores, QStringLiteral("darle respuesta"));
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosRespuesta"), &TMQUDatosRespuesta);

}  // namespace
