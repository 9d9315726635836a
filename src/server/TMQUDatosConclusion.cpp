#include "server/CambioDeEstatus.h"

namespace {

// The receiving unit concludes a matter whose answer awaits its evaluation.
db::Recordset TMQUDatosConclusion(db::Connection& c, db::Llamada& l)
{
    servidor::exigeEntradas(l, 13, QStringLiteral("TMQUDatosConclusion"));
    servidor::exigeValor(l.texto(4), {QStringLiteral("Favorable"), QStringLiteral("No Favorable")},
                         QStringLiteral("@TipoDeRespuesta_5"));
    QVariantList evaluada;
    servidor::cambiaEstatus(c, l.texto(0), l.texto(1),
                            {
                                {QStringLiteral("FechaActEdoAsunto"), l.fecha(2)},
                                {QStringLiteral("ComenActEdoAsunto"), l.texto(3)},
                                {QStringLiteral("TipoDeRespuesta"), l.texto(4)},
                                {QStringLiteral("CveEstatusSegui"), l.texto(5)},
                                {QStringLiteral("CveEstatusAsunto"), l.texto(6)},
                                {QStringLiteral("MensajeSegui"), l.texto(7)},
                                {QStringLiteral("CveUsuario"), l.texto(8)},
                                {QStringLiteral("TipoOperacion"), l.texto(9)},
                                {QStringLiteral("FechaOperacion"), l.fecha(10)},
                            },
                            servidor::respuestaEnEvaluacion(l, 11, evaluada), evaluada, QStringLiteral("concluirlo"));
    l.retorno(1);
    return {};
}

const bool registrado = db::registraProcedimiento(QStringLiteral("TMQUDatosConclusion"), &TMQUDatosConclusion);

}  // namespace
